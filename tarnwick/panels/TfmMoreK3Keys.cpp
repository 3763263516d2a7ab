// The K3 front panel's keys and knobs: what the operator's clicks and keystrokes do.
#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <velmora/Messages.h>

#include "BandHelpers.h"
#include "HotZoneBox.h"
#include "KnobEdit.h"
#include "PaintBox.h"
#include "PanelControls.h"
#include "TextHelpers.h"
#include "TfmMoreK3.h"
#include "TypedFrequency.h"

namespace tarnwick {

QString DottedText(int32_t frequencyHz);

namespace {

bool IsArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

}   // namespace

// Special cases come first: the power-off warning opens on any release, the memory pad only on a
// tap, and the AToBSplit hold step goes to SplitHold, none of them sending the key's switch; every
// other release sends the switch, then runs the hold or tap step.
void TfmMoreK3::ZoneReleased(const THotZone& zone, bool hold)
{
    if (zone.tapStep == TZoneStep::PowerOffWarning) {
        OpenPowerOffWarning();
        return;
    }
    if (!hold && zone.tapStep == TZoneStep::MemoryPad) {
        if (memoryPadRequested)
            memoryPadRequested();
        return;
    }
    if (hold && zone.holdStep == TZoneStep::AToBSplit) {
        SplitHold();
        return;
    }
    radio->SendSwitch(hold, zone.code);
    if (hold)
        RunStep(static_cast<int>(zone.holdStep), static_cast<int>(zone.holdMirror), zone);
    else
        RunStep(static_cast<int>(zone.tapStep), static_cast<int>(zone.tapMirror), zone);
}

void TfmMoreK3::ZonePressed(const THotZone& zone, bool right)
{
    // The frequency-entry key sends no switch: a left press opens the entry box, and a right press
    // does nothing.
    if (zone.name == "pbFreqEnt") {
        if (!right)
            OpenFrequencyEntry();
        return;
    }
    if (right) {
        // Only keys with a hold function answer the right button.
        if (!zone.holdCaption.empty() && !zone.code.empty())
            radio->SendSwitch(true, zone.code);
        return;
    }
    // A left press sends the tap switch at once; pbClr also clears the RIT offset before the tap
    // step runs.
    radio->SendSwitch(false, zone.code);
    if (zone.name == "pbClr")
        radio->ClearRit();
    RunStep(static_cast<int>(zone.tapStep), static_cast<int>(zone.tapMirror), zone);
}

// The zone is not used, and any step value without a case does nothing.
void TfmMoreK3::RunStep(int stepValue, int mirror, const THotZone&)
{
    switch (static_cast<TZoneStep>(stepValue)) {
    case TZoneStep::Mirror: radio->ToggleMirror(static_cast<TPanelMirror>(mirror)); break;
    case TZoneStep::ReadMode: radio->SendPanelCommand("MD;"); break;
    case TZoneStep::ReadModeShowTx:
        if (!shown.radio.testMode)
            pbTX->show();
        radio->SendPanelCommand("MD;");
        // Paints the mode from the radio's snapshot right after sending MD;, so it shows whatever
        // mode the snapshot holds at that moment.
        ShowModes(radio->Snapshot().radio.modeIndex);
        break;
    case TZoneStep::MenuMode: ToggleMenuMode(); break;
    case TZoneStep::SwapLocks: radio->ToggleMirror(TPanelMirror::SwapVfoLocks); break;
    default: break;
    }
}

void TfmMoreK3::SplitHold()
{
    // Reads a fresh snapshot from the radio rather than the last painted one.
    TPanelSnapshot s = radio->Snapshot();
    // On different bands the radio first needs A>B, or the split would cross bands.
    if (BandOfFrequency(s.radio.vfoAFrequency) != BandOfFrequency(s.radio.vfoBFrequency))
        radio->SendSwitch(false, K3Switch(TPanelKey::VfoAToB));
    radio->SendSwitch(true, K3Switch(TPanelKey::VfoAToB));
    radio->ToggleMirror(TPanelMirror::Split);
}

// Example: " 42 " reads as 42, while "4x" fails, shows the error and leaves value 0.
bool TfmMoreK3::ReadNumber(const QString& text, int64_t& value) const
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    if (!ok)
        platform::ShowMessage("ERROR:'" + text.toStdString() + "' is not a valid integer value");
    return ok;
}

bool TfmMoreK3::LevelKey(int level, QKeyEvent* event)
{
    // The level is marked as being edited before the text is read, so the mark is set even when
    // the text is refused.
    radio->EditingLevel(static_cast<TPanelLevel>(level), true);
    TKnobEdit* box = levelBoxes[level];
    int64_t value = 0;
    if (!ReadNumber(box->text(), value))
        return false;
    int key = event->key();
    if (key == Qt::Key_Up)
        ++value;
    else if (key == Qt::Key_Down)
        --value;
    const TPanelControlRow& row = ControlRow(static_cast<TPanelLevel>(level));
    // Only arrow steps are clamped to the row's range: with high 100, Up on 100 gives 101, then
    // 100; a number typed and entered goes to the radio as typed.
    if (IsArrow(key))
        value = std::clamp<int64_t>(value, row.low, row.high);
    // Rewriting an unchanged number would drop the operator's selection.
    if (box->text() != QString::number(value))
        box->setText(QString::number(value));
    radio->SetLevel(static_cast<TPanelLevel>(level), static_cast<int>(value));
    return IsArrow(key);
}

bool TfmMoreK3::FreqKnobKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // Typed digits stay in the box: a half-typed number is no frequency to tune to.
    if (!page && !IsArrow(key) && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    int32_t hz = 0;
    if (page) {
        // Page keys take their target from the radio and turn paging on, ignoring the box text.
        hz = radio->PageTarget(key == Qt::Key_PageUp);
        radio->SetPaging(true);
    } else if (!ReadTypedFrequency(ebFreqAKnob->text().toStdString(), hz)) {
        platform::ShowMessage(TypedFrequencyRefusal(ebFreqAKnob->text().toStdString()));
        // A refused entry is reported and the key consumed, leaving the box text as typed.
        return true;
    } else if (IsArrow(key)) {
        // Example: a box reading 14000000 Hz with a knob step of 10 gives 14000010 on Up and
        // 13999990 on Down.
        hz += key == Qt::Key_Up ? radio->Snapshot().knobStepHz : -radio->Snapshot().knobStepHz;
    }
    // The result is kept between 0 and 99,999,999 Hz, then rewritten dotted, sent to VFO A, and
    // the focus returns to the knob box.
    hz = std::clamp<int32_t>(hz, 0, 99999999);
    ebFreqAKnob->setText(DottedText(hz));
    radio->SetVfoADirect(hz);
    ebFreqAKnob->setFocus();
    return true;
}

bool TfmMoreK3::RitKey(QKeyEvent* event)
{
    int key = event->key();
    // Up and Down send the radio's own RU; and RD; commands; Left and Right set the offset
    // directly.
    if (key == Qt::Key_Up) {
        radio->SendPanelCommand("RU;");
        return true;
    }
    if (key == Qt::Key_Down) {
        radio->SendPanelCommand("RD;");
        return true;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    // Text that is not a number counts as no offset.
    int offset = ebRit->text().trimmed().toInt();
    int step = radio->Snapshot().ritIncrementHz;
    // Example: a box reading 50 with a 10 Hz increment gives 60 on Right and 40 on Left; text such
    // as "abc" counts as 0, so Right sets 10.
    radio->SetRitOffsetHz(key == Qt::Key_Right ? offset + step : offset - step);
    return true;
}

void TfmMoreK3::OpenFrequencyEntry()
{
    ebFreqA->show();
    ebFreqA->raise();
    ebFreqA->setFocus();
    ebFreqA->selectAll();
}

void TfmMoreK3::EnterFrequency()
{
    const std::string typed = ebFreqA->text().toStdString();
    int32_t hz = 0;
    // On a refused entry the box stays open with its text selected for retyping.
    if (!ReadTypedFrequency(typed, hz)) {
        platform::ShowMessage(TypedFrequencyRefusal(typed));
        ebFreqA->setFocus();
        ebFreqA->selectAll();
        return;
    }
    ebFreqA->hide();
    ebFreqA->setText(DottedText(hz));
    pbFreqA->SetText(ebFreqA->text());
    radio->SetVfoADirect(hz);
}

void TfmMoreK3::FocusVfoAKnob()
{
    activateWindow();
    ebFreqAKnob->setFocus();
}

void TfmMoreK3::ApplyTabStops(const std::vector<TTabStop>& tabStops)
{
    const auto control = [this](const TPanelControlRow& row) {
        return Panel1->findChild<QWidget*>(QString::fromLatin1(row.objectName));
    };
    // Every control with a tab-stop id first loses focus by Tab, so only the listed stops regain
    // it.
    for (const TPanelControlRow& row : PanelControls)
        if (!row.tabStopId.empty())
            control(row)->setFocusPolicy(Qt::ClickFocus);
    std::vector<std::pair<int, QWidget*>> order;
    for (const TTabStop& stop : tabStops)
        if (const TPanelControlRow* row = ControlByTabStop(stop.controlName); row && stop.order >= 0) {
            control(*row)->setFocusPolicy(Qt::StrongFocus);
            order.emplace_back(stop.order, control(*row));
        }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each stop is chained to the next in ascending order; fewer than two stops leave the tab
    // order unchanged.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1].second, order[i].second);
}

bool TfmMoreK3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shMeters && event->type() == QEvent::MouseButtonPress) {
        ToggleMeters();
        return true;
    }
    // Focus changes on the step panel restyle it and return false, so the panel still gets them.
    if (watched == pnFreqStep && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        bool in = event->type() == QEvent::FocusIn;
        pnFreqStep->setStyleSheet(
            QString("QFrame#pnFreqStep { background: %1; } QRadioButton { color: %2; font: bold 10px; }")
                .arg(in ? "#00ff00" : "#6a6d72", in ? "black" : "white"));
        ShowControl(pbFreqIncrOutline, in);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Every key reaching this window passes here once, at the control that has the focus.
    auto* target = qobject_cast<QWidget*>(watched);
    // Only the focused widget in this window, or the window itself, acts, so a key seen again at
    // its ancestors is not acted on twice.
    if (!target || target->window() != this || (target != QApplication::focusWidget() && target != this))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab, pressed or released, is swallowed while the keyboard strip has the focus, so the focus
    // stays in it.
    if (key->key() == Qt::Key_Tab && ebKeyboard->hasFocus())
        return true;
    if (event->type() == QEvent::KeyRelease)
        return false;
    // On the press, where Ctrl is held whichever key the hand lets go first.
    if (key->key() == Qt::Key_W && (key->modifiers() & Qt::ControlModifier) && ebKeyboard->hasFocus()) {
        EmptyKeyboard();
        return true;
    }
    if (key->key() == Qt::Key_Escape && shown.hostOptions.escCloses) {
        EscapePressed();
        return true;
    }
    // Any key stops a message being sent, so the operator can break in.
    if (!key->isAutoRepeat())
        radio->StopAllMessages();
    return false;
}

// Escape stops the test and tune timers and, in menu mode, restores the display, taps the Menu
// switch and clears menu mode on both sides before closing.
void TfmMoreK3::EscapePressed()
{
    ebFreqAKnob->setFocus();
    tmTestMode.stop();
    tmTune.stop();
    if (menuMode) {
        RestoreDisplayView();
        menuMode = false;
        radio->SendSwitch(false, K3Switch(TPanelKey::Menu));
        radio->SetMenuMode(false);
    }
    close();
}

}   // namespace tarnwick
