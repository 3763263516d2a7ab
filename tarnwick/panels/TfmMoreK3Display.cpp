// The K3 front panel's displays, painted from a snapshot of the radio. Each control is
// touched only when what it shows changed, so a refresh after an unchanged reply paints
// nothing.
#include <QLabel>
#include <QLineEdit>

#include "BandHelpers.h"
#include "KnobEdit.h"
#include "PaintBox.h"
#include "TfmMoreK3.h"

namespace tarnwick {

namespace {

// Colour of an unlit LED.
const QColor Gray(0x80, 0x80, 0x80);

// Each byte of text becomes one Latin-1 character; the length comes from size(), not from a
// terminator.
QString Text(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

// Writes only when the text differs, because setText clears the selection, the undo history and
// the modified flag that ShowVfoA checks.
void SetEditText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

}   // namespace

// Shared with the keys code, which declares it; the frequency is formatted into a 16-byte buffer
// by DottedFrequencyText.
QString DottedText(int32_t frequencyHz)
{
    char text[16] = "";
    DottedFrequencyText(frequencyHz, text);
    return QString::fromLatin1(text);
}

// Stores s in shown only after painting, for the key handlers that read it.
void TfmMoreK3::Refresh(const TPanelSnapshot& s)
{
    ShowVfoA(s.radio.vfoAFrequency);
    ShowSMeter(s);

    ShowControl(pbSplit, s.radio.split);
    ShowControl(imTXBIndicator, s.radio.split);
    ShowControl(imTXAIndicator, !s.radio.split);
    shDeltaFreq->SetColour(s.radio.split ? QColor(Qt::yellow) : Gray);
    // pbTX is only ever shown here, never hidden; in test mode it keeps whatever state it had.
    if (!s.radio.testMode)
        ShowControl(pbTX, true);
    ShowControl(pbDualPB, s.radio.dualPassband);
    shTX->SetColour(s.radio.transmitting ? QColor(Qt::red) : Gray);
    ShowModes(s.radio.modeIndex);

    ShowControl(pbAtuDisp, s.radio.atuOn);
    ShowControl(pbNBicon, s.radio.noiseBlanker);
    ShowControl(pbANT2, s.radio.antenna2);
    ShowControl(pbANT1, !s.radio.antenna2);
    ShowControl(pbPRE, s.radio.preamp);
    ShowControl(pbATT, s.radio.attenuator);
    ShowControl(pbXitDisp, s.radio.xitOn);
    ShowControl(pbRitDisp, s.radio.ritOn);
    ShowControl(pbSubDisp, s.radio.subOn);
    ShowControl(pbRXicon, s.radio.rxAntenna);
    ShowControl(imCWT, s.radio.cwtOn);
    ShowControl(pbNRicon, s.radio.noiseReduction);
    ShowControl(imNTCH, s.radio.notch);
    ShowControl(imMANNOTCH, false);

    // Exactly one AGC icon is lit: OFF when AGC is off, otherwise FAST or SLOW.
    ShowControl(pbAgcOff, !s.radio.agcOn);
    ShowControl(pbAgcFast, s.radio.agcOn && s.radio.agcFast);
    ShowControl(pbAgcSlow, s.radio.agcOn && !s.radio.agcFast);
    ShowControl(pbQsk, s.radio.qskOn);
    ShowControl(pbVox, s.radio.voxOn);
    ShowRitXit(s);
    ShowLocks(s.radio.lockState);

    // An empty VFO B or bandwidth text, or a bandwidth of "BW-", keeps the previous text and
    // visibility.
    if (!s.radio.vfoBText.empty()) {
        pbFreqB->SetText(Text(s.radio.vfoBText));
        ShowControl(pbFreqB, true);
    }
    if (!s.bandwidthText.empty() && s.bandwidthText != "BW-") {
        pbBandWidth->SetText(Text(s.bandwidthText));
        ShowControl(pbBandWidth, true);
    }
    ShowLevels(s);
    // The radio's display is the menu value while the operator works the menu.
    if (!s.radio.lcdText.empty())
        SetEditText(ebTopMenu, Text(s.menuValueText));
    shown = s;
}

void TfmMoreK3::ShowVfoA(int32_t frequencyHz)
{
    // While the entry box has the focus nothing is rewritten, including the painted pbFreqA.
    if (ebFreqA->hasFocus())
        return;
    QString text = DottedText(frequencyHz);
    SetEditText(ebFreqA, text);
    pbFreqA->SetText(text);
    // A frequency being typed into the knob box stays there until Enter.
    if (!(ebFreqAKnob->hasFocus() && ebFreqAKnob->isModified()))
        SetEditText(ebFreqAKnob, text);
}

void TfmMoreK3::ShowSMeter(const TPanelSnapshot& s)
{
    // Example: a reading of 3 lights bars 0 to 2 and hides the rest; a reading of 0 or less lights
    // none.
    for (int i = 0; i < static_cast<int>(bars.size()); ++i)
        ShowControl(bars[i], i < s.radio.sMeter);
    // Without reading text, both value labels keep their last text.
    if (s.radio.sMeterText.empty())
        return;
    pbSMValue->SetText(Text(s.radio.sMeterText));
    pbMainSMValue->SetText(Text(s.radio.sMeterText));
    ShowControl(pbSMValue, true);
    ShowControl(pbMainSMValue, true);
}

void TfmMoreK3::ShowModes(int mode)
{
    // FM, AM, DATA, CW, LSB, USB, CW reverse, DATA reverse.
    ShowControl(pbFM, mode == 0);
    ShowControl(pbAM, mode == 1);
    ShowControl(pbData, mode == 2 || mode == 7);
    ShowControl(pbCW, mode == 3 || mode == 6);
    ShowControl(pbLsb, mode == 4);
    ShowControl(pbUsb, mode == 5);
    // Reverse modes light two icons: 6 lights CW and REV, and 7 lights DATA and REV; a value
    // outside 0 to 7 lights none.
    ShowControl(pbRev, mode == 6 || mode == 7);
    ShowControl(pbText, false);
}

void TfmMoreK3::ShowRitXit(const TPanelSnapshot& s)
{
    bool on = s.radio.ritOn || s.radio.xitOn;
    ShowControl(ebRit, on);
    // ebRit text is left as it is while it has the focus, so a value being typed survives.
    if (on && !ebRit->hasFocus())
        SetEditText(ebRit, QString::number(s.radio.ritOffset));
    // The three LEDs stay gray unless RIT or XIT is on; then exactly one lights: plus for a
    // positive offset, minus for a negative one, green for zero.
    shRitXitPlus->SetColour(on && s.radio.ritOffset > 0 ? QColor(Qt::yellow) : Gray);
    shRitXitMinus->SetColour(on && s.radio.ritOffset < 0 ? QColor(Qt::yellow) : Gray);
    shRitGreen->SetColour(on && s.radio.ritOffset == 0 ? QColor(0x00, 0xff, 0x00) : Gray);
}

void TfmMoreK3::ShowLocks(uint8_t lockState)
{
    // lockState 1 locks VFO A, 2 locks VFO B and 3 locks both; any other value shows no lock.
    ShowControl(imLockVfoA, lockState == 1 || lockState == 3);
    ShowControl(imLockVfoB, lockState == 2 || lockState == 3);
}

void TfmMoreK3::ShowLevels(const TPanelSnapshot& s)
{
    // Skipped levels keep whatever their boxes last showed.
    for (int i = 0; i < PanelLevelCount; ++i) {
        auto level = static_cast<TPanelLevel>(i);
        bool sub = level == TPanelLevel::SubAfGain || level == TPanelLevel::SubRfGain;
        // A radio without the sub receiver has no sub gains to show.
        if (!s.LevelShown(level) || (sub && !s.radio.hasSubReceiver))
            continue;
        SetEditText(levelBoxes[i], QString::number(s.levels[i]));
    }
}

}   // namespace tarnwick
