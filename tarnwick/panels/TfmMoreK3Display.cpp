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

const QColor Gray(0x80, 0x80, 0x80);

QString Text(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

void SetEditText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

} // namespace

QString DottedText(int32_t frequencyHz)
{
    char text[16] = "";
    DottedFrequencyText(frequencyHz, text);
    return QString::fromLatin1(text);
}

void TfmMoreK3::Refresh(const TPanelSnapshot& s)
{
    ShowVfoA(s.displayFrequency);
    ShowSMeter(s);

    ShowControl(pbSplit, s.split);
    ShowControl(imTXBIndicator, s.split);
    ShowControl(imTXAIndicator, !s.split);
    shDeltaFreq->SetColour(s.split ? QColor(Qt::yellow) : Gray);
    if (!s.testMode)
        ShowControl(pbTX, true);
    ShowControl(pbDualPB, s.dualPassband);
    shTX->SetColour(s.transmitting ? QColor(Qt::red) : Gray);
    ShowModes(s.vfoAMode);

    ShowControl(pbAtuDisp, s.atuOn);
    ShowControl(pbNBicon, s.noiseBlanker);
    ShowControl(pbANT2, s.antenna2);
    ShowControl(pbANT1, !s.antenna2);
    ShowControl(pbPRE, s.preamp);
    ShowControl(pbATT, s.attenuator);
    ShowControl(pbXitDisp, s.xitOn);
    ShowControl(pbRitDisp, s.ritOn);
    ShowControl(pbSubDisp, s.subOn);
    ShowControl(pbRXicon, s.rxAntenna);
    ShowControl(imCWT, s.cwtOn);
    ShowControl(pbNRicon, s.noiseReduction);
    ShowControl(imNTCH, s.notch);
    ShowControl(imMANNOTCH, false);

    ShowControl(pbAgcOff, !s.agcOn);
    ShowControl(pbAgcFast, s.agcOn && s.agcFast);
    ShowControl(pbAgcSlow, s.agcOn && !s.agcFast);
    ShowControl(pbQsk, s.qskOn);
    ShowControl(pbVox, s.voxOn);
    ShowRitXit(s);
    ShowLocks(s.lockState);

    if (!s.vfoBText.empty()) {
        pbFreqB->SetText(Text(s.vfoBText));
        ShowControl(pbFreqB, true);
    }
    if (!s.bandwidthText.empty() && s.bandwidthText != "BW-") {
        pbBandWidth->SetText(Text(s.bandwidthText));
        ShowControl(pbBandWidth, true);
    }
    ShowLevels(s);
    // The radio's display is the menu value while the operator works the menu.
    if (!s.displayText.empty())
        SetEditText(ebTopMenu, Text(s.menuValueText));
    shown = s;
}

void TfmMoreK3::ShowVfoA(int32_t frequencyHz)
{
    if (ebFreqA->hasFocus())
        return;
    QString text = DottedText(frequencyHz);
    SetEditText(ebFreqA, text);
    pbFreqA->SetText(text);
    SetEditText(ebFreqAKnob, text);
}

void TfmMoreK3::ShowSMeter(const TPanelSnapshot& s)
{
    for (int i = 0; i < static_cast<int>(bars.size()); ++i)
        ShowControl(bars[i], i < s.sMeter);
    if (s.sMeterText.empty())
        return;
    pbSMValue->SetText(Text(s.sMeterText));
    pbMainSMValue->SetText(Text(s.sMeterText));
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
    ShowControl(pbRev, mode == 6 || mode == 7);
    ShowControl(pbText, false);
}

void TfmMoreK3::ShowRitXit(const TPanelSnapshot& s)
{
    bool on = s.ritOn || s.xitOn;
    ShowControl(ebRit, on);
    if (on && !ebRit->hasFocus())
        SetEditText(ebRit, QString::number(s.ritOffset));
    shRitXitPlus->SetColour(on && s.ritOffset > 0 ? QColor(Qt::yellow) : Gray);
    shRitXitMinus->SetColour(on && s.ritOffset < 0 ? QColor(Qt::yellow) : Gray);
    shRitGreen->SetColour(on && s.ritOffset == 0 ? QColor(0x00, 0xff, 0x00) : Gray);
}

void TfmMoreK3::ShowLocks(uint8_t lockState)
{
    ShowControl(imLockVfoA, lockState == 1 || lockState == 3);
    ShowControl(imLockVfoB, lockState == 2 || lockState == 3);
}

void TfmMoreK3::ShowLevels(const TPanelSnapshot& s)
{
    for (int i = 0; i < PanelLevelCount; ++i) {
        auto level = static_cast<TPanelLevel>(i);
        bool sub = level == TPanelLevel::SubAfGain || level == TPanelLevel::SubRfGain;
        // A radio without the sub receiver has no sub gains to show.
        if (!s.LevelShown(level) || (sub && !s.hasSubReceiver))
            continue;
        SetEditText(levelBoxes[i], QString::number(s.levels[i]));
    }
}

} // namespace tarnwick
