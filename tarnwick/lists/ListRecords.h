// The small records the radio keeps in its lists: each reads itself from one settings or
// band-limit line and writes itself back in the same form. The engine never builds these
// lines itself; it asks TRadioLists (RadioLists.h) for copies of the records.
#pragma once
#include <cstdint>
#include <string>

// A frequency the host asked the driver to remember, text form "USB,14200000".
struct TVFOMemory {
    char mode[5] = "";
    int32_t frequency = 0;

    // False when the text lacks the mode or the frequency; the record is then unchanged.
    bool ReadText(const std::string& text);
    std::string Text() const;
};
// Mode without regard to case, then frequency ascending.
bool VfoMemoryBefore(const TVFOMemory& a, const TVFOMemory& b);

// One key of the panel's quick-memory pad: "QMEM=03,Conte,14025,14030,CW,2".
// A default-constructed record is what a short line reads as.
struct TQuickMemory {
    char id[3] = "0";
    char caption[6] = "N/A";
    int32_t vfoAkHz = 0;
    int32_t vfoBkHz = 0;
    char modeName[9] = "CW";
    int32_t antenna = 1;

    static TQuickMemory FromLine(const std::string& line);
    std::string Line() const;
    // What the pad shows as a key's hint: "40-CW 7025 7025 CW Ant 1", at most 41 characters.
    std::string DisplayText() const;
};
// The pad and the dialog number their keys "0" to "9" while a new settings file numbers
// the memories "00" to "09": numeric ids match by value, others without regard to case.
bool SameQuickMemoryId(const std::string& a, const std::string& b);

// The quick-memory modes in the order the dialog offers them, with the MD digit each recalls.
struct TQuickMemoryMode {
    const char* name;
    char mdDigit;
};
inline constexpr TQuickMemoryMode QuickMemoryModes[] = {
    {"LSB", '1'}, {"USB", '2'},  {"CW", '3'},     {"FM", '4'},
    {"AM", '5'},  {"DATA", '6'}, {"CW-REV", '7'}, {"DATA-REV", '9'},
};
// CW's digit for a name the radio does not know.
char QuickMemoryModeDigit(const std::string& modeName);

// Power the operator wants for one antenna and mode: "PREFPWR=2,CWR,15".
struct TPrefPower {
    int32_t antenna = 1;
    char modeName[6] = "LSB";
    int32_t watts = 0;

    static TPrefPower FromLine(const std::string& line);
    std::string Line() const;
    // Same antenna and the same mode without regard to case.
    bool SameEntry(int32_t otherAntenna, const std::string& otherMode) const;
};
// The modes of the preferred-power grid, in the order of its header and of a new file.
inline constexpr const char* PreferredPowerModes[] = {"LSB", "USB", "AM", "CW", "CWR", "FM", "FSK", "FSR"};

// A large-panel control's place in the keyboard tab sequence: "TAB=ebK3Power,Power,3".
struct TTabStop {
    char controlName[31] = "";
    char caption[31] = "";
    int32_t order = -1;   // -1: not a tab stop

    static TTabStop FromLine(const std::string& line);
    std::string Line() const;
};

struct TTabStopDefault {
    const char* controlName;
    const char* caption;
    int32_t order;

    TTabStop Record() const;
};
// The ten large-panel controls that can take part in keyboard navigation, as a new
// settings file lists them.
inline constexpr TTabStopDefault NewFileTabStops[] = {
    {"ebK3AFGain", "Main AF Gain", 0},  {"ebK3AFGainSub", "Sub AF Gain", 1},
    {"ebK3RFGain", "Main RF Gain", 2},  {"ebK3RFGainSub", "Sub RF Gain", 3},
    {"ebK3KeySpeed", "Key Speed", 4},   {"ebK3MicGain", "Mic Gain", 5},
    {"ebK3Power", "Power", 6},          {"pnK3FreqStep", "Frequency Step", 7},
    {"ebK3FreqAKnob", "VFO A Knob", 8}, {"ebK3RitOffset", "RIT/XIT Knob", 9},
};
// The tab sequence a K3 gets when its list is empty: the sub-receiver and mic boxes stay out.
inline constexpr TTabStopDefault DefaultTabStops[] = {
    {"ebK3MicGain", "Mic Gain", -1},
    {"ebK3RFGainSub", "Sub RF Gain", -1},
    {"ebK3AFGainSub", "Sub AF Gain", -1},
    {"ebK3AFGain", "Main AF Gain", 0},
    {"ebK3RFGain", "Main RF Gain", 1},
    {"ebK3KeySpeed", "Key Speed", 2},
    {"ebK3Power", "Power", 3},
    {"pnK3FreqStep", "Frequency Step", 4},
    {"ebK3FreqAKnob", "VFO A Knob", 5},
    {"ebK3RitOffset", "RIT/XIT Knob", 6},
};
bool IsTabStopControl(const std::string& controlName);

// Where the operator may tune on one band, in kHz and, for the frequency checks, in Hz:
// value of a "BANDLIMIT=20M,14000,14350,14000,14150,14150,14350,14070,14100" line.
struct TRadioBand {
    char name[5] = "";
    int32_t bandLowkHz = 0, bandHighkHz = 0;
    int32_t cwLowkHz = 0, cwHighkHz = 0;
    int32_t phoneLowkHz = 0, phoneHighkHz = 0;
    int32_t dataLowkHz = 0, dataHighkHz = 0;
    int32_t bandLowHz = 0, bandHighHz = 0;
    int32_t cwLowHz = 0, cwHighHz = 0;
    int32_t phoneLowHz = 0, phoneHighHz = 0;
    int32_t dataLowHz = 0, dataHighHz = 0;

    // The eight limits in line order. The edges are put in order within 0 and the highest
    // frequency in Hz; mode limits are kept inside the band edges, as the host keeps them,
    // so a set file's "-1" (not available) reads as the band's edge.
    void SetLimits(const int32_t (&kHz)[8]);
};
