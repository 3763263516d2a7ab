/*
 * Asks which parts of the previous run to resume. It builds one framed panel with a checkbox for
 * each item in the TResumeOffer, and the user-log panel also shows the log file name, read-only.
 * Panels for items that are not enabled are hidden, and the window height is summed from the
 * visible panels only. resumeChosen is set only by Resume and cleared before each run. Choices
 * reads the boxes whatever the answer was.
 */
#include "TfmResume.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <velmora/ModalRunner.h>

#include "CorvaltApp.h"
#include "DialogPlacement.h"

namespace {

constexpr int ClientWidth = 458;
constexpr int LineHeight = 39;
constexpr int UserLogHeight = 69;
constexpr int ButtonsHeight = 41;

struct TResumePanel {
    const char* Panel;
    const char* CheckBox;
};
// Indexed by the ri item order. It gives each panel and checkbox its object name, and must list
// the items in the same order as the enum.
constexpr TResumePanel ResumePanels[riCount] = {
    {"pnResumeRadioPort", "ckbResumeRadioPort"}, {"pnResumeMsgButtons", "ckbShowMsgButtons"},
    {"pnResumeKeyboard", "ckbShowKeyboard"},     {"pnResumeAutoCQ", "ckbResumeAutoCQ"},
    {"pnResumeTitleBars", "ckbShowTitleBars"},   {"pnResumeSioLog", "ckbResumeSioLog"},
    {"pnResumeUserLog", "ckbResumeUserLog"},
};

// The fixed size makes each panel take exactly the height that the constructor adds up.
QFrame* MakePanel(QWidget* parent, const char* name, int height)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedSize(ClientWidth, height);
    return panel;
}

}   // namespace

TfmResume::TfmResume(const TResumeOffer& offer, QWidget* parent) : QDialog(parent)
{
    setObjectName("fmResume");
    setWindowTitle("Resuming selected items from previous session");
    auto* layout = new QVBoxLayout(this);
    // With zero margins and spacing, the window height is just the sum of the panel heights.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // With all seven items enabled: six lines of 39 plus the user log's 69 give 303, and with the
    // buttons' 41 the window is 344 high. With only the user log enabled it is 69 + 41 = 110.
    int height = 0;
    QFrame* panels[riCount] = {};
    for (int item = 0; item < riCount; ++item) {
        const int panelHeight = item == riUserLog ? UserLogHeight : LineHeight;
        QFrame* panel = MakePanel(this, ResumePanels[item].Panel, panelHeight);
        auto* box = new QCheckBox(QString::fromStdString(offer.Lines[item].Caption), panel);
        box->setObjectName(ResumePanels[item].CheckBox);
        box->setAccessibleName(box->text());
        box->setChecked(offer.Lines[item].Checked);
        box->setEnabled(offer.Lines[item].Enabled);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(12, 4, 12, 4);
        inner->addWidget(box);
        if (item == riUserLog) {
            ebLocalFile = new QLineEdit(QString::fromStdString(offer.LocalFile), panel);
            ebLocalFile->setObjectName("ebLocalFile");
            ebLocalFile->setAccessibleName("User log file");
            ebLocalFile->setReadOnly(true);
            inner->addWidget(ebLocalFile);
        }
        layout->addWidget(panel);
        // A choice that cannot be resumed (its port or file is gone) is not offered at all.
        panel->setVisible(offer.Lines[item].Enabled);
        if (offer.Lines[item].Enabled)
            height += panelHeight;
        panels[item] = panel;
        boxes[item] = box;
    }
    // The named members point at the same widgets as the arrays, taken by their ri index.
    pnResumeRadioPort = panels[riRadioPort];
    pnResumeMsgButtons = panels[riMsgButtons];
    pnResumeKeyboard = panels[riKeyboard];
    pnResumeAutoCQ = panels[riAutoCq];
    pnResumeTitleBars = panels[riTitleBars];
    pnResumeSioLog = panels[riSioLog];
    pnResumeUserLog = panels[riUserLog];
    ckbResumeRadioPort = boxes[riRadioPort];
    ckbShowMsgButtons = boxes[riMsgButtons];
    ckbShowKeyboard = boxes[riKeyboard];
    ckbResumeAutoCQ = boxes[riAutoCq];
    ckbShowTitleBars = boxes[riTitleBars];
    ckbResumeSioLog = boxes[riSioLog];
    ckbResumeUserLog = boxes[riUserLog];

    pnButtons = MakePanel(this, "pnButtons", ButtonsHeight);
    bnResume = new QPushButton("Resume", pnButtons);
    bnResume->setObjectName("bnResume");
    bnResume->setToolTip("Resume the selected items");
    bnResume->setAccessibleName("Resume");
    bnResume->setDefault(true);
    bnCancel = new QPushButton("Cancel", pnButtons);
    bnCancel->setObjectName("bnCancel");
    bnCancel->setAccessibleName("Cancel");
    auto* buttons = new QHBoxLayout(pnButtons);
    buttons->addStretch();
    buttons->addWidget(bnResume);
    buttons->addWidget(bnCancel);
    buttons->addStretch();
    layout->addWidget(pnButtons);
    setFixedSize(ClientWidth, height + ButtonsHeight);

    connect(bnResume, &QPushButton::clicked, this, [this] {
        resumeChosen = true;
        accept();
    });
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmResume::showEvent(QShowEvent* event)
{
    // Cleared here too, so a show that does not come through Run still starts with no answer.
    resumeChosen = false;
    QDialog::showEvent(event);
}

bool TfmResume::Ask(QWidget* mainWindow)
{
    PlaceOnMainWindow(*this, mainWindow);
    return Run();
}

bool TfmResume::Run()
{
    resumeChosen = false;
    platform::RunModal(*this);
    return resumeChosen;
}

TResumeChoices TfmResume::Choices() const
{
    TResumeChoices choices;
    // The pointers follow the ri order, so fields[i] receives boxes[i].
    bool* const fields[riCount] = {&choices.RadioPort, &choices.MsgButtons, &choices.Keyboard, &choices.AutoCq,
                                   &choices.TitleBars, &choices.SioLog,     &choices.UserLog};
    for (int item = 0; item < riCount; ++item)
        *fields[item] = boxes[item]->isEnabled() && boxes[item]->isChecked();
    return choices;
}
