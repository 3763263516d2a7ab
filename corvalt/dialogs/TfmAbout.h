// The about box: the program's version and patch level, and when the driver was built.
#pragma once
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class TfmAbout : public QDialog {
    Q_OBJECT
public:
    // version: the INI file's VERSION; driverTime: the driver library's build time as shown.
    TfmAbout(const std::string& version, const std::string& driverTime, QWidget* parent = nullptr);

    // Opens the box over the main window for the program's version and driver library file.
    static void ShowFor(const std::string& version, const std::string& libraryPath, QWidget* mainWindow);

    QWidget* pnPicture;
    QLabel* pnVersion;
    QLabel* lblTool;
    QLabel* Label1;
    QPushButton* bnOK;
};
