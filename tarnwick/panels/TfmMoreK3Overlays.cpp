// The views that take the display area's place: the radio's menu, the separate meters,
// the radio information and the power-off warning; and the SWR check.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "PaintBox.h"
#include "TextHelpers.h"
#include "TfmMoreK3.h"

namespace tarnwick {

namespace {

// Builds a coloured frame that starts hidden. The style sheet names the frame by its object name,
// so the background colour applies to the frame itself and not to the widgets placed inside it.
// Every caller passes pnFPanel's geometry, so each overlay covers the display area exactly.
QFrame* Overlay(QWidget* parent, const char* name, const QString& colour, QRect place)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    frame->setStyleSheet(QString("QFrame#%1 { background: %2; }").arg(name, colour));
    frame->hide();
    return frame;
}

// Gives each line of the information view the same fixed place and the same bold, black 11-pixel
// text.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setStyleSheet("color: black; font: bold 11px;");
    return label;
}

// An up-down pair: the up arrow steps forward, the down arrow back.
QWidget* UpDown(QWidget* parent, const char* name, QRect place, std::function<void(bool up)> step)
{
    // The pair widget fills the whole place, and each arrow takes half of its height. For example,
    // a place of 18×42 puts the up arrow at y 0 and the down arrow at y 21, each 21 pixels high.
    auto* pair = new QWidget(parent);
    pair->setObjectName(name);
    pair->setGeometry(place);
    for (bool up : {true, false}) {
        auto* arrow = new QToolButton(pair);
        arrow->setObjectName(QString(name) + (up ? "Up" : "Down"));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAccessibleName(up ? "Up" : "Down");
        arrow->setGeometry(0, up ? 0 : place.height() / 2, place.width(), place.height() / 2);
        // Clicking an arrow leaves keyboard focus where it was.
        arrow->setFocusPolicy(Qt::NoFocus);
        // The lambda holds its own copies of step and up. Because pair is the context object, the
        // connection ends when the pair is destroyed.
        QObject::connect(arrow, &QToolButton::clicked, pair, [step, up] { step(up); });
    }
    return pair;
}

QString Text(const std::string& text)
{
    // Each byte becomes one Latin-1 character, so no UTF-8 decoding takes place. The length is
    // passed explicitly rather than found by scanning for a terminator.
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// The meter scale: S1 to S9, then 20, 40, 60 dB over, with wider ticks at the marks.
class TMeterScale : public QWidget {
public:
    explicit TMeterScale(QWidget* parent) : QWidget(parent)
    {
        setObjectName("pbSMtrNums");
        // A fixed strip across the top of the meters overlay, placed above the bars built in
        // BuildMetersOverlay.
        setGeometry(4, 4, 290, 21);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont font("Courier New");
        font.setPixelSize(10);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(2, 11, "S1  3   5   7   9      20      40      60");
        p.drawLine(2, 19, 282, 19);
        p.drawLine(282, 19, 282, 20);
        // Draws 21 ticks, 14 pixels apart, from x 2 to x 282. This is the same spacing as the 21
        // bars laid out in BuildMetersOverlay.
        for (int i = 0; i <= 20; ++i) {
            int x = 2 + 14 * i;
            p.drawLine(x, 19, x, 15);
            // Every fourth tick (i = 0, 4, 8, 12, 16, 20) gets two extra slanted strokes that
            // widen it. That gives six wide ticks.
            if (i % 4 == 0) {
                p.drawLine(x, 19, x + 1, 15);
                p.drawLine(x + 1, 19, x + 2, 15);
            }
        }
    }
};

}   // namespace

// Each overlay copies pnFPanel's geometry when it is built, so Panel1 and pnFPanel must already
// exist and be placed before this runs.
void TfmMoreK3::BuildOverlays()
{
    BuildMenuOverlay();
    BuildMetersOverlay();
    BuildInfoOverlay();
    BuildWarningOverlay();
}

void TfmMoreK3::BuildMenuOverlay()
{
    pnMenu = Overlay(Panel1, "pnMenu", "#a0a0a0", pnFPanel->geometry());
    ebTopMenu = new QLineEdit(pnMenu);
    ebTopMenu->setObjectName("ebTopMenu");
    ebTopMenu->setGeometry(4, 4, 196, 42);
    ebTopMenu->setReadOnly(true);
    ebTopMenu->setAccessibleName("Menu value");
    ebTopMenu->setStyleSheet("font: bold 32px;");
    ebBotMenu = new QLineEdit(pnMenu);
    ebBotMenu->setObjectName("ebBotMenu");
    ebBotMenu->setGeometry(4, 52, 196, 36);
    ebBotMenu->setReadOnly(true);
    ebBotMenu->setAccessibleName("Menu entry");
    ebBotMenu->setStyleSheet("font: bold 24px;");
    // Any change to the entry text, including setText from MenuTypeChosen or StepMenuEntry and a
    // clear, runs MenuNameChanged. That call updates the value arrows and, if the help box is
    // open, the help text.
    connect(ebBotMenu, &QLineEdit::textChanged, this, [this] { MenuNameChanged(); });
    // The top arrows step the selected entry's value through the radio. The bottom arrows move
    // between entries of the chosen menu type.
    udTopMenu = UpDown(pnMenu, "udTopMenu", {202, 4, 18, 42}, [this](bool up) { StepMenuValue(up); });
    udBotMenu = UpDown(pnMenu, "udBotMenu", {202, 52, 18, 36}, [this](bool up) { StepMenuEntry(up); });
    auto* bnHelp = new QPushButton("?", pnMenu);
    bnHelp->setObjectName("bnHelp");
    bnHelp->setAccessibleName("Help");
    bnHelp->setGeometry(224, 4, 22, 22);
    connect(bnHelp, &QPushButton::clicked, this, [this] { ToggleMenuHelp(); });
    auto* group = new QGroupBox("Menu Type", pnMenu);
    group->setGeometry(250, 0, 108, 95);
    lbMenuType = new QListWidget(group);
    lbMenuType->setObjectName("lbMenuType");
    lbMenuType->setAccessibleName("Menu Type");
    lbMenuType->setGeometry(4, 16, 100, 75);
    // The clicked item's text is passed unchanged to ReadMenuEntries as the menu type. The dashed
    // separator row can be clicked too and goes through the same path.
    lbMenuType->addItems({"Accessory", "CW", "Digital", "Display", "FM", "General", "RX", "SSB", "Tech", "TX",
                          "VHF/UHF", "---------------", "Trouble", "Advanced"});
    connect(lbMenuType, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { MenuTypeChosen(item->text()); });
    // The help box is a child of Panel1, not pnMenu, so it can reach beyond the menu overlay. For
    // the same reason RestoreDisplayView must hide it separately.
    moMenuHelp = new QPlainTextEdit(Panel1);
    moMenuHelp->setObjectName("moMenuHelp");
    moMenuHelp->setAccessibleName("Menu help");
    moMenuHelp->setGeometry(184, 136, 377, 153);
    moMenuHelp->setReadOnly(true);
    moMenuHelp->setStyleSheet("background: #f5e870; color: black; font: 12px;");
    moMenuHelp->hide();
}

void TfmMoreK3::BuildMetersOverlay()
{
    pnMeters = Overlay(Panel1, "pnMeters", "#f5d83a", pnFPanel->geometry());
    new TMeterScale(pnMeters);
    // Builds 21 bars, indices 0 to 20, one under each scale tick, kept in bars in that order. All
    // of them start hidden.
    for (int i = 0; i <= 20; ++i) {
        auto* bar = new QFrame(pnMeters);
        bar->setObjectName(QString("shBar%1").arg(i));
        bar->setGeometry(8 + 14 * i, 32, 5, 15);
        bar->setStyleSheet("background: black;");
        bar->hide();
        bars.push_back(bar);
    }
    pbSMValue = new TPaintBox(pnMeters, "pbSMValue", {8, 54, 100, 22});
    pbSMValue->pixelSize = 15;
    pbSMValue->hide();
}

void TfmMoreK3::BuildInfoOverlay()
{
    pnInfo = Overlay(Panel1, "pnInfo", "#f5d83a", pnFPanel->geometry());
    lblOptions = Label(pnInfo, "lblOptions", "Options:", {4, 2, 330, 14});
    lblMCUFW = Label(pnInfo, "lblMCUFW", "MCU: Rev ", {4, 18, 170, 14});
    lblDSPFW = Label(pnInfo, "lblDSPFW", "DSP: Rev ", {4, 34, 170, 14});
    lblAuxDSPFW = Label(pnInfo, "lblAuxDSPFW", "AuxDSP: Rev ", {4, 50, 170, 14});
    lblFPanFW = Label(pnInfo, "lblFPanFW", "Front Panel: Rev ", {180, 18, 176, 14});
    lblDVRFW = Label(pnInfo, "lblDVRFW", "DVR: Rev ", {180, 34, 176, 14});
    // These texts are placeholders until FillInfo writes the radio's answers.
    lblAutoInfo = Label(pnInfo, "lblAutoInfo", "Auto-info mode: 0", {4, 70, 170, 14});
    lblCmdMode = Label(pnInfo, "lblCmdMode", "K3 Cmd Mode:", {180, 70, 150, 14});
    auto* bnHideInfo = new QPushButton("X", pnInfo);
    bnHideInfo->setObjectName("bnHideInfo");
    bnHideInfo->setAccessibleName("X");
    bnHideInfo->setGeometry(338, 2, 20, 18);
    // The X button only hides the overlay and sends nothing to the radio.
    connect(bnHideInfo, &QPushButton::clicked, pnInfo, &QWidget::hide);
}

void TfmMoreK3::BuildWarningOverlay()
{
    pnWarning = Overlay(Panel1, "pnWarning", "#d01010", pnFPanel->geometry());
    lblWarnMsg = new QLabel(pnWarning);
    lblWarnMsg->setObjectName("lblWarnMsg");
    lblWarnMsg->setGeometry(4, 8, 353, 36);
    lblWarnMsg->setAlignment(Qt::AlignCenter);
    lblWarnMsg->setStyleSheet("color: white; font: bold 13px;");
    auto* carryOn = new QPushButton("Continue", pnWarning);
    carryOn->setObjectName("bnWarningContinue");
    carryOn->setAccessibleName("Continue");
    carryOn->setGeometry(90, 56, 80, 26);
    auto* cancel = new QPushButton("Cancel", pnWarning);
    cancel->setObjectName("bnWarningCancel");
    cancel->setAccessibleName("Cancel");
    cancel->setGeometry(190, 56, 80, 26);
    // Only Continue passes true, which makes CloseWarning send the power-off command. Cancel just
    // restores the previous view.
    connect(carryOn, &QPushButton::clicked, this, [this] { CloseWarning(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseWarning(false); });
}

void TfmMoreK3::ToggleMenuMode()
{
    // Entering menu mode hides the display and the other three views and clears both menu boxes
    // and the radio's display text. It sends DB; and DS; before switching the radio into menu
    // mode. menuMode records which branch the next call takes.
    if (!menuMode) {
        for (QWidget* view : {static_cast<QWidget*>(pnFPanel), static_cast<QWidget*>(pnInfo),
                              static_cast<QWidget*>(pnWarning), static_cast<QWidget*>(pnMeters)})
            view->hide();
        pnMenu->show();
        radio->SetMenuDisplay(false);
        ebBotMenu->clear();
        ebTopMenu->clear();
        radio->ClearDisplayText();
        radio->SendPanelCommand("DB;");
        radio->SendPanelCommand("DS;");
        radio->SetMenuMode(true);
        menuMode = true;
        return;
    }
    // Leaving menu mode shows the display area again and takes the radio out of menu mode.
    RestoreDisplayView();
    radio->SetMenuMode(false);
    menuMode = false;
}

void TfmMoreK3::RestoreDisplayView()
{
    pnFPanel->show();
    for (QWidget* view :
         {static_cast<QWidget*>(pnInfo), static_cast<QWidget*>(pnWarning), static_cast<QWidget*>(pnMeters),
          static_cast<QWidget*>(pnMenu), static_cast<QWidget*>(moMenuHelp)})
        view->hide();
    // Resetting metersShown makes the next ToggleMeters call show the meters, not hide them.
    metersShown = false;
}

void TfmMoreK3::MenuTypeChosen(const QString& menuType)
{
    // Reads the entries for the chosen type from the menu file named in the radio's snapshot and
    // starts again at the first entry.
    menu = ReadMenuEntries(radio->Snapshot().menuFile, menuType.toStdString());
    menuIndex = 0;
    ebTopMenu->clear();
    // When the type has no entries, both boxes end up empty and nothing is sent to the radio.
    if (menu.ids.empty()) {
        ebBotMenu->clear();
        return;
    }
    ebBotMenu->setText(Text(menu.names[0]));
    radio->SetMenu(menu.ids[0]);
    radio->SetMenuDisplay(true);
}

void TfmMoreK3::StepMenuEntry(bool up)
{
    // With no menu loaded, menuIndex has nothing to index, so the arrows do nothing.
    if (menu.ids.empty())
        return;
    // Stepping past either end stays at that end. For example, with 5 entries and index 4, up
    // gives clamp(5, 0, 4) = 4, and SetMenu is sent again for the same id. menu.names is read at
    // the same index, so it must be at least as long as menu.ids.
    int next = std::clamp(menuIndex + (up ? 1 : -1), 0, static_cast<int>(menu.ids.size()) - 1);
    radio->ClearDisplayText();
    menuIndex = next;
    radio->SetMenu(menu.ids[next]);
    ebBotMenu->setText(Text(menu.names[next]));
    // The value box is emptied while the new entry's value is still to come.
    ebTopMenu->clear();
}

void TfmMoreK3::StepMenuValue(bool up)
{
    radio->ClearDisplayText();
    // No UP; or DN; is sent while the entry is RS232. This matches the disabled value arrows in
    // MenuNameChanged.
    if (SameText(ebBotMenu->text().toStdString(), "RS232"))
        return;
    // Each step is followed by DS;, the same command sent on entering menu mode.
    radio->SendPanelCommand(up ? "UP;" : "DN;");
    radio->SendPanelCommand("DS;");
}

void TfmMoreK3::MenuNameChanged()
{
    // The radio's serial port setting cannot be changed over the serial port itself.
    udTopMenu->setEnabled(!SameText(ebBotMenu->text().toStdString(), "RS232"));
    if (moMenuHelp->isVisible())
        BuildMenuHelp();
}

void TfmMoreK3::ToggleMenuHelp()
{
    if (moMenuHelp->isVisible()) {
        moMenuHelp->hide();
        return;
    }
    BuildMenuHelp();
    moMenuHelp->show();
    moMenuHelp->raise();
}

void TfmMoreK3::BuildMenuHelp()
{
    std::string name = ebBotMenu->text().toStdString();
    // Takes the default value from menu.defaults at menuIndex when that index is in range, and a
    // single space otherwise.
    std::string defaultValue = menuIndex < static_cast<int>(menu.defaults.size()) ? menu.defaults[menuIndex] : " ";
    moMenuHelp->setPlainText(Text(MenuHelpText(radio->Snapshot().menuHelpFile, name, defaultValue)));
}

void TfmMoreK3::ToggleInfo()
{
    // The button is ignored while the power-off warning is up or while infoWait is running. As a
    // result, repeated presses during the wait send no second burst of queries.
    if (pnWarning->isVisible() || infoWait.isActive())
        return;
    if (pnInfo->isVisible()) {
        pnInfo->hide();
        return;
    }
    // The geometry is copied again on every opening, so the view follows pnFPanel if the display
    // area has moved.
    pnInfo->setGeometry(pnFPanel->geometry());
    for (const char* query : {"K3;", "AI;", "OM;", "RVM;", "RVD;", "RVA;", "RVR;", "RVF;"})
        radio->SendPanelCommand(query);
    // The answers come within the second; the window keeps working meanwhile.
    infoWait.start();
}

void TfmMoreK3::FillInfo()
{
    TPanelSnapshot s = radio->Snapshot();
    // Values outside 0 to 3 are pinned to the nearest end, so 7 shows as 3.
    lblAutoInfo->setText(QString("Auto-info mode: %1").arg(std::clamp<int>(s.radio.autoInfoMode, 0, 3)));
    lblCmdMode->setText(s.radio.k3ExtendedMode ? "K3 Cmd Mode: Ext" : "K3 Cmd Mode: Nor");
    QString options = "Options:";
    const struct {
        char letter;
        const char* name;
    } optionNames[] = {{'A', "ATU-"}, {'P', "PA-"},       {'X', "XVTR-"},  {'S', "SUB-"},
                       {'D', "DVR-"}, {'F', "Main BPF-"}, {'f', "Sub BPF"}};
    // Each letter is searched for anywhere in optionsText, with case mattering ('F' is the main
    // filter, 'f' the sub). Names are appended in table order, not text order. For example, "PA"
    // yields "Options:ATU-PA-".
    for (const auto& option : optionNames)
        if (s.radio.optionsText.find(option.letter) != std::string::npos)
            options += option.name;
    lblOptions->setText(options.left(50));
    auto revision = [](const char* unit, const std::string& rev) {
        // An empty revision or "99.99" shows as n/a. The whole label is cut to 34 characters, e.g.
        // "MCU: Rev n/a".
        bool known = !rev.empty() && rev != "99.99";
        return (QString(unit) + (known ? Text(rev) : QString("n/a"))).left(34);
    };
    lblMCUFW->setText(revision("MCU: Rev ", s.radio.mcuRev));
    lblDSPFW->setText(revision("DSP: Rev ", s.radio.dspRev));
    lblAuxDSPFW->setText(revision("AuxDSP: Rev ", s.radio.auxDspRev));
    lblDVRFW->setText(revision("DVR: Rev ", s.radio.dvrRev));
    lblFPanFW->setText(revision("Front Panel: Rev ", s.radio.frontPanelRev));
    pnInfo->show();
    pnInfo->raise();
}

void TfmMoreK3::ToggleMeters()
{
    // The meters cannot be switched while the power-off warning is up.
    if (pnWarning->isVisible())
        return;
    // Saves which views were showing before the switch. CloseWarning uses these flags if a warning
    // opens later.
    displayWasVisible = pnFPanel->isVisible();
    infoWasVisible = pnInfo->isVisible();
    // Turning the meters off brings back pnFPanel even if the information view was up before they
    // were shown.
    if (metersShown) {
        pnMeters->hide();
        pnFPanel->show();
    } else {
        pnFPanel->hide();
        pnInfo->hide();
        pnMeters->show();
    }
    // Reads the flag back from the widget rather than just inverting it.
    metersShown = pnMeters->isVisible();
}

void TfmMoreK3::OpenPowerOffWarning()
{
    displayWasVisible = pnFPanel->isVisible();
    infoWasVisible = pnInfo->isVisible();
    // Follows pnFPanel's current place, as ToggleInfo does.
    pnWarning->setGeometry(pnFPanel->geometry());
    pnFPanel->hide();
    pnInfo->hide();
    lblWarnMsg->setText("Action will power off radio -- continue?");
    pnWarning->show();
    pnWarning->raise();
}

void TfmMoreK3::CloseWarning(bool powerOff)
{
    // PS0; is sent only for Continue. The view is restored in both cases.
    if (powerOff)
        radio->SendPanelCommand("PS0;");
    pnWarning->hide();
    // When both views were recorded as visible, the display area wins over the information view.
    if (displayWasVisible)
        pnFPanel->show();
    else if (infoWasVisible)
        pnInfo->show();
}

void TfmMoreK3::StartSwrCheck()
{
    // The strip is disabled and blanked until ShowSwrStrip is called with enable set.
    pnAntSwr->setEnabled(false);
    pnAntSwr->setText("");
    radio->StartSwrCheck();
}

void TfmMoreK3::ShowSwrStrip(const QString& caption, bool enable)
{
    pnAntSwr->setText(caption.trimmed());
    // Passing false changes only the caption and leaves the strip as it was, which after
    // StartSwrCheck is disabled.
    if (enable)
        pnAntSwr->setEnabled(true);
}

}   // namespace tarnwick
