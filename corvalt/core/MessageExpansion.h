// The six CW messages with the station worked, the report sent and the name put in
// for their macro characters, and handed to the driver's message slots.
#pragma once
#include <string>

class TCorvaltApp;

inline constexpr char StationMacro = '@';
inline constexpr char ReportMacro = '$';
inline constexpr char NameMacro = '!';
// The slots as the key row and the sending panel name them.
inline constexpr const char* MessageSlotNames[] = {"CQ", "MSG1", "MSG2", "MSG3", "MSG4", "73"};

// What the sending panel says while Auto CQ is on and nothing is keyed: armed until F1 starts
// it, then when the radio calls CQ again (the delay after the last CQ ended).
inline constexpr const char* AutoCqArmedText = "Auto CQ on: F1 starts it";
std::string AutoCqNextText(double nowUtc, int delaySeconds);

void ExpandMessages(TCorvaltApp& app, const std::string& station, const std::string& report, const std::string& name);
// Stores the expansions in upper case in radio 1's driver; false when radio 1 is not connected.
bool SendMessages(TCorvaltApp& app);
