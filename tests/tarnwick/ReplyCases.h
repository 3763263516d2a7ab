// One real-format reply per reply kind of the driver's table, in table order, with the
// state it must change in a radio that has just been created (after an options reply
// naming a sub receiver). Read by the byte-level tests and the simulator tests alike.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ElecraftRadio.h"

namespace tarnwick::test {

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(static_cast<char>(v));
    return text;
}

// One row of the reply table; a null changed means the test only checks whether the reply signals
// the host.
struct TReplyCase {
    // Compared with ReplyKinds[kind].mnemonic for the row at the same index, so rows must stay in
    // the table's order.
    std::string mnemonic;   // the reply kind this row stands for
    // The whole reply, ending in ';', fed byte by byte after an options reply that names a sub
    // receiver.
    std::string reply;
    // Checks the state of a freshly created radio after this reply only, so the expected values
    // need no earlier reply except the options one.
    std::function<bool(const TRadioState&)> changed;
    // What the reply changes outside the radio's state (the CW pacing).
    std::function<bool(const TElecraftRadio&)> changedInDriver = nullptr;
};

// Built once, on the first call, as a function-local static, and returned by reference, so callers
// can index it by reply kind; its size must equal ReplyKindCount.
inline const std::vector<TReplyCase>& ReplyCases()
{
    // Each "$" row checks that its sub-receiver reply leaves the main field alone (FW$ leaves
    // bandwidthText empty, LK$ leaves lockState at 0, PA$ and RA$ leave preamp and attenuator
    // off), while AG$ and RG$ check a raw value and its percent together: 200 gives 79, and 100
    // gives 39.
    static const std::vector<TReplyCase> cases = {
        {"AG", "AG123;", [](const TRadioState& s) { return s.mainAfGain == 123; }},
        {"AG$", "AG$200;", [](const TRadioState& s) { return s.subAfGain == 200 && s.subAfGainPercent == 79; }},
        {"AI", "AI2;", [](const TRadioState& s) { return s.autoInfoMode == 2; }},
        {"AN", "AN2;", [](const TRadioState& s) { return s.antenna2; }},
        {"BG", "BG05R;", nullptr},
        {"DB", "DBMAIN:ABC;", [](const TRadioState& s) { return s.vfoBText == "MAIN:ABC" && s.menuMode; }},
        {"DM", "DM00;", nullptr},
        {"DS", "DS14" + Bytes({'0' | 0x80}) + "45@@@" + Bytes({0x80 | 0x40 | 0x02, 0x80 | 0x10}) + ";",
         [](const TRadioState& s) {
             // The flag bytes after "@@@" must turn on the noise blanker, RIT and ATU and leave
             // XIT and CWT off, and the flagged '0' byte must still yield the text 14.045 padded
             // to nine characters.
             return s.lcdText == "14.045   " && s.noiseBlanker && s.ritOn && !s.xitOn && s.atuOn && !s.cwtOn;
         }},
        {"DT", "DT2;", [](const TRadioState& s) { return s.dataMode == 2; }},
        {"DV", "DV0;", nullptr},
        {"FA", "FA00014045000;", [](const TRadioState& s) { return s.vfoAFrequency == 14045000; }},
        {"FB", "FB00007000000;",
         [](const TRadioState& s) { return s.vfoBFrequency == 7000000 && s.vfoAFrequency == 0; }},
        {"FI", "FI1234;", nullptr},
        {"FN", "FN0;", nullptr},
        {"FR", "FR0;", nullptr},
        {"FT", "FT1;", [](const TRadioState& s) { return s.txOnVfoB && s.split; }},
        {"FW", "FW0270;", [](const TRadioState& s) { return s.bandwidthText == "2700"; }},
        {"FW$", "FW$0270;", [](const TRadioState& s) { return s.bandwidthText.empty(); }},
        {"GT", "GT0021;", [](const TRadioState& s) { return s.agcOn && s.agcFast; }},
        {"IC", "IC" + Bytes({0x80 | 0x20, 0x80, 0x80 | 0x40 | 0x20 | 0x10, 0x80, 0x80}) + ";",
         [](const TRadioState& s) { return s.testMode && s.qskOn && s.dualPassband && s.voxOn; }},
        {"ID", "ID017;", nullptr},
        {"IF", "IF00014060000     -015010 0003001001 ;",
         [](const TRadioState& s) {
             // The one offset field "-0150" must set both ritOffset and xitOffset to -150, while
             // only RIT is switched on and split is set.
             return s.vfoAFrequency == 14060000 && s.ritOffset == -150 && s.xitOffset == -150 && s.ritOn && !s.xitOn &&
                    s.split;
         }},
        {"IS", "IS 0000;", nullptr},
        {"K2", "K22;", nullptr},
        {"K3", "K31;", [](const TRadioState& s) { return s.k3ExtendedMode; }},
        {"KS", "KS025;", [](const TRadioState& s) { return s.keyerSpeed == 25; }},
        {"KY", "KY0;", nullptr},
        {"LK", "LK1;", [](const TRadioState& s) { return s.lockState == 1; }},
        {"LK$", "LK$1;", [](const TRadioState& s) { return s.lockState == 0; }},
        {"MD", "MD3;", [](const TRadioState& s) { return s.modeIndex == ModeCW; }},
        {"MD$", "MD$2;", [](const TRadioState& s) { return s.subMode == ModeUSB; }},
        {"MG", "MG030;", [](const TRadioState& s) { return s.micGain == 30; }},
        {"MP", "MP010;", nullptr},
        {"NB", "NB1;", nullptr},
        {"OM", "OM ATX-S-----;",
         [](const TRadioState& s) { return s.optionsText == "OM ATX-S-----" && s.hasSubReceiver; }},
        {"PA", "PA1;", [](const TRadioState& s) { return s.preamp; }},
        {"PA$", "PA$1;", [](const TRadioState& s) { return !s.preamp; }},
        {"PC", "PC050;", [](const TRadioState& s) { return s.powerWatts == 50; }},
        {"PS", "PS1;", nullptr},
        {"RA", "RA01;", [](const TRadioState& s) { return s.attenuator; }},
        {"RA$", "RA$01;", [](const TRadioState& s) { return !s.attenuator; }},
        {"RG", "RG200;", [](const TRadioState& s) { return s.rfGain == 200; }},
        {"RG$", "RG$100;", [](const TRadioState& s) { return s.subRfGain == 100 && s.subRfGainPercent == 39; }},
        {"RT", "RT1;", [](const TRadioState& s) { return s.ritOn; }},
        {"RV", "RVM02.37;", [](const TRadioState& s) { return s.mcuRev == "02.37"; }},
        {"SM", "SM0012;", [](const TRadioState& s) { return s.sMeter == 12 && s.sMeterText == "S9+15"; }},
        {"SM$", "SM$0005;", [](const TRadioState& s) { return s.sMeter == 0; }},
        {"SQ", "SQ010;", nullptr},
        {"TB", "TB300;", nullptr, [](const TElecraftRadio& r) { return r.KeyerBufferCount() == 3; }},
        {"TQ", "TQ1;", [](const TRadioState& s) { return s.transmitting; }},
        {"XT", "XT1;", [](const TRadioState& s) { return s.xitOn; }},
    };
    // Every call returns the same vector, so references into it stay valid while the program runs.
    return cases;
}

}   // namespace tarnwick::test
