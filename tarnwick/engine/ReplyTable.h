// The radio's CAT vocabulary as data: the mnemonics the driver knows, the replies it
// recognises with their handler and whether the host hears about them, and the mode digits.
// The recogniser, the command builders and the tests all read these tables.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace tarnwick {

inline constexpr std::string_view Mnemonics[] = {
    "AG", "AG$", "AI", "AN", "BG", "BR", "DB", "DL", "DM", "DN", "DS", "DT", "DV", "FA", "FB", "FI", "FN",
    "FR", "FT", "FW", "FW$", "GT", "IC", "ID", "IF", "IS", "K2", "K3", "KS", "KY", "KYW", "LK", "LK$", "MD",
    "MD$", "MG", "MN", "MP", "NB", "OM", "PA", "PA$", "PC", "PS", "RA", "RA$", "RC", "RD", "RG", "RG$", "RO",
    "RT", "RU", "RV", "RX", "SM", "SM$", "SQ", "SW", "SWH", "SWT", "TB", "TQ", "TT", "TX", "UP", "UPB", "XT",
};

enum class THandler : uint8_t {
    None, MainAfGain, SubAfGain, AutoInfo, Antenna, VfoBText, Display, VfoA, VfoB, TransmitVfo, Bandwidth,
    Agc, Icons, Info, K3Mode, KeyerSpeed, Lock, Mode, SubMode, MicGain, Options, Preamp, Power, Attenuator,
    RfGain, SubRfGain, Rit, Firmware, SMeter, TransmitBuffer, Transmitting, Xit, DataMode,
};

struct TReplyKind {
    std::string_view mnemonic;
    THandler handler;
    bool signalsHost;   // the host's radio-state event is set after this reply
};

// Index = reply kind number.
inline constexpr TReplyKind ReplyKinds[] = {
    {"AG", THandler::MainAfGain, false},     {"AG$", THandler::SubAfGain, false},
    {"AI", THandler::AutoInfo, true},        {"AN", THandler::Antenna, false},
    {"BG", THandler::None, false},           {"DB", THandler::VfoBText, false},
    {"DM", THandler::None, false},           {"DS", THandler::Display, false},
    {"DT", THandler::DataMode, false},           {"DV", THandler::None, false},
    {"FA", THandler::VfoA, true},            {"FB", THandler::VfoB, true},
    {"FI", THandler::None, false},           {"FN", THandler::None, false},
    {"FR", THandler::None, false},           {"FT", THandler::TransmitVfo, true},
    {"FW", THandler::Bandwidth, false},      {"FW$", THandler::None, false},
    {"GT", THandler::Agc, false},            {"IC", THandler::Icons, false},
    {"ID", THandler::None, true},            {"IF", THandler::Info, true},
    {"IS", THandler::None, false},           {"K2", THandler::None, false},
    {"K3", THandler::K3Mode, false},         {"KS", THandler::KeyerSpeed, true},
    {"KY", THandler::None, true},            {"LK", THandler::Lock, false},
    {"LK$", THandler::None, false},          {"MD", THandler::Mode, true},
    {"MD$", THandler::SubMode, false},       {"MG", THandler::MicGain, false},
    {"MP", THandler::None, false},           {"NB", THandler::None, false},
    {"OM", THandler::Options, false},        {"PA", THandler::Preamp, false},
    {"PA$", THandler::None, false},          {"PC", THandler::Power, false},
    {"PS", THandler::None, false},           {"RA", THandler::Attenuator, false},
    {"RA$", THandler::None, false},          {"RG", THandler::RfGain, false},
    {"RG$", THandler::SubRfGain, false},     {"RT", THandler::Rit, true},
    {"RV", THandler::Firmware, false},       {"SM", THandler::SMeter, false},
    {"SM$", THandler::None, false},          {"SQ", THandler::None, false},
    {"TB", THandler::TransmitBuffer, false}, {"TQ", THandler::Transmitting, false},
    {"XT", THandler::Xit, true},
};
inline constexpr int ReplyKindCount = static_cast<int>(std::size(ReplyKinds));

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

} // namespace tarnwick
