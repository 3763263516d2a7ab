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

struct TReplyCase {
    std::string mnemonic;   // the reply kind this row stands for
    std::string reply;
    std::function<bool(const TElecraftRadio&)> changed;
};

inline const std::vector<TReplyCase>& ReplyCases()
{
    static const std::vector<TReplyCase> cases = {
        {"AG", "AG123;", [](auto& r) { return r.state.mainAfGain == 123; }},
        {"AG$", "AG$200;", [](auto& r) { return r.state.subAfGain == 200 && r.state.subAfGainPercent == 79; }},
        {"AI", "AI2;", [](auto& r) { return r.state.autoInfoMode == 2; }},
        {"AN", "AN2;", [](auto& r) { return r.state.antenna2.load(); }},
        {"BG", "BG05R;", nullptr},
        {"DB", "DBMAIN:ABC;", [](auto& r) { return std::string(r.state.vfoBText) == "MAIN:ABC" && r.state.menuMode; }},
        {"DM", "DM00;", nullptr},
        {"DS", "DS14" + Bytes({'0' | 0x80}) + "45@@@" + Bytes({0x80 | 0x40 | 0x02, 0x80 | 0x10}) + ";",
         [](auto& r) {
             return std::string(r.state.lcdText) == "14.045   " && r.state.noiseBlanker && r.state.ritOn &&
                    !r.state.xitOn && r.state.atuOn && !r.state.cwtOn;
         }},
        {"DT", "DT2;", [](auto& r) { return r.state.dataMode == 2; }},
        {"DV", "DV0;", nullptr},
        {"FA", "FA00014045000;",
         [](auto& r) { return r.state.vfoAFrequency == 14045000 && r.state.displayFrequency == 14045000; }},
        {"FB", "FB00007000000;", [](auto& r) { return r.state.vfoBFrequency == 7000000 && r.state.vfoAFrequency == 0; }},
        {"FI", "FI1234;", nullptr},
        {"FN", "FN0;", nullptr},
        {"FR", "FR0;", nullptr},
        {"FT", "FT1;", [](auto& r) { return r.state.txOnVfoB && r.state.split; }},
        {"FW", "FW0270;", [](auto& r) { return std::string(r.state.bandwidthText) == "2700"; }},
        {"FW$", "FW$0270;", [](auto& r) { return r.state.bandwidthText[0] == '\0'; }},
        {"GT", "GT0021;", [](auto& r) { return r.state.agcOn && r.state.agcFast; }},
        {"IC", "IC" + Bytes({0x80 | 0x20, 0x80, 0x80 | 0x40 | 0x20 | 0x10, 0x80, 0x80}) + ";",
         [](auto& r) { return r.state.testMode && r.state.qskOn && r.state.dualPassband && r.state.voxOn; }},
        {"ID", "ID017;", nullptr},
        {"IF", "IF00014060000     -015010 0003001001 ;",
         [](auto& r) {
             return r.state.displayFrequency == 14060000 && r.state.ritOffset == -150 && r.state.xitOffset == -150 &&
                    r.state.ritOn && !r.state.xitOn && r.state.split;
         }},
        {"IS", "IS 0000;", nullptr},
        {"K2", "K22;", nullptr},
        {"K3", "K31;", [](auto& r) { return r.state.k3ExtendedMode.load(); }},
        {"KS", "KS025;", [](auto& r) { return r.state.keyerSpeed == 25; }},
        {"KY", "KY0;", nullptr},
        {"LK", "LK1;", [](auto& r) { return r.state.lockState == 1; }},
        {"LK$", "LK$1;", [](auto& r) { return r.state.lockState == 0; }},
        {"MD", "MD3;", [](auto& r) { return r.state.modeIndex == ModeCW && r.state.vfoAMode == ModeCW; }},
        {"MD$", "MD$2;", [](auto& r) { return r.state.subMode == ModeUSB; }},
        {"MG", "MG030;", [](auto& r) { return r.state.micGain == 30; }},
        {"MP", "MP010;", nullptr},
        {"NB", "NB1;", nullptr},
        {"OM", "OM ATX-S-----;",
         [](auto& r) { return std::string(r.state.optionsText) == "OM ATX-S-----" && r.state.hasSubReceiver; }},
        {"PA", "PA1;", [](auto& r) { return r.state.preamp.load(); }},
        {"PA$", "PA$1;", [](auto& r) { return !r.state.preamp; }},
        {"PC", "PC050;", [](auto& r) { return r.state.powerWatts == 50; }},
        {"PS", "PS1;", nullptr},
        {"RA", "RA01;", [](auto& r) { return r.state.attenuator.load(); }},
        {"RA$", "RA$01;", [](auto& r) { return !r.state.attenuator; }},
        {"RG", "RG200;", [](auto& r) { return r.state.rfGain == 200; }},
        {"RG$", "RG$100;", [](auto& r) { return r.state.subRfGain == 100 && r.state.subRfGainPercent == 39; }},
        {"RT", "RT1;", [](auto& r) { return r.state.ritOn.load(); }},
        {"RV", "RVM02.37;", [](auto& r) { return std::string(r.state.mcuRev) == "02.37"; }},
        {"SM", "SM0012;", [](auto& r) { return r.state.sMeter == 12 && std::string(r.state.sMeterText) == "S9+15"; }},
        {"SM$", "SM$0005;", [](auto& r) { return r.state.sMeter == 0; }},
        {"SQ", "SQ010;", nullptr},
        {"TB", "TB300;", [](auto& r) { return r.tbCount == 3; }},
        {"TQ", "TQ1;", [](auto& r) { return r.state.transmitting.load(); }},
        {"XT", "XT1;", [](auto& r) { return r.state.xitOn.load(); }},
    };
    return cases;
}

} // namespace tarnwick::test
