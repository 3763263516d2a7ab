// At the first start-up view: which parts of the last run the operator takes over.
#pragma once
#include <QDialog>
#include <array>

#include "CorvaltApp.h"
#include "ResumeOffer.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

class TfmResume : public QDialog {
    Q_OBJECT
public:
    // Built once at start from what the last run left.
    explicit TfmResume(const TResumeOffer& offer, QWidget* parent = nullptr);

    // Asks over the main window; true when the operator chose "Resume".
    bool Ask(QWidget* mainWindow);
    // Asks where the dialog stands; true when the operator chose "Resume".
    bool Run();
    // The ticked lines as the main window carries them out, asked or not, resumed or not.
    TResumeChoices Choices() const;

    QFrame* pnResumeRadioPort;
    QFrame* pnResumeMsgButtons;
    QFrame* pnResumeKeyboard;
    QFrame* pnResumeAutoCQ;
    QFrame* pnResumeTitleBars;
    QFrame* pnResumeSioLog;
    QFrame* pnResumeUserLog;
    QFrame* pnButtons;
    QCheckBox* ckbResumeRadioPort;
    QCheckBox* ckbShowMsgButtons;
    QCheckBox* ckbShowKeyboard;
    QCheckBox* ckbResumeAutoCQ;
    QCheckBox* ckbShowTitleBars;
    QCheckBox* ckbResumeSioLog;
    QCheckBox* ckbResumeUserLog;
    QLineEdit* ebLocalFile;
    QPushButton* bnResume;
    QPushButton* bnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QCheckBox*, riCount> boxes{};
    bool resumeChosen = false;
};
