// Calls worked before, highlighted in WSJT-X's and JTDX's band activity: each decoded call
// is looked up in the log for the band and mode the program is on, and the program is told
// to show it in the dupe colours (this band and mode) or the worked colours (another band or
// mode). A call whose answer changes (a contact filed, the program changed band) is told again,
// or cleared when it is no longer worked on any.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "ContactLog.h"
#include "OtherProgramContact.h"
#include "WsjtxMessage.h"

// Background and foreground of one kind of highlight.
struct THighlightColors {
    TRgb Background, Foreground;
};

// "#rrggbb,#rrggbb" (background, foreground); false, leaving colors alone, when it is not that.
bool ReadHighlightColors(const std::string& text, THighlightColors& colors);

// As JTAlert and GridTracker users know them: a dupe greyed out, a call worked on another band
// or mode in light blue.
inline constexpr const char* DefaultDupeColors = "#808080,#FFFFFF";
inline constexpr const char* DefaultWorkedColors = "#87CEFA,#000000";

// The station that sent a decoded message: "CQ K1ABC FN42", "CQ DX K1ABC FN42" and
// "W9XYZ K1ABC -12" give K1ABC; empty when it names none.
std::string DecodedCall(const std::string& message);

class TWsjtxHighlighter {
public:
    using TSend = std::function<void(const TUdpPeer& to, const std::string& datagram)>;
    // Calls remembered per program: a night's band activity.
    static constexpr size_t RememberedCalls = 5000;

    TWsjtxHighlighter(const TContactLog& log, TSend send);
    // The INI file's texts; one that cannot be read leaves its default.
    void SetColors(const std::string& dupeText, const std::string& workedText);
    void Hear(const TWsjtxHeard& heard);
    // The log changed: every call heard is looked up again.
    void LogChanged();
    // The programs are no longer heard (the port closed).
    void Forget();

private:
    struct TProgram {
        uint32_t Schema = 0;
        int Band = 0;
        std::string Mode;
        bool StatusKnown = false;
        // What each decoded call shows now.
        std::map<std::string, TWorked> Calls;
    };
    using TKey = std::pair<std::pair<uint32_t, uint16_t>, std::string>;
    void Answer(const TKey& key, TProgram& program, const std::string& call);

    const TContactLog& log;
    TSend send;
    THighlightColors dupe, worked;
    std::map<TKey, TProgram> programs;
};
