/*
 * Builds the read-only "About the Radio" dialog from a TAboutInfo: labelled boxes for the model,
 * serial settings and driver file, web-site and manual boxes whose buttons open them through the
 * platform shell, and a scrolled picture of the radio. Every box is made by Box, which also routes
 * that box's events to this dialog's filter, so a double click on the web-site or manual box does
 * what its button does. LoadPicture fits the scroll area to the picture, and the constructor then
 * trims the dialog's height to that area.
 */
#include "TfmAbout.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/Shell.h>

namespace tarnwick {

namespace {

constexpr int WebSiteCapacity = 99;
constexpr int PathCapacity = 260;
constexpr int PictureTop = 200;
// A tall picture scrolls rather than pushing the dialog off the screen.
constexpr int MaxPictureHeight = 420;

}   // namespace

TfmAbout::TfmAbout(const TAboutInfo& info, const std::string& directory, QWidget* parent)
    : QDialog(parent), radioDirectory(directory.substr(0, PathCapacity))
{
    setObjectName("fmAbout");
    setWindowTitle("About the Radio");
    setFixedSize(ClientWidth, ClientHeight);

    // Labelled boxes put their caption at x and the box 72 pixels to its right.
    Box("lblRadioModel", "Model", "ebRadioModel", info.model, 16, 16, 120);
    Box("lblBaud", "Baud", "ebBaudRate", info.baud, 16, 46, 120);
    Box("lblData", "Data", "ebData", info.dataBits, 16, 76, 120);
    Box("lblStopBits", "Stop Bits", "ebStop", info.stopBits, 16, 106, 120);
    Box("lblParity", "Parity", "ebParity", info.parity, 16, 136, 120);
    Box("lblRadioDLL", "DLL File", "ebDLLFile", info.libraryFile, 220, 16, 200);
    Box("lblDLLDate", "DLL Date", "ebDLLDate", info.libraryDate, 220, 46, 200);

    // No label here, so the box starts at x itself and takes its accessible name from the next
    // line rather than from Box.
    ebWebSite = Box(nullptr, nullptr, "ebWebSite", info.webSite, 220, 106, 200);
    ebWebSite->setAccessibleName("Web Site");
    auto* bnViewWeb = new QPushButton("View Web Site", this);
    bnViewWeb->setObjectName("bnViewWeb");
    bnViewWeb->setGeometry(430, 104, 112, 26);
    ebManual = Box(nullptr, nullptr, "ebManual", info.manualFile, 220, 136, 200);
    ebManual->setAccessibleName("Manual");
    auto* bnViewMan = new QPushButton("View Manual", this);
    bnViewMan->setObjectName("bnViewMan");
    bnViewMan->setGeometry(430, 134, 112, 26);
    for (QPushButton* button : {bnViewWeb, bnViewMan}) {
        button->setAccessibleName(button->text());
        // Without this, a button in a QDialog can become the default on focus and Enter would open
        // the site or manual.
        button->setAutoDefault(false);
    }
    connect(bnViewWeb, &QPushButton::clicked, this, [this] { bnViewWebClick(); });
    connect(bnViewMan, &QPushButton::clicked, this, [this] { bnViewManClick(); });

    sbAboutRadio = new QScrollArea(this);
    sbAboutRadio->setObjectName("sbAboutRadio");
    sbAboutRadio->setGeometry(16, PictureTop, ClientWidth - 32, ClientHeight - PictureTop - 20);
    imAboutRadio = new QLabel;
    imAboutRadio->setObjectName("imAboutRadio");
    imAboutRadio->setAccessibleName("Radio");
    sbAboutRadio->setWidget(imAboutRadio);
    LoadPicture(info.picturePath);
    // The height follows the scroll area. With no picture the area keeps its first rectangle:
    // bottom 200 + 244 - 1 = 443, height 464. A 300-pixel picture gives 304: bottom 503, height
    // 524.
    setFixedHeight(sbAboutRadio->geometry().bottom() + 1 + 20);
}

QLineEdit* TfmAbout::Box(const char* labelName, const char* caption, const char* boxName, const std::string& text,
                         int x, int y, int width)
{
    int boxX = x;
    if (labelName) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(labelName);
        label->setGeometry(x, y, 70, 24);
        boxX = x + 72;
    }
    auto* box = new QLineEdit(QString::fromStdString(text), this);
    box->setObjectName(boxName);
    box->setReadOnly(true);
    box->setGeometry(boxX, y, width, 24);
    if (caption)
        box->setAccessibleName(caption);
    box->installEventFilter(this);
    return box;
}

void TfmAbout::LoadPicture(const std::string& path)
{
    QPixmap picture;
    // A blank path and a file that fails to load both leave the label empty and the scroll area as
    // first placed.
    if (path.empty() || !picture.load(QString::fromStdString(path))) {
        // A missing file was already reported when the window was asked for.
        if (platform::FileExists(path))
            platform::ShowMessage(path + " radio bitmap file not available");
        return;
    }
    imAboutRadio->setPixmap(picture);
    imAboutRadio->resize(picture.size());
    // The 4 pixels leave room for the scroll area's frame. A 600-wide picture is capped at 549 and
    // placed at x 4; a 300-wide one gets 304 and is centred at x 126.
    const int width = std::min(picture.width() + 4, ClientWidth - 8);
    const int height = std::min(picture.height() + 4, MaxPictureHeight);
    sbAboutRadio->setGeometry((ClientWidth - width) / 2, PictureTop, width, height);
}

void TfmAbout::bnViewWebClick()
{
    // Only the first WebSiteCapacity characters of the box go to the shell.
    platform::ShellOpen(ebWebSite->text().left(WebSiteCapacity).toStdString());
}

void TfmAbout::bnViewManClick()
{
    // The manual's name is joined to the radio's directory, and the whole path is then cut to
    // PathCapacity characters.
    platform::ShellOpen((radioDirectory + "/" + ebManual->text().toStdString()).substr(0, PathCapacity));
}

bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only the double click is acted on; every event, that one included, still goes on to the base
    // filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Each name opens what it names.
        if (watched == ebManual)
            bnViewManClick();
        else if (watched == ebWebSite)
            bnViewWebClick();
    }
    return QDialog::eventFilter(watched, event);
}

}   // namespace tarnwick
