// Our own artwork of the K3 front panel and its companions, drawn with QPainter at the
// sizes the window lays its controls on. The build writes the picture files from the same
// functions, so the window and the files never differ.
#pragma once
#include <QImage>
#include <QPixmap>

namespace tarnwick {

QImage K3PanelImage();
QImage MessageColumnImage();
QImage KeyboardBarImage(int width);
// A message key, green when ready to send, red while its message runs.
QPixmap MessageKeyPicture(const QString& caption, bool red);
QPixmap PadlockPicture();
QPixmap TxArrowPicture();
QPixmap CwTunePicture();
QPixmap NotchPicture(bool manual);

}   // namespace tarnwick
