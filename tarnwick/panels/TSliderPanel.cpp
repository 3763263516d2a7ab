/*
 * Builds a small window of edit boxes, picture buttons and one shared slider that drives one value
 * at a time: the two gains, keyer speed, filter width, RIT or either VFO. A selecting key calls
 * Select, which sets the slider's range, colours that value's box yellow and marks it as being
 * edited. ApplySliderValue then sends each slider move to the radio through IPanelActions until
 * Release. Typed entries reach Commit through eventFilter. The editMode flags are shared by all of
 * these. While a box's flag is set, the refresh methods leave its text alone. The pending
 * frequencies hold a typed VFO entry until the radio reports it.
 */
#include "TSliderPanel.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

#include <velmora/Messages.h>

#include "BandHelpers.h"
#include "DecimalText.h"
#include "PaintBox.h"
#include "SessionClock.h"
#include "TPictureButton.h"
#include "TextHelpers.h"
#include "TypedFrequency.h"
#include "VfoSlider.h"

namespace tarnwick {

namespace {

// Links a selection to its box and to the short name that follows the dash on the Release key.
// Release reads that name back to find the box.
struct TSelectionInfo {
    int id;
    TSliderPanel::TBox box;
    const char* name;
};
constexpr TSelectionInfo Selections[] = {
    {TSliderPanel::AfGain, TSliderPanel::BoxAfGain, "AFG"},   {TSliderPanel::RfGain, TSliderPanel::BoxRfGain, "RFG"},
    {TSliderPanel::Xfil, TSliderPanel::BoxBandwidth, "XFIL"}, {TSliderPanel::Speed, TSliderPanel::BoxSpeed, "SPD"},
    {TSliderPanel::VfoA, TSliderPanel::BoxVfoA, "VFOA"},      {TSliderPanel::VfoB, TSliderPanel::BoxVfoB, "VFOB"},
    {TSliderPanel::Rit, TSliderPanel::BoxRit, "RIT"},
};

const TSelectionInfo* InfoOf(int id)
{
    for (const TSelectionInfo& info : Selections)
        if (info.id == id)
            return &info;
    // An id with no row, such as NoSelection, gives null.
    return nullptr;
}

// The lit colour marks the on half of a pair, the dark colour the off half.
const QColor Lit(0x30, 0xE0, 0x30), Dark(0x60, 0x60, 0x60);

void Colour(QLineEdit* box, const QColor& colour)
{
    // A box that was never created is skipped, so loops over every box pass over it.
    if (!box)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

QColor NormalColour()
{
    // A default-constructed QPalette is the application's palette, so this is the usual field
    // background that undoes the yellow.
    return QPalette().color(QPalette::Base);
}

QString Dotted(int32_t frequency)
{
    char text[16] = "";
    DottedFrequencyText(frequency, text);
    return QString::fromLatin1(text);
}

// What a typed value may be, per box; the frequencies have their own rule.
struct TBoxRule {
    // A signed value may start with "+" or "-". The invalid text is the message Commit shows when
    // it refuses an entry.
    bool signedValue;
    const char* invalid;
};
// The rows are indexed by TBox. The two frequency rows are never read, because Commit handles
// those boxes before it uses any rule field.
constexpr TBoxRule BoxRules[TSliderPanel::BoxCount] = {
    {false, "Invalid AFGain entry"},
    {false, "Invalid RF Gain entry"},
    {true, "Invalid RIT entry"},
    {false, "Invalid Speed entry"},
    {false, ""},
    {false, ""},
    {false, "Invalid BW entry"},
};

bool AllDigits(const std::string& text)
{
    // Empty text fails, so a lone sign with nothing after it is refused. Only ASCII digits count.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(const QLineEdit* box)
{
    // A box that was never created reads as 0.
    return box ? DecimalValue(box->text().toStdString()) : 0;
}

}   // namespace

TSliderPanel::TSliderPanel(IPanelActions& r, const TPanelHost& h, bool isK2, QWidget* parent)
    : QWidget(parent), radio(r), host(h), k2(isK2)
{
    // The window stays above the host's windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    bbFreq = new TPictureButton("A", "bbFreq", this);
    bbFreq->setToolTip("Click to adjust VFO A");
    bbFreqB = new TPictureButton("B", "bbFreqB", this);
    bbFreqB->setToolTip("Click to adjust VFO B");
    QFont big = font();
    big.setPixelSize(19);
    big.setBold(true);
    Box(BoxVfoA, "ebFreq", "VFO A")->setFont(big);
    Box(BoxVfoB, "ebFreqB", "VFO B")->setFont(big);
    rb10Hz = new QRadioButton("10 Hz", this);
    rb10Hz->setObjectName("rb10Hz");
    rb100Hz = new QRadioButton("100Hz", this);
    rb100Hz->setObjectName("rb100Hz");
    rbOneKHz = new QRadioButton("1KHz", this);
    rbOneKHz->setObjectName("rbOneKHz");
    bbCopyA2B = new TPictureButton("A>B", "bbCopyA2B", this);
    bbExchAB = new TPictureButton("A/B", "bbExchAB", this);
    bnBandUp = Key("bnBandUp", "Up", "Move up one band");
    bnBandDown = Key("bnBandDown", "Dn", "Move down one band");

    Box(BoxRit, "ebRIT", "RIT");
    bbRitOn = new TPictureButton("RIT", "bbRitOn", this, Lit);
    bbRitOff = new TPictureButton("RIT", "bbRitOff", this, Dark);
    bnCLR = Key("bnCLR", "CLR");
    bnSpeed = Key("bnSpeed", "SPD");
    Box(BoxSpeed, "ebSpeed", "SPD");
    bnXfil = Key("bnXfil", "XFIL");
    lblBW = new QLabel("BW", this);
    Box(BoxBandwidth, "ebFilterBW", "BW");

    tbAdjust = new QSlider(Qt::Horizontal, this);
    tbAdjust->setObjectName("tbAdjust");
    tbAdjust->setAccessibleName("Adjust");
    // The filter lets eventFilter see the slider losing focus.
    tbAdjust->installEventFilter(this);
    bbSliderMin = new TPictureButton("", "bbSliderMin", this);
    bbSliderMin->setAccessibleName("Slider minimum");
    bbSliderMax = new TPictureButton("", "bbSliderMax", this);
    bbSliderMax->setAccessibleName("Slider maximum");
    bnRelease = Key("bnRelease", "Release");

    bbPreOn = new TPictureButton("PRE", "bbPreOn", this, Lit);
    bbPreOff = new TPictureButton("PRE", "bbPreOff", this, Dark);
    bbAttOn = new TPictureButton("ATT", "bbAttOn", this, Lit);
    bbAttOff = new TPictureButton("ATT", "bbAttOff", this, Dark);
    bbNBOn = new TPictureButton("NB", "bbNBOn", this, Lit);
    bbNBOff = new TPictureButton("NB", "bbNBOff", this, Dark);
    bbAGC_Off = new TPictureButton("AGC", "bbAGC_Off", this, Dark);
    bbAGC_Slow = new TPictureButton("AGC-S", "bbAGC_Slow", this, Lit);
    bbAGC_Fast = new TPictureButton("AGC-F", "bbAGC_Fast", this, QColor(0xF0, 0xC0, 0x30));

    ebClock = new QLineEdit(this);
    ebClock->setObjectName("ebClock");
    ebClock->setAccessibleName("Clock");
    ebClock->setReadOnly(true);
    ebClock->setAlignment(Qt::AlignCenter);
    ebClock->setAutoFillBackground(true);
    rbNormClock = new QRadioButton("UTC", this);
    rbNormClock->setObjectName("rbNormClock");
    rbSessionClock = new QRadioButton("Session", this);
    rbSessionClock->setObjectName("rbSessionClock");
    for (QRadioButton* button : {rb10Hz, rb100Hz, rbOneKHz, rbNormClock, rbSessionClock})
        button->setAccessibleName(button->text());
    // The step and the clock are two choices of their own.
    for (auto group :
         {std::initializer_list<QRadioButton*>{rb10Hz, rb100Hz, rbOneKHz}, {rbNormClock, rbSessionClock}}) {
        // Each list gets its own group. Otherwise all five radio buttons, having one parent, would
        // be exclusive as a single set.
        auto* exclusive = new QButtonGroup(this);
        for (QRadioButton* button : group)
            exclusive->addButton(button);
    }
    rbOneKHz->setChecked(true);
    rbNormClock->setChecked(true);
    connect(rb10Hz, &QRadioButton::clicked, this, [this] { SetStep(10); });
    connect(rb100Hz, &QRadioButton::clicked, this, [this] { SetStep(100); });
    connect(rbOneKHz, &QRadioButton::clicked, this, [this] { SetStep(1000); });

    // A press on a selecting key first lets go of the selection, then its click selects again.
    for (auto [button, value] :
         {std::pair<QAbstractButton*, int>{bbFreq, VfoA}, {bbFreqB, VfoB}, {bbRitOff, Rit}, {bnSpeed, Speed}}) {
        // While the key is held, selection is NoSelection, so ApplySliderValue ignores the slider.
        // If Select then refuses, the selection stays cleared.
        const int selected = value;
        connect(button, &QAbstractButton::pressed, this, [this] { selection = NoSelection; });
        connect(button, &QAbstractButton::clicked, this, [this, selected] { Select(selected); });
    }
    // Every change in value reaches the radio, whether from dragging, keys or a page click. Setup
    // blocks these signals itself.
    connect(tbAdjust, &QSlider::valueChanged, this, [this](int position) { ApplySliderValue(position); });
    connect(bbSliderMin, &QAbstractButton::clicked, this, [this] { SliderEnd(false); });
    connect(bbSliderMax, &QAbstractButton::clicked, this, [this] { SliderEnd(true); });
    connect(bnRelease, &QPushButton::clicked, this, [this] { Release(); });
    connect(bbRitOn, &QAbstractButton::clicked, this, [this] { RitOff(); });
    // Both halves run the same toggle, since only one is ever visible. shown is a member pointer
    // to the TRadioState flag that decides which half to show afterwards.
    const auto pair = [this](TPictureButton* on, TPictureButton* off, TPanelMirror mirror, bool TRadioState::*shown,
                             TPanelKey key, bool hold) {
        for (TPictureButton* button : {on, off})
            connect(button, &QAbstractButton::clicked, this,
                    [this, on, off, mirror, shown, key, hold] { TogglePair(on, off, mirror, shown, key, hold); });
    };
    pair(bbPreOn, bbPreOff, TPanelMirror::Preamp, &TRadioState::preamp, TPanelKey::PreampAttenuator, false);
    // The attenuator shares the preamp's key but sends it as held, and only the K3 path passes
    // hold on.
    pair(bbAttOn, bbAttOff, TPanelMirror::Attenuator, &TRadioState::attenuator, TPanelKey::PreampAttenuator, true);
    pair(bbNBOn, bbNBOff, TPanelMirror::NoiseBlanker, &TRadioState::noiseBlanker, TPanelKey::NoiseBlanker, false);
    connect(bnBandUp, &QPushButton::clicked, this, [this] { SendKey(TPanelKey::BandUp); });
    connect(bnBandDown, &QPushButton::clicked, this, [this] { SendKey(TPanelKey::BandDown); });
    connect(bbCopyA2B, &QAbstractButton::clicked, this, [this] { SendKey(TPanelKey::VfoAToB); });
    // Exchanging VFOs sends one key. On the K3 the mirrored lock state is swapped as well.
    connect(bbExchAB, &QAbstractButton::clicked, this, [this] {
        SendKey(TPanelKey::VfoAB);
        // The locks travel with the frequencies: A's lock becomes B's.
        if (!k2)
            radio.ToggleMirror(TPanelMirror::SwapVfoLocks);
    });
    connect(bnCLR, &QPushButton::clicked, this, [this] { ClearRit(); });
}

QLineEdit* TSliderPanel::Box(TBox box, const char* name, const QString& accessible)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    edit->installEventFilter(this);
    // The box is recorded under its TBox slot and watched by this window's eventFilter.
    boxes[box] = edit;
    return edit;
}

QPushButton* TSliderPanel::Key(const QString& name, const QString& caption, const QString& hint)
{
    auto* key = new QPushButton(caption, this);
    key->setObjectName(name);
    key->setAccessibleName(caption);
    key->setToolTip(hint);
    // Auto-default is off, so the key never takes the default-button role that Enter would press.
    // Enter stays with the boxes.
    key->setAutoDefault(false);
    return key;
}

void TSliderPanel::SendKey(TPanelKey key, bool hold)
{
    // The K2 takes its own switch code, which has no hold. The K3 code carries the hold flag.
    if (k2)
        radio.SendK2Switch(K2Switch(key));
    else
        radio.SendSwitch(hold, K3Switch(key));
}

bool TSliderPanel::Selectable(int value) const
{
    // value must have a row in Selections. Select checks InfoOf before calling this.
    return boxes[InfoOf(value)->box] != nullptr;
}

void TSliderPanel::SetupSliderFor(const TPanelControlRow& row, int position, int line)
{
    // A positive line step given by the caller overrides the row's own. Select passes RitLine for
    // the RIT.
    SetupSlider(row.low, row.high, row.slider.page, line > 0 ? line : row.slider.line, position);
}

void TSliderPanel::SetupSlider(int minimum, int maximum, int page, int line, int position)
{
    // The blocker lasts to the end of the function, covering setRange and setValue, either of
    // which could move the value.
    const QSignalBlocker quiet(tbAdjust);   // setting the slider up sends nothing to the radio
    tbAdjust->setRange(minimum, maximum);
    tbAdjust->setPageStep(page);
    // A line step of 0 or less becomes 1, so the arrow keys always move the slider.
    tbAdjust->setSingleStep(std::max(line, 1));
    tbAdjust->setValue(position);
    bbSliderMin->setText(QString::number(minimum));
    bbSliderMax->setText(QString::number(maximum));
}

bool TSliderPanel::SetupVfoSlider(int vfo)
{
    const TPanelSnapshot shown = radio.Snapshot();
    const int32_t frequency = vfo == VfoB ? shown.radio.vfoBFrequency : shown.radio.vfoAFrequency;
    const int32_t low = radio.BandLimitLow(frequency, shown.radio.modeIndex);
    const int32_t high = radio.BandLimitHigh(frequency, shown.radio.modeIndex);
    // VfoSliderFor maps the band around the frequency onto a slider that starts at 0 for this
    // step. An unusable result leaves the slider as it was.
    const TVfoSlider slider = VfoSliderFor(low, high, stepHz, frequency);
    if (!slider.usable)
        return false;
    SetupSlider(0, slider.maximum, 5, 1, slider.position);
    // The band's low end is kept so that ApplySliderValue can turn a slider position back into a
    // frequency.
    sliderLowkHz = low;
    // The end captions show the band limits, not the slider's 0 and its maximum that SetupSlider
    // wrote.
    bbSliderMin->setText(QString::number(low));
    bbSliderMax->setText(QString::number(high));
    return true;
}

void TSliderPanel::Select(int value)
{
    const TSelectionInfo* info = InfoOf(value);
    if (!info || !Selectable(value))
        return;
    const TPanelSnapshot shown = radio.Snapshot();
    switch (value) {
    // The AF gain starts from its box's text, while the RF gain and speed start from the radio's
    // snapshot.
    case AfGain: SetupSliderFor(ControlRow(TPanelControl::AfGain), Number(boxes[BoxAfGain])); break;
    case RfGain: SetupSliderFor(ControlRow(TPanelControl::RfGain), shown.Level(TPanelLevel::RfGain)); break;
    case Speed: SetupSliderFor(ControlRow(TPanelControl::KeySpeed), shown.Level(TPanelLevel::KeySpeed)); break;
    case Xfil:
        // The width box is refreshed from the radio before its number seeds the slider.
        boxes[BoxBandwidth]->setText(QString::fromStdString(shown.radio.bandwidthText));
        SetupSliderFor(ControlRow(TPanelControl::Bandwidth), Number(boxes[BoxBandwidth]));
        editMode[BoxVfoB] = true;
        break;
    case VfoA:
    case VfoB: SetupVfoSlider(value); break;
    case Rit:
        radio.SetXit(false);
        radio.SetRit(true);
        SetupSliderFor(ControlRow(TPanelControl::RitOffset), Number(boxes[BoxRit]), RitLine());
        radio.SetXit(false);
        radio.SetRit(true);
        break;
    }
    selection = value;
    // All boxes are reset first, so only the selected one is yellow.
    NormalColours();
    Colour(boxes[info->box], Qt::yellow);
    editMode[info->box] = true;
    // Focus goes to the slider, so the arrow keys move the selected value at once.
    tbAdjust->setFocus();
    // Release parses this caption, so the name after the dash must stay a Selections name.
    bnRelease->setText(QString("Release-") + info->name);
}

void TSliderPanel::ApplySliderValue(int position)
{
    const QString text = QString::number(position);
    switch (selection) {
    case Speed:
        radio.SetKeyerSpeedLimited(position);
        boxes[BoxSpeed]->setText(text);
        break;
    case Rit:
        radio.SetRitOffsetHz(position);
        boxes[BoxRit]->setText(text);
        break;
    case AfGain:
        boxes[BoxAfGain]->setText(text);
        radio.SetLevel(TPanelLevel::AfGain, position);
        break;
    case RfGain:
        boxes[BoxRfGain]->setText(text);
        radio.SetLevel(TPanelLevel::RfGain, position);
        break;
    case Xfil:
        boxes[BoxBandwidth]->setText(text);
        // The slider counts hertz and SetBandwidth takes tens of hertz, so 2400 is sent as 240.
        radio.SetBandwidth(position / 10);
        break;
    case VfoA:
    case VfoB: {
        // The position is converted back using the low end stored by SetupVfoSlider and the
        // current step.
        const int32_t frequency = VfoSliderFrequency(sliderLowkHz, position, stepHz);
        boxes[selection == VfoA ? BoxVfoA : BoxVfoB]->setText(Dotted(frequency));
        if (selection == VfoA)
            radio.SetVfoA(frequency);
        else
            radio.SetVfoB(frequency);
        break;
    }
    // With NoSelection, slider moves send nothing.
    default: break;
    }
}

void TSliderPanel::SliderEnd(bool upper)
{
    if (selection == NoSelection)
        return;
    const int end = upper ? tbAdjust->maximum() : tbAdjust->minimum();
    {
        // The move is blocked so that the value is sent exactly once below. valueChanged would not
        // fire when the slider already stood at the end.
        const QSignalBlocker quiet(tbAdjust);
        tbAdjust->setValue(end);
    }
    // Sent even when the slider already stood there.
    ApplySliderValue(end);
}

void TSliderPanel::Release()
{
    const QString caption = bnRelease->text();
    const int dash = caption.indexOf('-');
    // A caption without a dash ("Release" after an earlier release) frees no box.
    if (dash >= 0) {
        const std::string name = caption.mid(dash + 1).toStdString();
        for (const TSelectionInfo& info : Selections)
            if (name == info.name) {
                editMode[info.box] = false;
                Colour(boxes[info.box], NormalColour());
                // Freeing the width selection also frees the VFO B box, which the width selection
                // had marked.
                if (info.id == Xfil)
                    editMode[BoxVfoB] = false;
            }
    }
    bnRelease->setText("Release");
    bbSliderMin->setText("");
    bbSliderMax->setText("");
    // With the selection cleared, later slider moves send nothing.
    selection = NoSelection;
}

void TSliderPanel::SetStep(int hz)
{
    stepHz = hz;
    (hz == 10 ? rb10Hz : hz == 100 ? rb100Hz : rbOneKHz)->setChecked(true);
    for (auto [vfo, box] : {std::pair{VfoA, BoxVfoA}, std::pair{VfoB, BoxVfoB}}) {
        // Only the selected VFO's box stays yellow and editable. The other VFO box goes back to
        // the radio's values.
        editMode[box] = selection == vfo;
        Colour(boxes[box], selection == vfo ? QColor(Qt::yellow) : NormalColour());
    }
    // Only a VFO's slider has steps; another value keeps its own slider.
    if (selection != VfoA && selection != VfoB)
        return;
    tbAdjust->setFocus();
    // The slider is rebuilt for the new step around the radio's current frequency.
    if (SetupVfoSlider(selection))
        for (int box = 0; box < BoxCount; ++box)
            if (box != BoxVfoA && box != BoxVfoB)
                Colour(boxes[box], NormalColour());
}

bool TSliderPanel::Commit(TBox box, bool tellWhy)
{
    QLineEdit* edit = boxes[box];
    // The modified flag is cleared first, so the focus-out that follows an Enter does not commit
    // the same text again.
    edit->setModified(false);
    const std::string text = Trim(edit->text().toStdString());
    const TBoxRule& rule = BoxRules[box];
    if (box == BoxVfoA || box == BoxVfoB) {
        int32_t frequency = 0;
        if (!ReadTypedFrequency(text, frequency)) {
            if (tellWhy)
                platform::ShowMessage(TypedFrequencyRefusal(text));
            // A refused frequency keeps its edit mode, so the typed text stays for the operator to
            // mend.
            return false;
        }
        // The box shows the frequency as the radio will, until the radio reports it.
        if (box == BoxVfoA ? radio.SetVfoA(frequency) : radio.SetVfoB(frequency)) {
            (box == BoxVfoA ? pendingA : pendingB) = frequency;
            edit->setText(Dotted(frequency));
        }
        editMode[box] = false;
        return true;
    }
    // Empty text is refused without a message.
    if (text.empty())
        return false;
    const bool minus = rule.signedValue && text[0] == '-';
    // One leading sign is stripped for signed boxes only: "-50" gives -50 and "+12" gives 12. A
    // gain "-5" fails the digit test.
    const std::string digits = minus || (rule.signedValue && text[0] == '+') ? text.substr(1) : text;
    // At most five digits, so the largest value is 99999 before clamping.
    if (!AllDigits(digits) || digits.size() > 5) {
        if (tellWhy)
            platform::ShowMessage(rule.invalid);
        return false;
    }
    const int value = minus ? -DecimalValue(digits) : DecimalValue(digits);
    // Beyond the radio's range a value goes as the range's end.
    switch (box) {
    // Gains are capped at the control's top. An unsigned box cannot go below 0.
    case BoxAfGain: radio.SetLevel(TPanelLevel::AfGain, std::min(value, ControlRow(TPanelLevel::AfGain).high)); break;
    case BoxRfGain: radio.SetLevel(TPanelLevel::RfGain, std::min(value, ControlRow(TPanelLevel::RfGain).high)); break;
    // The speed goes unclamped to SetKeyerSpeedLimited.
    case BoxSpeed: radio.SetKeyerSpeedLimited(value); break;
    case BoxRit: radio.SetRitOffsetHz(std::clamp(value, -9999, 9999)); break;
    // The K3's box shows hertz, the K2's the radio's own figure; FW takes tens of hertz.
    case BoxBandwidth: radio.SetBandwidth(std::min(k2 ? value : value / 10, 9999)); break;
    default: break;
    }
    editMode[box] = false;
    return true;
}

// BoxCount stands for "not one of the boxes". A null slot never matches a watched object.
TSliderPanel::TBox TSliderPanel::BoxOf(QObject* watched) const
{
    for (int box = 0; box < BoxCount; ++box)
        if (boxes[box] == watched)
            return TBox(box);
    return BoxCount;
}

bool TSliderPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tbAdjust && event->type() == QEvent::FocusOut) {
        // Leaving the slider hands every box back to the radio's values; the selection stays.
        std::fill(std::begin(editMode), std::end(editMode), false);
        NormalColours();
    }
    const TBox box = BoxOf(watched);
    if (box != BoxCount) {
        // Clicking or tabbing into a box marks it as being edited, so refreshes stop overwriting
        // it.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            editMode[box] = true;
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // A committed VFO A entry moves focus on to the RIT box. Commit has already cleared
            // the modified flag, so that focus change sends nothing again.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Commit(box, true) && box == BoxVfoA)
                boxes[BoxRit]->setFocus();
        }
        // Leaving a box sends what was typed there, as Enter does, without a message: a
        // gain, speed, RIT or width that is no number stays in the box for the operator to mend.
        if (event->type() == QEvent::FocusOut && boxes[box]->isModified() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)   // the box's own menu
            Commit(box, false);
    }
    // The base filter lets every event carry on to the box or the slider.
    return QWidget::eventFilter(watched, event);
}

// Gives every box, created or not, the normal background.
void TSliderPanel::NormalColours()
{
    for (QLineEdit* box : boxes)
        Colour(box, NormalColour());
}

void TSliderPanel::ShowPair(QWidget* on, QWidget* off, bool showOn)
{
    // Exactly one half of a pair is visible.
    on->setVisible(showOn);
    off->setVisible(!showOn);
}

void TSliderPanel::TogglePair(TPictureButton* on, TPictureButton* off, TPanelMirror mirror, bool TRadioState::*shown,
                              TPanelKey key, bool hold)
{
    SendKey(key, hold);
    radio.ToggleMirror(mirror);
    // The half shown comes from the radio's state after the toggle, not from guessing the new
    // state.
    ShowPair(on, off, radio.Snapshot().radio.*shown);
}

// Zeroes the RIT offset, turns RIT off and shows the off half.
void TSliderPanel::ClearRit()
{
    SendKey(TPanelKey::Clear);
    radio.ClearRit();
    radio.SetRit(false);
    ShowPair(bbRitOn, bbRitOff, false);
}

// Runs when the lit RIT half is clicked. It turns RIT and XIT off and frees the RIT box without
// changing which half is shown.
void TSliderPanel::RitOff()
{
    NormalColours();
    editMode[BoxRit] = false;
    radio.SetXit(false);
    radio.SetRit(false);
}

void TSliderPanel::RefreshClock(const TPanelSnapshot& shown)
{
    QPalette palette = ebClock->palette();
    QColor colour = NormalColour();
    if (shown.hostOptions.showClock) {
        const platform::TDateTime now = platform::NowUtc();
        if (rbSessionClock->isChecked()) {
            const TSessionTimes session = host.Session();
            const TClockReading reading = SessionCountdown(now, session.start, session.endA, session.endB);
            ShowText(ebClock, QString::fromStdString(reading.text));
            colour = reading.colour == TClockColour::Red      ? QColor(Qt::red)
                     : reading.colour == TClockColour::Yellow ? QColor(Qt::yellow)
                                                              : QPalette().color(QPalette::Button);
        } else {
            ShowText(ebClock, QString::fromStdString(UtcClockText(now)));
        }
    } else if (shown.swrTuneActive) {
        // While a tune runs without the clock, the display's text is shown only if it holds a "-",
        // cut to 10 characters. Otherwise "..." is shown.
        const bool reading = shown.radio.lcdText.find('-') != std::string::npos;
        ShowText(ebClock, reading ? QString::fromStdString(Trim(shown.radio.lcdText)).left(10) : "...");
    }
    // The clock repaints once a second for its text, not again for an unchanged colour.
    if (palette.color(QPalette::Base) != colour) {
        palette.setColor(QPalette::Base, colour);
        ebClock->setPalette(palette);
    }
}

bool TSliderPanel::RefreshVfo(TBox box, int32_t frequency, int32_t& pending)
{
    QLineEdit* edit = boxes[box];
    // A box being edited or holding focus is left alone.
    if (editMode[box] || edit->hasFocus())
        return false;
    // A pending value of -1 means nothing is awaited. With 14060 pending, a report of 7030 is
    // skipped. A report of 14060 clears pending and shows the value.
    if (pending >= 0 && frequency != pending)
        return false;   // the radio has not yet followed the typed entry
    pending = -1;
    ShowText(edit, Dotted(frequency));
    return true;
}

void TSliderPanel::RefreshValue(TBox box, const QString& text)
{
    // Boxes that were never created and boxes in edit mode are left unchanged.
    if (boxes[box] && !editMode[box])
        ShowText(boxes[box], text);
}

void TSliderPanel::RefreshPictures(const TPanelSnapshot& shown)
{
    ShowPair(bbPreOn, bbPreOff, shown.radio.preamp);
    ShowPair(bbAttOn, bbAttOff, shown.radio.attenuator);
    ShowPair(bbNBOn, bbNBOff, shown.radio.noiseBlanker);
    // The three AGC buttons are set so that exactly one is visible: off, fast or slow.
    bbAGC_Off->setVisible(!shown.radio.agcOn);
    bbAGC_Fast->setVisible(shown.radio.agcOn && shown.radio.agcFast);
    bbAGC_Slow->setVisible(shown.radio.agcOn && !shown.radio.agcFast);
}

void TSliderPanel::mousePressEvent(QMouseEvent* event)
{
    // The offset between the cursor and the frame's corner is kept, so the window moves with the
    // point grabbed instead of jumping its corner under the cursor.
    if (event->button() == Qt::LeftButton)
        dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void TSliderPanel::mouseMoveEvent(QMouseEvent* event)
{
    // Without a title bar the operator drags the window by its own surface.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset);
    QWidget::mouseMoveEvent(event);
}

}   // namespace tarnwick
