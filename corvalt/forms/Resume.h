// TfmResume, "Resuming selected items from previous session": which parts of the last
// run to restore. It only collects the choice; the main window carries it out.
#pragma once
#include <QDialog>

class QCheckBox;
class TCorvaltApp;
struct TResumeChoices;

class TfmResume : public QDialog {
    Q_OBJECT
public:
    TfmResume(const TCorvaltApp& app, QWidget* parent);

    TResumeChoices Choices() const;
    bool ResumeChosen = false;

    QCheckBox* ckbResumeRadioPort;
    QCheckBox* ckbShowMsgButtons;
    QCheckBox* ckbShowKeyboard;
    QCheckBox* ckbResumeAutoCQ;
    QCheckBox* ckbShowTitleBars;
    QCheckBox* ckbResumeSioLog;
    QCheckBox* ckbResumeUserLog;

private:
    QCheckBox* AddLine(const char* box, const QString& caption, bool checked, bool enabled);
};
