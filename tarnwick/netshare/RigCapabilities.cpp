/*
 * Derives what a Hamlib client learns about the radio from the HamlibModes and Levels tables:
 * lookups by exact name, space-separated name lists for the "?" queries, and the dump_state text.
 * StateDump fills a fixed layout but computes the mode mask and the level masks by ORing the
 * tables' bits. A row added to either table therefore shows up both in the lookups and in the
 * dump.
 */
#include "RigCapabilities.h"

#include <cstdio>

namespace tarnwick::netshare {

namespace {

// Lowercase hex without padding, e.g. 12 gives "0xc"; 24 characters hold the 18 that any 64-bit
// value needs.
std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Over the current table this is 0xdbf.
uint64_t ModeBits()
{
    uint64_t bits = 0;
    for (const THamlibMode& mode : HamlibModes)
        bits |= mode.bit;
    return bits;
}

// Over the current table, 0x40005018 with STRENGTH and 0x5018 settable only.
uint64_t LevelBits(bool settableOnly)
{
    uint64_t bits = 0;
    for (const TLevelSpec& level : Levels)
        if (level.settable || !settableOnly)
            bits |= level.bit;
    return bits;
}

constexpr uint64_t VfoAB = 0x3;
constexpr int PttFromRig = 1;

}   // namespace

// Exact, case-sensitive match; nullptr when no row has the name.
const THamlibMode* FindHamlibMode(std::string_view name)
{
    for (const THamlibMode& mode : HamlibModes)
        if (mode.name == name)
            return &mode;
    return nullptr;
}

// Rows without a data sub-mode match any data mode. Otherwise the FskD row wins when the radio
// shows AFSK A or FSK D, and the DataA row wins for anything else, an unread value included.
// Example: ModeFSK with DataA skips RTTY and returns PKTUSB. An unknown mode index falls back to
// the first row, USB.
const THamlibMode& HamlibModeOf(int modeIndex, TDataMode dataMode)
{
    for (const THamlibMode& mode : HamlibModes) {
        if (mode.modeIndex != modeIndex)
            continue;
        const bool rtty = dataMode == AfskA || dataMode == FskD;
        if (mode.dataMode == DataModeUnread || (mode.dataMode == FskD) == rtty)
            return mode;
    }
    return HamlibModes[0];
}

// Each name is followed by a space, the last one too.
std::string HamlibModeNames()
{
    std::string names;
    for (const THamlibMode& mode : HamlibModes)
        names += std::string(mode.name) + " ";
    return names;
}

const TLevelSpec* FindLevel(std::string_view name)
{
    for (const TLevelSpec& level : Levels)
        if (level.name == name)
            return &level;
    return nullptr;
}

std::string LevelNames(bool settableOnly)
{
    std::string names;
    for (const TLevelSpec& level : Levels)
        if (level.settable || !settableOnly)
            names += std::string(level.name) + " ";
    return names;
}

// Only the mode mask, the VFO mask, the function mask (twice) and the level masks (all levels,
// then the settable ones) are computed; every other field is fixed text in the order a NET rigctl
// client reads it.
std::string StateDump()
{
    const std::string modes = Hex(ModeBits());
    const std::string vfos = Hex(VfoAB);
    std::string text = "1\n2\n0\n";
    // Receive: 0.5 to 30 MHz and 6 m; transmit on the amateur bands' span, 1 to 100 W.
    text += "500000.000000 30000000.000000 " + modes + " -1 -1 " + vfos + " 0x3\n";
    text += "48000000.000000 54000000.000000 " + modes + " -1 -1 " + vfos + " 0x3\n";
    text += "0 0 0 0 0 0 0\n";
    text += "1800000.000000 30000000.000000 " + modes + " 1000 100000 " + vfos + " 0x3\n";
    text += "50000000.000000 54000000.000000 " + modes + " 1000 100000 " + vfos + " 0x3\n";
    text += "0 0 0 0 0 0 0\n";
    text += modes + " 1\n0 0\n";
    // Filters: the usual widths per mode group, the first of each the default.
    text += "0xc 2700\n0xc 1800\n0xc 3600\n0x82 500\n0x82 250\n0x82 2700\n0x110 500\n0x110 250\n"
            "0xc00 2700\n0xc00 500\n0x1 6000\n0x20 13000\n0 0\n";
    text += "9999\n9999\n0\n0\n10 \n10 \n";
    text += Hex(FuncRit | FuncXit) + "\n" + Hex(FuncRit | FuncXit) + "\n";
    text += Hex(LevelBits(false)) + "\n" + Hex(LevelBits(true)) + "\n0x0\n0x0\n";
    text += "vfo_ops=0x0\nptt_type=" + Hex(PttFromRig) + "\ntargetable_vfo=0x0\n";
    text += "has_set_vfo=1\nhas_get_vfo=1\nhas_set_freq=1\nhas_get_freq=1\nhas_set_conf=0\nhas_get_conf=0\n";
    text += "has_power2mW=0\nhas_mW2power=0\ntimeout=1500\nrig_model=2\ndone\n";
    return text;
}

}   // namespace tarnwick::netshare
