/*
 * A dialog that builds one check box per item from the last session, taking their states from
 * app.Settings. The radio port, serial I/O log and user log boxes are checked only when their port
 * or file is present now. When it is not, they are also disabled and hidden. The other four boxes
 * follow the saved Wants flags and are always shown. Choices reads the boxes back, and
 * ResumeChosen is set only by the Resume button.
 */
#include "Resume.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <velmora/Files.h>

#include "CorvaltApp.h"

TfmResume::TfmResume(const TCorvaltApp& app, QWidget* parent) : QDialog(parent)
{
    setObjectName("fmResume");
    setWindowTitle("Resuming selected items from previous session");
    // This installs the dialog's layout. AddLine and the later widgets reach it through layout(),
    // so it must exist before the first box is added.
    new QVBoxLayout(this);
    const TRestartSettings& s = app.Settings;
    const bool radioPort = app.HasSerialPort(s.RadioComPort);
    const bool sioLog = app.HasSerialPort(s.SioLogComPort);
    // The empty-name check comes first, so no file check is made for an unset log file.
    const bool userLog = !s.UserDefinedLogFile.empty() && platform::FileExists(s.UserDefinedLogFile);
    // Passing radioPort both as checked and as enabled means that a missing port gives a box that
    // is unchecked, disabled and hidden.
    ckbResumeRadioPort = AddLine("ckbResumeRadioPort",
                                 "Interface to K3 CAT using " + QString::fromStdString(s.RadioComPort), radioPort,
                                 radioPort);
    ckbShowMsgButtons =
        AddLine("ckbShowMsgButtons", "Resume showing message buttons", s.WantsMsgButtons, true);
    ckbShowKeyboard =
        AddLine("ckbShowKeyboard", "Resume showing message keyboard", s.WantsKeyboard, true);
    ckbResumeAutoCQ = AddLine("ckbResumeAutoCQ",
                              QString("Resume Auto CQ with Delay of %1 seconds").arg(s.AutoCqDelay), s.WantsAutoCq, true);
    ckbShowTitleBars = AddLine("ckbShowTitleBars", "Resume showing title bars on K3 panels",
                               s.WantsTitleBars, true);
    ckbResumeSioLog = AddLine("ckbResumeSioLog",
                              "Perform serial I/O logging using " + QString::fromStdString(s.SioLogComPort) + " and " +
                                  (s.WantsSioLogAdif ? "ADIF" : "ARRL") + " format.",
                              sioLog, sioLog);
    ckbResumeUserLog = AddLine("ckbResumeUserLog",
                               QString("User defined log in %1 format in the following file")
                                   .arg(s.UserLogType == TUserLogType::Adif ? "ADIF" : "ARRL"),
                               userLog, userLog);
    // The file name is shown read-only, and only together with its visible user-log box.
    auto* ebLocalFile = new QLineEdit(userLog ? QString::fromStdString(s.UserDefinedLogFile) : QString(), this);
    ebLocalFile->setObjectName("ebLocalFile");
    ebLocalFile->setAccessibleName("User log file");
    ebLocalFile->setReadOnly(true);
    ebLocalFile->setVisible(userLog);
    layout()->addWidget(ebLocalFile);

    auto* pnButtons = new QWidget(this);
    pnButtons->setObjectName("pnButtons");
    auto* buttons = new QHBoxLayout(pnButtons);
    auto* bnResume = new QPushButton("Resume", pnButtons);
    bnResume->setObjectName("bnResume");
    bnResume->setAccessibleName("Resume");
    bnResume->setToolTip("Resume the selected items");
    bnResume->setDefault(true);
    auto* bnCancel = new QPushButton("Cancel", pnButtons);
    bnCancel->setObjectName("bnCancel");
    bnCancel->setAccessibleName("Cancel");
    buttons->addStretch();
    buttons->addWidget(bnResume);
    buttons->addWidget(bnCancel);
    layout()->addWidget(pnButtons);
    // Only the width is fixed; the height follows the number of boxes that are shown.
    setFixedWidth(458);
    connect(bnResume, &QPushButton::clicked, this, [this] {
        ResumeChosen = true;
        accept();
    });
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* TfmResume::AddLine(const char* box, const QString& caption, bool checked, bool enabled)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(box);
    check->setAccessibleName(caption);
    check->setChecked(checked);
    check->setEnabled(enabled);
    // A disabled line is hidden as well as disabled, so the operator never sees an item that
    // cannot be resumed.
    check->setVisible(enabled);
    layout()->addWidget(check);
    return check;
}

TResumeChoices TfmResume::Choices() const
{
    // A hidden box was created unchecked and cannot be toggled, so its item always reads false
    // here.
    TResumeChoices choices;
    choices.RadioPort = ckbResumeRadioPort->isChecked();
    choices.MsgButtons = ckbShowMsgButtons->isChecked();
    choices.Keyboard = ckbShowKeyboard->isChecked();
    choices.AutoCq = ckbResumeAutoCQ->isChecked();
    choices.TitleBars = ckbShowTitleBars->isChecked();
    choices.SioLog = ckbResumeSioLog->isChecked();
    choices.UserLog = ckbResumeUserLog->isChecked();
    return choices;
}
