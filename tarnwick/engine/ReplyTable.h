// The radio's CAT vocabulary as data: the mnemonics the driver knows, the replies it
// recognises with what each one fills in and whether the host hears about them, and the
// mode digits. The recogniser, the command builders and the tests all read these tables.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "RadioState.h"

namespace tarnwick {

inline constexpr std::string_view Mnemonics[] = {
    "AG",  "AG$", "AI", "AN",  "BG", "BR",  "DB", "DL",  "DM",  "DN",  "DS", "DT",  "DV", "FA",  "FB", "FI",  "FN",
    "FR",  "FT",  "FW", "FW$", "GT", "IC",  "ID", "IF",  "IS",  "K2",  "K3", "KS",  "KY", "KYW", "LK", "LK$", "MD",
    "MD$", "MG",  "MN", "MP",  "NB", "OM",  "PA", "PA$", "PC",  "PS",  "RA", "RA$", "RC", "RD",  "RG", "RG$", "RO",
    "RT",  "RU",  "RV", "RX",  "SM", "SM$", "SQ", "SW",  "SWH", "SWT", "TB", "TQ",  "TT", "TX",  "UP", "UPB", "XT",
};

// Replies that need more than one field filled have a handler of their own.
enum class THandler : uint8_t {
    None,
    SubAfGain,
    AutoInfo,
    Antenna,
    VfoBText,
    Display,
    VfoA,
    VfoB,
    TransmitVfo,
    Bandwidth,
    Agc,
    Icons,
    Info,
    K3Mode,
    Lock,
    Mode,
    SubMode,
    Options,
    Attenuator,
    SubRfGain,
    Firmware,
    SMeter,
    TransmitBuffer,
    DataMode,
};

struct TReplyKind {
    std::string_view mnemonic;
    bool signalsHost;   // the host's radio-state event is set after this reply
    THandler handler = THandler::None;
    // Or the one number it fills from its digit columns (0 when they are not all digits) ...
    int16_t TRadioState::*number = nullptr;
    // ... or the one flag it sets, on when the column reads "1".
    bool TRadioState::*flag = nullptr;
    int8_t from = 2;
    int8_t count = 0;
};

enum TTellsHost : bool { Quiet = false, TellsHost = true };

constexpr TReplyKind Handled(std::string_view mnemonic, THandler handler, TTellsHost tells = Quiet)
{
    return {mnemonic, tells, handler};
}
constexpr TReplyKind Ignored(std::string_view mnemonic, TTellsHost tells = Quiet)
{
    return {mnemonic, tells};
}
constexpr TReplyKind ReadsNumber(std::string_view mnemonic, int16_t TRadioState::*number, int from, int count,
                                 TTellsHost tells = Quiet)
{
    return {mnemonic, tells, THandler::None, number, nullptr, static_cast<int8_t>(from), static_cast<int8_t>(count)};
}
constexpr TReplyKind ReadsFlag(std::string_view mnemonic, bool TRadioState::*flag, TTellsHost tells = Quiet)
{
    return {mnemonic, tells, THandler::None, nullptr, flag, 2, 1};
}

// Index = reply kind number.
inline constexpr TReplyKind ReplyKinds[] = {
    ReadsNumber("AG", &TRadioState::mainAfGain, 2, 3),
    Handled("AG$", THandler::SubAfGain),
    Handled("AI", THandler::AutoInfo, TellsHost),
    Handled("AN", THandler::Antenna),
    Ignored("BG"),
    Handled("DB", THandler::VfoBText),
    Ignored("DM"),
    Handled("DS", THandler::Display),
    Handled("DT", THandler::DataMode),
    Ignored("DV"),
    Handled("FA", THandler::VfoA, TellsHost),
    Handled("FB", THandler::VfoB, TellsHost),
    Ignored("FI"),
    Ignored("FN"),
    Ignored("FR"),
    Handled("FT", THandler::TransmitVfo, TellsHost),
    Handled("FW", THandler::Bandwidth),
    Ignored("FW$"),
    Handled("GT", THandler::Agc),
    Handled("IC", THandler::Icons),
    Ignored("ID", TellsHost),
    Handled("IF", THandler::Info, TellsHost),
    Ignored("IS"),
    Ignored("K2"),
    Handled("K3", THandler::K3Mode),
    ReadsNumber("KS", &TRadioState::keyerSpeed, 2, 3, TellsHost),
    Ignored("KY", TellsHost),
    Handled("LK", THandler::Lock),
    Ignored("LK$"),
    Handled("MD", THandler::Mode, TellsHost),
    Handled("MD$", THandler::SubMode),
    ReadsNumber("MG", &TRadioState::micGain, 2, 3),
    Ignored("MP"),
    Ignored("NB"),
    Handled("OM", THandler::Options),
    ReadsFlag("PA", &TRadioState::preamp),
    Ignored("PA$"),
    ReadsNumber("PC", &TRadioState::powerWatts, 2, 3),
    Ignored("PS"),
    Handled("RA", THandler::Attenuator),
    Ignored("RA$"),
    ReadsNumber("RG", &TRadioState::rfGain, 2, 3),
    Handled("RG$", THandler::SubRfGain),
    ReadsFlag("RT", &TRadioState::ritOn, TellsHost),
    Handled("RV", THandler::Firmware),
    Handled("SM", THandler::SMeter),
    Ignored("SM$"),
    Ignored("SQ"),
    Handled("TB", THandler::TransmitBuffer),
    ReadsFlag("TQ", &TRadioState::transmitting),
    ReadsFlag("XT", &TRadioState::xitOn, TellsHost),
};
inline constexpr int ReplyKindCount = static_cast<int>(std::size(ReplyKinds));

// The kind of the reply that answers a question ("PS;" is answered by "PS..."); -1 for none.
constexpr int AnswerKindOf(std::string_view question)
{
    const std::string_view mnemonic = question.substr(0, question.find(';'));
    for (int kind = 0; kind < ReplyKindCount; ++kind)
        if (ReplyKinds[kind].mnemonic == mnemonic)
            return kind;
    return -1;
}

// The engine's mode numbering and the radio's MD digit for each.
struct TModeEntry {
    const char* name;
    char digit;
};
inline constexpr TModeEntry ModeTable[] = {
    {"FM", '4'}, {"AM", '5'}, {"FSK", '6'}, {"CW", '3'}, {"LSB", '1'}, {"USB", '2'}, {"CW", '7'}, {"FSR", '9'},
};
inline constexpr int ModeCount = static_cast<int>(std::size(ModeTable));
enum TModeIndex : int { ModeFM = 0, ModeAM, ModeFSK, ModeCW, ModeLSB, ModeUSB, ModeCWReverse, ModeFSR };

// -1 for a digit that names no mode (the radio never uses 8).
constexpr int ModeIndexOfDigit(char digit)
{
    for (int i = 0; i < ModeCount; ++i)
        if (ModeTable[i].digit == digit)
            return i;
    return -1;
}

// Letters and digits of a mnemonic as 0..35; -1 for any other byte. Case is ignored.
constexpr int MnemonicSymbol(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return byte - 'A';
    if (byte >= 'a' && byte <= 'z')
        return byte - 'a';
    if (byte >= '0' && byte <= '9')
        return 26 + (byte - '0');
    return -1;
}
inline constexpr int MnemonicSymbols = 36;

// Recogniser lookup built from ReplyKinds: which bytes start a reply, the kind of each
// two-character mnemonic, and the kind of its "$" form.
struct TRecogniserTables {
    std::array<int8_t, 256> firstSymbol{};
    std::array<int8_t, MnemonicSymbols * MnemonicSymbols> twoLetterKind{};
    std::array<int8_t, ReplyKindCount> dollarKind{};
};

constexpr TRecogniserTables BuildRecogniserTables()
{
    TRecogniserTables tables;
    for (auto& entry : tables.firstSymbol)
        entry = -1;
    for (auto& kind : tables.twoLetterKind)
        kind = -1;
    for (auto& kind : tables.dollarKind)
        kind = -1;
    for (int k = 0; k < ReplyKindCount; ++k) {
        std::string_view name = ReplyKinds[k].mnemonic;
        int first = MnemonicSymbol(name[0]);
        int second = MnemonicSymbol(name[1]);
        if (name.size() == 2) {
            tables.twoLetterKind[first * MnemonicSymbols + second] = static_cast<int8_t>(k);
            tables.firstSymbol[static_cast<unsigned char>(name[0])] = static_cast<int8_t>(first);
            tables.firstSymbol[static_cast<unsigned char>(name[0] - 'A' + 'a')] = static_cast<int8_t>(first);
        }
    }
    for (int k = 0; k < ReplyKindCount; ++k) {
        std::string_view name = ReplyKinds[k].mnemonic;
        if (name.size() == 3 && name[2] == '$') {
            int plain = MnemonicSymbol(name[0]) * MnemonicSymbols + MnemonicSymbol(name[1]);
            tables.dollarKind[tables.twoLetterKind[plain]] = static_cast<int8_t>(k);
        }
    }
    return tables;
}
inline constexpr TRecogniserTables RecogniserTables = BuildRecogniserTables();

}   // namespace tarnwick
