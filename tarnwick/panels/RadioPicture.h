// The pictures of the radios that the about window shows ("K3_Large.bmp", "K2.bmp"),
// drawn here and written beside the driver by the build.
#pragma once
#include <QImage>

namespace tarnwick {

// A front view of the K3 (k3 true) or the K2.
QImage DrawRadioPicture(bool k3);

}   // namespace tarnwick
