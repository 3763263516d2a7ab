// The commands the driver gives the radio: texts and the pause after each. The radio's
// picture changes only when the radio reports the new value.
#include <algorithm>
#include <cstring>

#include <velmora/Thread.h>

#include "BandHelpers.h"
#include "DecimalText.h"
#include "ElecraftRadio.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

// SetVfoA and SetVfoB refuse any frequency below zero or above this and send nothing. For example,
// 54000001 returns false.
constexpr int32_t HighestFrequencyHz = 54000000;
// This is the pause after level commands (AF and RF gain, keyer speed, power, mic gain). It is
// shorter than the 100 ms given to frequency, mode and switch commands.
constexpr int GainSettleMs = 25;
// A read-back after a level set: a poll cycle's worth of waiting at most.
constexpr int ReadBackMs = 200;

// A small command text assembled on the stack: mnemonic, fixed-width numbers, ";".
class TCommandText {
public:
    // Characters past Capacity are dropped without notice. A command can therefore never overrun
    // the 48-byte buffer, but an overlong one loses its tail, including the closing ";".
    TCommandText& Text(std::string_view text)
    {
        for (char c : text)
            if (length < Capacity)
                buffer[length++] = c;
        return *this;
    }
    // Decimal with leading zeros; a value too wide keeps its lowest digits, a negative one reads 0.
    TCommandText& Digits(int64_t value, int width)
    {
        if (value < 0)
            value = 0;
        // Digits are written from the right end of the field. For example, 14025000 with width 11
        // leaves "00014025000", and a ninth digit past width 8 would be lost.
        for (int i = width - 1; i >= 0; --i) {
            if (length + i < Capacity)
                buffer[length + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        // The length always advances by the full width, even past positions that were skipped, but
        // it is capped at Capacity.
        length = length + width < Capacity ? length + width : Capacity;
        return *this;
    }
    // The view points into this object's buffer. Building the command and passing View() to Send
    // in one statement keeps the temporary alive for the call.
    std::string_view View() const { return std::string_view(buffer, static_cast<size_t>(length)); }

private:
    static constexpr int Capacity = 48;
    char buffer[Capacity];
    int length = 0;
};

struct TPageStep {
    const char* text;
    int32_t hz;
};
// PageTarget compares these texts with settings.pageStep using SameText. A step text that matches
// none of them and is not NextBandStep leaves the frequency unchanged.
constexpr TPageStep PageSteps[] = {
    {"3 KHz", 3000}, {"5 KHz", 5000}, {"10 KHz", 10000}, {"15 KHz", 15000}, {"20 KHz", 20000},
};
constexpr const char* NextBandStep = "Next Band";

}   // namespace

// The state is copied before FA goes out, so the band comparison uses the old VFO A frequency. A
// mode change is only recorded in pendingMode here, not sent. For example, 7100000 in LSB moving
// to 14200000 changes band, so pendingMode becomes USB.
bool TElecraftRadio::SetVfoA(int32_t frequencyHz)
{
    if (frequencyHz < 0 || frequencyHz > HighestFrequencyHz)
        return false;
    const TRadioState before = State();
    const int oldMode = before.modeIndex;
    const bool bandChanged = BandOfFrequency(before.vfoAFrequency) != BandOfFrequency(frequencyHz);
    SetVfoADirect(frequencyHz);
    QueryNoWait(TQuery::ReadVfoA);
    if (bandChanged && Options().maintainMode) {
        // Sideband follows the band: lower below 20 m, upper from 20 m up.
        int mode = oldMode;
        // Only LSB and USB are switched. Other modes are kept as they were. Exactly 14000000
        // counts as upper sideband.
        if (mode == ModeLSB || mode == ModeUSB)
            mode = frequencyHz < 14000000 ? ModeLSB : ModeUSB;
        pendingMode = mode;
        modeChangePending = true;
    }
    return true;
}

// Unlike SetVfoA, this checks no band, records no mode change and asks for no read-back.
bool TElecraftRadio::SetVfoB(int32_t frequencyHz)
{
    if (frequencyHz < 0 || frequencyHz > HighestFrequencyHz)
        return false;
    SetVfoBDirect(frequencyHz);
    return true;
}

void TElecraftRadio::SetVfoADirect(int32_t frequencyHz)
{
    // For example, 7040000 Hz is sent as "FA00007040000;".
    Send(TCommandText().Text("FA").Digits(frequencyHz, 11).Text(";").View(), 100);
}

void TElecraftRadio::SetVfoBDirect(int32_t frequencyHz)
{
    Send(TCommandText().Text("FB").Digits(frequencyHz, 11).Text(";").View(), 100);
}

void TElecraftRadio::SetMode(int modeIndex)
{
    if (modeIndex < 0 || modeIndex >= ModeCount)
        return;
    SetModeDigit(ModeTable[modeIndex].digit);
}

// After MD goes out, "MD;" is asked so that the stored mode comes from the radio's own report.
void TElecraftRadio::SetModeDigit(char digit)
{
    Send(TCommandText().Text("MD").Text(std::string_view(&digit, 1)).Text(";").View(), 100);
    Query(TQuery::ReadMode);
}

void TElecraftRadio::SetAntenna(char antenna)
{
    Send(TCommandText().Text("AN").Text(std::string_view(&antenna, 1)).Text(";").View(), 100);
    Query(TQuery::ReadMode);
}

void TElecraftRadio::SetK3Mode(int mode)
{
    Send(TCommandText().Text("K3").Digits(mode, 1).Text(";").View(), 100);
    Query(TQuery::ReadK3Mode);
}

void TElecraftRadio::SetK2Mode(int mode)
{
    Send(TCommandText().Text("K2").Digits(mode, 1).Text(";").View(), 100);
}

void TElecraftRadio::SetRit(bool on)
{
    Send(on ? "RT1;" : "RT0;", 100);
}

void TElecraftRadio::SetXit(bool on)
{
    Send(on ? "XT1;" : "XT0;", 100);
}

void TElecraftRadio::SetTransmit(bool on)
{
    Send(on ? "TX;" : "RX;", 100);
    QueryNoWait(TQuery::ReadTransmitState);
}

void TElecraftRadio::SetSplit(bool on)
{
    Send(on ? "FT1;" : "FT0;", 100);
    QueryNoWait(TQuery::ReadInfo);
}

void TElecraftRadio::SetDataMode(TDataMode dataMode)
{
    // Values outside DataA through PskD are ignored. Each valid value fits the single digit of
    // "DT".
    if (dataMode < DataA || dataMode > PskD)
        return;
    Send(TCommandText().Text("DT").Digits(dataMode, 1).Text(";").View(), 100);
    QueryNoWait(TQuery::ReadDataMode);
}

void TElecraftRadio::ClearRit()
{
    // Unlike most commands here, the stored offset is zeroed at once rather than waiting for the
    // radio's report.
    SendCommand("RC;");
    ChangeState([](TRadioState& state) { state.ritOffset = 0; });
}

void TElecraftRadio::RitUp(int waitMs)
{
    Send("RU;", waitMs);
}

void TElecraftRadio::RitDown(int waitMs)
{
    Send("RD;", waitMs);
}

// The sign comes only from minus, and the digits come from the magnitude of value. For example,
// minus with 150 gives "RO-0150;", and not minus with -150 gives "RO+0150;".
void TElecraftRadio::SetRitOffset(bool minus, int value)
{
    SendCommand(
        TCommandText().Text(minus ? "RO-" : "RO+").Digits(value < 0 ? -int64_t(value) : value, 4).Text(";").View());
}

void TElecraftRadio::SetAfGain(int value)
{
    Send(TCommandText().Text("AG").Digits(value, 3).Text(";").View(), GainSettleMs);
}

void TElecraftRadio::SetSubAfGain(double value)
{
    // The cast truncates toward zero, so 42.9 is sent as "AG$042;".
    Send(TCommandText().Text("AG$").Digits(static_cast<int64_t>(value), 3).Text(";").View(), GainSettleMs);
}

void TElecraftRadio::SetRfGain(int value)
{
    Send(TCommandText().Text("RG").Digits(value, 3).Text(";").View(), GainSettleMs);
}

void TElecraftRadio::SetSubRfGain(double value)
{
    Send(TCommandText().Text("RG$").Digits(static_cast<int64_t>(value), 3).Text(";").View(), GainSettleMs);
}

void TElecraftRadio::SetBandwidth(int value)
{
    SendCommand(TCommandText().Text("FW").Digits(value, 4).Text(";").View());
}

void TElecraftRadio::SetKeyerSpeed(int value)
{
    Send(TCommandText().Text("KS").Digits(value, 3).Text(";").View(), GainSettleMs);
}

// The speed is clamped to the KeySpeed control row's low and high bounds, then sent as two digits
// after "KS0". For example, 35 gives "KS035;".
void TElecraftRadio::SetKeyerSpeedLimited(int value)
{
    const TPanelControlRow& row = ControlRow(TPanelControl::KeySpeed);
    const int speed = std::clamp(value, row.low, row.high);
    Send(TCommandText().Text("KS0").Digits(speed, 2).Text(";").View(), 100);
}

void TElecraftRadio::SetPower(int value)
{
    Send(TCommandText().Text("PC").Digits(value, 3).Text(";").View(), GainSettleMs);
}

void TElecraftRadio::SetMicGain(int value)
{
    Send(TCommandText().Text("MG").Digits(value, 3).Text(";").View(), GainSettleMs);
}

void TElecraftRadio::SetMenu(std::string_view threeCharacters)
{
    // At most three characters are kept. For example, "255" gives "MN255;", the same text that
    // ends the start-up sequence.
    SendCommand(TCommandText().Text("MN").Text(threeCharacters.substr(0, 3)).Text(";").View());
}

void TElecraftRadio::PowerOff()
{
    SendCommand("PS0;");
}

void TElecraftRadio::SendSwitch(bool hold, std::string_view code)
{
    // hold selects "SWH", otherwise "SWT", and the code is cut to two characters.
    SendCommand(TCommandText().Text(hold ? "SWH" : "SWT").Text(code.substr(0, 2)).Text(";").View());
}

void TElecraftRadio::Press(TSwitch switchId)
{
    SendSwitch(SwitchSpec(switchId).hold, SwitchSpec(switchId).code);
}

void TElecraftRadio::SendK2Switch(std::string_view code)
{
    SendCommand(TCommandText().Text("SW").Text(code.substr(0, 2)).Text(";").View());
}

// The K2 mode 2 and K3 mode 1 commands bracket the GT commands. The branch taken depends on
// agcFast and agcOn in a single state snapshot taken after the K2 command.
void TElecraftRadio::CycleAgc()
{
    SetK2Mode(2);
    const TRadioState state = State();
    if (state.agcFast) {
        Send("GT004;", 100);
        if (state.agcOn)
            Press(TSwitch::AgcOff);
    } else if (state.agcOn) {
        SendCommand("GT0021;");
    } else {
        Send("GT0041;", 100);
    }
    SetK3Mode(1);
}

// For example, a mainAfGain of 255 stepped up gives 256, which is sent as 255.
void TElecraftRadio::ChangeAfGainByOne(bool up)
{
    // The radio's AF gain runs from 0 to 255; stepping past either end changes nothing.
    int value = State().mainAfGain + (up ? 1 : -1);
    SetAfGain(value < 0 ? 0 : value > 255 ? 255 : value);
    // A key held down steps on from what the radio took, not from the last poll's reading.
    ReadBack(TQuery::ReadAfGain);
}

void TElecraftRadio::ReadBack(TQuery query)
{
    // The predicate accepts every state, so no particular value is awaited. ReadBackMs bounds the
    // wait.
    Ask(query, ReadBackMs, [](const TRadioState&) { return true; });
}

int32_t TElecraftRadio::PageTarget(bool up) const
{
    // pageStep is copied under settingsLock, so the text comparisons below run without holding the
    // lock. For example, "5 KHz" going up from 7000000 returns 7005000. "Next Band" returns the
    // next band's lower edge plus the current offset within the band.
    char step[sizeof settings.pageStep];
    {
        std::lock_guard<std::mutex> guard(settingsLock);
        std::memcpy(step, settings.pageStep, sizeof step);
    }
    int32_t frequency = State().vfoAFrequency;
    for (const TPageStep& page : PageSteps)
        if (SameText(step, page.text))
            return up ? frequency + page.hz : frequency - page.hz;
    if (SameText(step, NextBandStep))
        return BandLowerEdge(NextBand(BandOfFrequency(frequency), up)) + OffsetInBand(frequency);
    return frequency;
}

void TElecraftRadio::RecallQuickMemory(const std::string& id)
{
    TQuickMemory memory;
    // An unknown id returns before anything is sent.
    if (!lists.FindQuickMemory(id, memory))
        return;
    // VFO B goes first, then VFO A, with 500 ms after each, before the mode and antenna commands.
    // An antenna value of 1 selects '1', and any other value selects '2'.
    SetVfoBDirect(KhzToHz(memory.vfoBkHz));
    platform::SleepMs(500);
    SetVfoADirect(KhzToHz(memory.vfoAkHz));
    platform::SleepMs(500);
    SetModeDigit(QuickMemoryModeDigit(memory.modeName));
    SetAntenna(memory.antenna == 1 ? '1' : '2');
}

}   // namespace tarnwick
