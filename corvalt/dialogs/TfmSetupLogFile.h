// Choosing the user log: a second local file that receives every logged contact, and its format.
#pragma once
#include <QDialog>
#include <string>

class QButtonGroup;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCorvaltApp;

class TfmSetupLogFile : public QDialog {
    Q_OBJECT
public:
    TfmSetupLogFile(const std::string& logsFolder, QWidget* parent = nullptr);

    // The whole step of "Setup Local Log File": the dialog preset from the settings;
    // when applied, the settings take the file and format and the user log is on for this run.
    static bool Run(TCorvaltApp& app, QWidget* mainWindow);

    int FormatIndex() const;
    void SelectFormat(int index);

    QGroupBox* rgFileFormat;
    QRadioButton* rbArrl;
    QRadioButton* rbAdif;
    QLabel* lblFileName;
    QLineEdit* ebFileName;
    QPushButton* bnBrowse;
    QPushButton* bnApply;
    QPushButton* bnClose;
    QFileDialog* SaveDialog1;
    bool Applied = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bnBrowseClick();
    void bnApplyClick();

    QButtonGroup* formats;
};
