// "About the Radio": the radio model and its serial line, the driver file and its date,
// the maker's web site and the radio's manual, and a picture of the radio.
#pragma once
#include <QDialog>
#include <string>

#include "DriverWindows.h"

class QLineEdit;
class QScrollArea;
class QLabel;

namespace tarnwick {

class TfmAbout : public QDialog {
public:
    static constexpr int ClientWidth = 557, ClientHeight = 464;

    TfmAbout(const TAboutInfo& info, const std::string& radioDirectory, QWidget* parent = nullptr);

    void bnViewWebClick();
    void bnViewManClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Box(const char* labelName, const char* caption, const char* boxName, const std::string& text, int x,
                   int y, int width);
    void LoadPicture(const std::string& path);

    std::string radioDirectory;
    QLineEdit* ebWebSite = nullptr;
    QLineEdit* ebManual = nullptr;
    QScrollArea* sbAboutRadio = nullptr;
    QLabel* imAboutRadio = nullptr;
};

}   // namespace tarnwick
