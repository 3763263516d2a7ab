// What each reply of the radio changes in the driver's picture of it.
#include <cstring>

#include "BandHelpers.h"
#include "DecimalText.h"
#include "DriverWindows.h"
#include "ElecraftRadio.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool Bit(char byte, int bit)
{
    // The cast stops a byte with its top bit set from sign-extending; for example, bit 6 of 0x40
    // reads 1.
    return (static_cast<unsigned char>(byte) >> bit) & 1;
}

char UpperLetter(char c)
{
    // Only ASCII a to z are raised; any other byte is returned unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "S1" to "S9", then "S9+5" ... "S9+60"; anything else reads "S0".
void SMeterText(int value, char* text)
{
    // Above 9, each step adds 5 dB: a value of 10 gives "S9+5", 12 gives (12 - 9) * 5 = 15 and so
    // "S9+15", and 21 gives "S9+60"; the text needs 6 bytes.
    if (value >= 1 && value <= 9) {
        text[0] = 'S';
        text[1] = static_cast<char>('0' + value);
        text[2] = '\0';
    } else if (value >= 10 && value <= 21) {
        int over = (value - 9) * 5;
        std::memcpy(text, "S9+", 3);
        if (over >= 10) {
            text[3] = static_cast<char>('0' + over / 10);
            text[4] = static_cast<char>('0' + over % 10);
            text[5] = '\0';
        } else {
            text[3] = static_cast<char>('0' + over);
            text[4] = '\0';
        }
    } else {
        std::memcpy(text, "S0", 3);
    }
}

// The reply's characters from..from+count-1, stopping at its ';'.
std::string Field(const char* reply, int from, int count)
{
    std::string field;
    // Copying stops at count characters, at the end of the parser's buffer, or at ';', whichever
    // comes first.
    for (int i = 0; i < count && from + i < TReplyParser::Capacity && reply[from + i] != ';'; ++i)
        field += reply[from + i];
    return field;
}

}   // namespace

bool TElecraftRadio::TReply::LettersAre(std::string_view mnemonic) const
{
    // Only the first two characters are compared, and the reply's letters are raised to upper
    // case, so the mnemonic must be given in upper case.
    return UpperLetter(text[0]) == mnemonic[0] && UpperLetter(text[1]) == mnemonic[1];
}

bool TElecraftRadio::TReply::AllDigits(int from, int count) const
{
    // A count of 0 checks nothing and gives true.
    for (int i = from; i < from + count; ++i)
        if (!IsDigit(At(i)))
            return false;
    return true;
}

int TElecraftRadio::TReply::Number(int from, int count) const
{
    // A single non-digit in the range makes the whole number 0; for example, "AG1a5;" reads 0
    // rather than 1.
    if (!AllDigits(from, count))
        return 0;
    int value = 0;
    for (int i = from; i < from + count; ++i)
        value = value * 10 + (At(i) - '0');
    return value;
}

void TElecraftRadio::ProcessReply(int kind, const TReply& reply)
{
    // The time is stamped for every reply, even one that turns out unused.
    lastReplyMs = SteadyClockMs();
    // While a mode change is pending it is sent again on each reply, until a mode reply shows the
    // radio in that mode.
    if (modeChangePending)
        SetMode(pendingMode);
    const TReplyKind& replyKind = ReplyKinds[kind];
    // The kind's counter and the state change happen in the same ChangeState call, and
    // ApplyReply's result says whether the reply was used.
    bool used = ChangeState([&](TRadioState& state) {
        ++repliesOfKind[kind];
        return ApplyReply(replyKind, reply, model, state);
    });
    // Waiters are woken whether or not the reply was used.
    replyHeard.notify_all();
    if (used) {
        // Follow-ups that act on the radio run outside ChangeState, after the state holds the
        // reply.
        FollowReply(replyKind, reply);
        // Polling repeats the same answers every cycle: the host hears only of a change.
        if (replyKind.signalsHost) {
            const TEventHandle radioEvent = Events().radio;
            // An event handle of 0 is never signalled.
            if (radioEvent != 0 && HostReadingsChanged())
                SignalEvent(radioEvent);
        }
    }
}

bool TElecraftRadio::HostReadingsChanged()
{
    // signalledReadings is updated only on a difference, so a repeated FA reply with the same
    // frequency returns false the second time.
    return ChangeState([this](const TRadioState& state) {
        const THostReadings now = HostReadings(state);
        if (signalledReadings == now)
            return false;
        signalledReadings = now;
        return true;
    });
}

void TElecraftRadio::FollowReply(const TReplyKind& kind, const TReply& reply)
{
    // Only these four handlers have a follow-up; every other kind ends with the state change.
    switch (kind.handler) {
    case THandler::Antenna: ApplyPreferredPower(); break;
    case THandler::Display: WatchSwrTune(); break;
    case THandler::Mode: FollowModeReply(); break;
    case THandler::TransmitBuffer: HandleTransmitBuffer(reply.At(2)); break;
    default: break;
    }
}

bool TElecraftRadio::ApplyReply(const TReplyKind& kind, const TReply& reply, int model, TRadioState& state)
{
    // Table-driven fill: for example, KS reads columns 2 to 4, so "KS025;" stores 25.
    if (kind.number)
        (state.*kind.number) = static_cast<int16_t>(reply.Number(kind.from, kind.count));
    // The flag is on only when the column reads '1'; any other character turns it off.
    if (kind.flag)
        (state.*kind.flag) = reply.At(kind.from) == '1';
    switch (kind.handler) {
    case THandler::None: break;
    case THandler::SubAfGain: {
        int raw = reply.Number(3, 3);
        state.subAfGain = static_cast<int16_t>(raw);
        // The percent rounds up: raw 128 gives (12800 + 254) / 255 = 51, and raw 1 gives 1; 51 %
        // sent through SubGain becomes 130, which reads back as 51.
        state.subAfGainPercent = (raw * 100 + 254) / 255;
        break;
    }
    case THandler::AutoInfo:
        // Only the digits 0 to 3 are taken; any other character leaves the mode unchanged.
        if (reply.At(2) >= '0' && reply.At(2) <= '3')
            state.autoInfoMode = static_cast<uint8_t>(reply.At(2) - '0');
        break;
    case THandler::Antenna:
        // '1' selects antenna 1 and '2' selects antenna 2; any other character leaves the flag
        // unchanged.
        if (reply.At(2) == '1')
            state.antenna2 = false;
        else if (reply.At(2) == '2')
            state.antenna2 = true;
        break;
    case THandler::VfoBText:
        if (reply.LettersAre("DB")) {
            // Up to 9 characters of VFO B's display are kept, stopping at ';'.
            state.vfoBText = Field(reply.text, 2, 9);
            state.menuMode =
                state.vfoBText.find("MAIN") != std::string::npos || state.vfoBText.find("CONFIG") != std::string::npos;
        }
        break;
    case THandler::Display:
        if (reply.LettersAre("DS"))
            HandleDisplay(reply, state);
        break;
    // A bad frequency makes the whole reply unused, so no follow-up runs and the host is not told.
    case THandler::VfoA: return HandleFrequency(reply, true, state);
    case THandler::VfoB: return HandleFrequency(reply, false, state);
    case THandler::TransmitVfo:
        // Split is on exactly when the radio transmits on VFO B; a character other than 0 or 1
        // changes neither.
        if (reply.At(2) == '0' || reply.At(2) == '1') {
            state.txOnVfoB = reply.At(2) == '1';
            state.split = state.txOnVfoB;
        }
        break;
    case THandler::Bandwidth:
        if (reply.LettersAre("FW")) {
            // The four reply characters get a '0' appended: "FW0270;" gives "02700", which stores
            // the text "2700" and bandwidthHz 2700.
            char text[6];
            std::memcpy(text, reply.text + 2, 4);
            text[4] = '0';
            text[5] = '\0';
            char width[9];
            if (IsAllDigits(text))
                StripLeadingZeros(text, width, 8);
            else
                CopyText(width, text, 8);
            state.bandwidthText = width;
            state.bandwidthHz = IsAllDigits(text) ? DecimalValue(text) : 0;
        }
        break;
    case THandler::Agc:
        if (reply.LettersAre("GT")) {
            // AGC counts as on unless column 5 reads '0'.
            state.agcOn = reply.At(5) != '0';
            // "GT002" sets fast and "GT004" sets slow; any other speed leaves agcFast unchanged.
            if (reply.At(2) == '0' && reply.At(3) == '0' && reply.At(4) == '2')
                state.agcFast = true;
            else if (reply.At(2) == '0' && reply.At(3) == '0' && reply.At(4) == '4')
                state.agcFast = false;
        }
        break;
    case THandler::Icons:
        // With bit 6 of the first byte set the radio is in BSET and the other flags mean nothing.
        if (reply.LettersAre("IC") && !Bit(reply.At(2), 6)) {
            state.testMode = Bit(reply.At(2), 5);
            state.dualPassband = Bit(reply.At(4), 5);
            state.qskOn = Bit(reply.At(4), 6);
            state.voxOn = Bit(reply.At(4), 4);
        }
        break;
    case THandler::Info:
        // An IF reply with any non-digit in its frequency columns is rejected whole, and the reply
        // counts as unused.
        if (!reply.AllDigits(2, 11))
            return false;
        HandleInfo(reply, state);
        break;
    // Any character other than '0' means extended mode.
    case THandler::K3Mode: state.k3ExtendedMode = reply.At(2) != '0'; break;
    case THandler::Lock: HandleLock(reply, model, state); break;
    case THandler::Mode: HandleMode(reply, state); break;
    case THandler::SubMode:
        // The mode is taken only after the options reply has reported a sub receiver, and only
        // from the "MD$" form of the reply.
        if (state.hasSubReceiver && reply.LettersAre("MD") && reply.At(2) == '$') {
            int index = ModeIndexOfDigit(reply.At(3));
            if (index >= 0)
                state.subMode = index;
        }
        break;
    case THandler::Options:
        // The text is kept from the reply's first letter, for up to 21 characters; an 'S' anywhere
        // in it marks a sub receiver.
        state.optionsText = Field(reply.text, 0, 21);
        state.hasSubReceiver = state.optionsText.find('S') != std::string::npos;
        break;
    case THandler::Attenuator:
        // A K3 answers "RA00;" or "RA01;", older firmware one digit.
        state.attenuator = reply.At(2) == '1' || (reply.At(2) == '0' && reply.At(3) >= '1' && reply.At(3) <= '9');
        break;
    case THandler::SubRfGain: {
        int raw = reply.Number(3, 3);
        state.subRfGain = static_cast<int16_t>(raw);
        state.subRfGainPercent = raw * 100 / 255;
        break;
    }
    case THandler::Firmware: {
        std::string* revision = nullptr;
        // The letter after RV picks the module; an unknown letter stores nothing.
        switch (reply.At(2)) {
        case 'M': revision = &state.mcuRev; break;
        case 'D': revision = &state.dspRev; break;
        case 'A': revision = &state.auxDspRev; break;
        case 'R': revision = &state.dvrRev; break;
        case 'F': revision = &state.frontPanelRev; break;
        default: break;
        }
        if (revision)
            *revision = Field(reply.text, 3, 5);
        break;
    }
    case THandler::SMeter: {
        // Four digits are read; any non-digit gives 0, which shows as "S0".
        int value = reply.Number(2, 4);
        state.sMeter = static_cast<int16_t>(value);
        char text[6];
        SMeterText(value, text);
        state.sMeterText = text;
        break;
    }
    // This reply changes no state; FollowReply passes its third character on.
    case THandler::TransmitBuffer: break;
    case THandler::DataMode:
        // The digit is the enum's value, so it is cast directly; any other character is ignored.
        if (reply.At(2) >= '0' && reply.At(2) <= '3')
            state.dataMode = static_cast<TDataMode>(reply.At(2) - '0');
        break;
    }
    // Every other handler counts its reply as used, even when its checks stored nothing.
    return true;
}

bool TElecraftRadio::HandleFrequency(const TReply& reply, bool vfoA, TRadioState& state)
{
    // A frequency with anything but digits in it would be a meaningless number.
    if (!reply.AllDigits(2, 11))
        return false;
    // Eleven digits can reach 99,999,999,999, so the sum is built in 64 bits, and any value above
    // INT32_MAX is rejected.
    int64_t value = 0;
    for (int i = 2; i < 13; ++i)
        value = value * 10 + (reply.At(i) - '0');
    if (value > INT32_MAX)
        return false;
    (vfoA ? state.vfoAFrequency : state.vfoBFrequency) = static_cast<int32_t>(value);
    return true;
}

void TElecraftRadio::HandleInfo(const TReply& reply, TRadioState& state)
{
    // The caller has already checked columns 2 to 12; a frequency too large for 32 bits leaves VFO
    // A unchanged, while the rest of the reply still applies.
    int64_t frequency = 0;
    for (int i = 2; i < 13; ++i)
        frequency = frequency * 10 + (reply.At(i) - '0');
    if (frequency <= INT32_MAX)
        state.vfoAFrequency = static_cast<int32_t>(frequency);
    // The sign is in column 18 and four digits follow it: "-0150" gives -150, and the same value
    // is stored for both RIT and XIT.
    int offset = reply.Number(19, 4);
    if (reply.At(18) == '-')
        offset = -offset;
    state.ritOffset = offset;
    state.xitOffset = offset;
    // Only '0' or '1' change the flags; any other character leaves them as they were.
    if (reply.At(23) == '0' || reply.At(23) == '1')
        state.ritOn = reply.At(23) == '1';
    if (reply.At(24) == '0' || reply.At(24) == '1')
        state.xitOn = reply.At(24) == '1';
    // Split is on only when column 32 reads '1'.
    state.split = reply.At(32) == '1';
}

void TElecraftRadio::HandleDisplay(const TReply& reply, TRadioState& state)
{
    char text[17];
    int length = 0;
    // Each of the 8 display bytes decodes to at most two characters, and the length stops at 16,
    // so text[16] is left for the terminator.
    for (int i = 2; i <= 9; ++i) {
        char piece[3];
        DecodeDisplayCharacter(static_cast<unsigned char>(reply.At(i)), piece);
        for (int j = 0; piece[j] && length < 16; ++j)
            text[length++] = piece[j];
    }
    text[length] = '\0';
    state.lcdText.assign(text, static_cast<size_t>(length));
    // Column 10 carries the icon bits and column 11 the next group of bits; each flag is read from
    // its own bit.
    char icons = reply.At(10);
    state.noiseBlanker = Bit(icons, 6);
    state.antenna2 = Bit(icons, 5);
    state.preamp = Bit(icons, 4);
    state.attenuator = Bit(icons, 3);
    state.ritOn = Bit(icons, 1);
    state.xitOn = Bit(icons, 0);
    char flash = reply.At(11);
    state.subOn = Bit(flash, 6);
    state.rxAntenna = Bit(flash, 5);
    state.atuOn = Bit(flash, 4);
    state.cwtOn = Bit(flash, 3);
    state.noiseReduction = Bit(flash, 2);
    state.notch = Bit(flash, 1);
    state.manualNotch = Bit(flash, 0);
}

void TElecraftRadio::HandleMode(const TReply& reply, TRadioState& state)
{
    // A digit that names no mode, such as 8, leaves the mode unchanged.
    int index = ModeIndexOfDigit(reply.At(2));
    if (index >= 0)
        state.modeIndex = index;
}

void TElecraftRadio::FollowModeReply()
{
    // The CW tuning aid follows the operator into CW when the settings ask for it.
    bool pressTuningAid = ChangeState([&](TRadioState& state) {
        bool cw = state.modeIndex == ModeCW || state.modeIndex == ModeCWReverse;
        // Nothing is pressed outside CW, when the option is off, or when the tuning aid is already
        // on.
        if (!cw || !Options().cwTuneAlwaysOn || state.cwtOn)
            return false;
        // Marking the aid on inside the state change keeps the next mode reply from pressing it a
        // second time.
        state.cwtOn = true;
        return true;
    });
    if (pressTuningAid)
        Press(TSwitch::CwTuningAid);
    // Preferred power is applied after every mode reply, whether or not the mode changed.
    ApplyPreferredPower();
    if (modeChangePending) {
        // The pending change ends once the radio reports the wanted mode; otherwise it is sent
        // again.
        if (State().modeIndex == pendingMode)
            modeChangePending = false;
        else
            SetMode(pendingMode);
    }
}

void TElecraftRadio::HandleLock(const TReply& reply, int model, TRadioState& state)
{
    bool locked = reply.At(2) == '1';
    // The K2 has one lock, shown as both VFOs locked (3) or neither (0).
    if (model == ModelK2) {
        state.lockState = locked ? 3 : 0;
        return;
    }
    uint8_t lock = state.lockState;
    // On other models only VFO A's bit changes: lock state 2 with "LK1" becomes 3.
    state.lockState = static_cast<uint8_t>(locked ? (lock | 1) : (lock & ~1));
}

}   // namespace tarnwick
