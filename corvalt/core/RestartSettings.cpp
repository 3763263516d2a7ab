/*
 * Maps each restart-file key to one member of TRestartSettings in a single row table, which the
 * shared settings helpers use for defaults, for reading and for writing. The rows' order is the
 * file's order. The constructor fills every member from the rows' defaults, ApplyLines reads lines
 * through the same rows with RestartReading, and Lines writes every row and then the end marker.
 */
#include "RestartSettings.h"

// Each row gets a lambda that returns a pointer to the named member of whichever settings object
// it is handed, so one static table serves any instance.
#define FIELD(member) [](TRestartSettings& s) -> TSettingField { return &s.member; }

namespace {

// The index of each word is the value TUserLogType stores: "ARRL" at 0 is Arrl and "ADIF" at 1 is
// Adif.
constexpr const char* LogTypeWords[] = {"ARRL", "ADIF"};

// Only the word ARRL keeps the ARRL form; anything else is taken as ADIF.
TSettingField LogType(TRestartSettings& s)
{
    // TUserLogType is stored as a uint8_t, so the choice can write the matched word's index into
    // it directly; Adif is the value it falls back to.
    return TSettingChoice{reinterpret_cast<uint8_t*>(&s.UserLogType), LogTypeWords,
                          static_cast<uint8_t>(TUserLogType::Adif)};
}

// Empty fields are not skipped, and values are trimmed before they are applied.
constexpr TSettingsReading RestartReading = {.skipEmptyFields = false, .trimValues = true, .wholeNumbers = false};

}   // namespace

// The third column is a text field's capacity (for example 6 for a COM port name, 260 for the log
// path) and is 0 for flags and numbers. The fourth column is the default the constructor applies.
// The twelve column widths follow LogColumnNames' order, and each defaults to 70.
const TSettingRow<TRestartSettings> RestartRows[] = {
    {"DISABLE_ALTF4", FIELD(DisableAltF4), 0, "NO", TSettingWrite::Always},
    {"DISABLE_SCREENSAVER", FIELD(DisableScreenSaver), 0, "NO", TSettingWrite::Always},
    {"WANT_CENTERED_FORMS", FIELD(WantCenteredForms), 0, "NO", TSettingWrite::Always},
    {"CONTROL_SUBSET_ENABLED", FIELD(ControlSubsetEnabled), 0, "NO", TSettingWrite::Always},
    {"SHOW_FOC_MEMBERS", FIELD(ShowFocMembers), 0, "NO", TSettingWrite::Always},
    {"SHOW_CWO_MEMBERS", FIELD(ShowCwoMembers), 0, "NO", TSettingWrite::Always},
    {"WANTS_SIOLOG_ADIF", FIELD(WantsSioLogAdif), 0, "NO", TSettingWrite::Always},
    {"WANTS_SIOLOG_ARRL", FIELD(WantsSioLogArrl), 0, "NO", TSettingWrite::Always},
    {"RADIO_COM_PORT", FIELD(RadioComPort), 6, "COM0", TSettingWrite::Always},
    {"RADIO_BAUD", FIELD(RadioBaud), 10, "9600", TSettingWrite::Always},
    {"SIOLOG_COM_PORT", FIELD(SioLogComPort), 6, "COM0", TSettingWrite::Always},
    {"SIOLOG_BAUD_RATE", FIELD(SioLogBaudRate), 10, "9600", TSettingWrite::Always},
    {"SIOLOG_STOP_BITS", FIELD(SioLogStopBits), 4, "1", TSettingWrite::Always},
    {"SIOLOG_DATA_BITS", FIELD(SioLogDataBits), 1, "8", TSettingWrite::Always},
    {"SIOLOG_PARITY", FIELD(SioLogParity), 4, "None", TSettingWrite::Always},
    {"USER_DEFINED_LOGFILE", FIELD(UserDefinedLogFile), 260, "", TSettingWrite::Always},
    {"USER_DEFINED_LOGTYPE", LogType, 0, "ARRL", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_DATE", FIELD(ColumnWidths[0]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_FREQ", FIELD(ColumnWidths[1]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_MODE", FIELD(ColumnWidths[2]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_PWR", FIELD(ColumnWidths[3]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_UTCON", FIELD(ColumnWidths[4]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_STN", FIELD(ColumnWidths[5]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_SRST", FIELD(ColumnWidths[6]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_RRST", FIELD(ColumnWidths[7]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_UTCOFF", FIELD(ColumnWidths[8]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_QTH", FIELD(ColumnWidths[9]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_NAME", FIELD(ColumnWidths[10]), 0, "70", TSettingWrite::Always},
    {"LOG_DISPLAY_COLWIDTH_ORG", FIELD(ColumnWidths[11]), 0, "70", TSettingWrite::Always},
    {"AUTO_CQ_DELAY", FIELD(AutoCqDelay), 0, "3", TSettingWrite::Always},
    {"WANTS_KEYBOARD", FIELD(WantsKeyboard), 0, "NO", TSettingWrite::Always},
    {"WANTS_MSG_BUTTONS", FIELD(WantsMsgButtons), 0, "NO", TSettingWrite::Always},
    {"WANTS_TITLE_BARS", FIELD(WantsTitleBars), 0, "NO", TSettingWrite::Always},
    {"WANTS_FLRIG_XMLRPC", FIELD(WantsFlrigSharing), 0, "NO", TSettingWrite::Always},
    {"WANTS_CWDAEMON", FIELD(WantsCwDaemonSharing), 0, "NO", TSettingWrite::Always},
    {"WANTS_AUTO_CQ", FIELD(WantsAutoCq), 0, "NO", TSettingWrite::Always},
    {"WANTS_RADIO_SHARING", FIELD(WantsRadioSharing), 0, "NO", TSettingWrite::Always},
    {"WANTS_LOGGER_UDP", FIELD(WantsLoggerUdp), 0, "NO", TSettingWrite::Always},
};

// A span over the table, so code elsewhere can walk the rows without knowing how many there are.
const std::span<const TSettingRow<TRestartSettings>> RestartKeys = RestartRows;

#undef FIELD

TRestartSettings::TRestartSettings()
{
    // For example, RadioBaud starts as "9600", AutoCqDelay as 3 and UserLogType as Arrl.
    ApplySettingDefaults<TRestartSettings>(RestartKeys, *this);
}

void TRestartSettings::ApplyLines(const std::vector<std::string>& lines)
{
    // The lines are applied in the order given, so a key that appears twice ends with its last
    // value.
    ApplySettingLines<TRestartSettings>(RestartKeys, RestartReading, lines, *this);
}

std::vector<std::string> TRestartSettings::Lines() const
{
    std::vector<std::string> lines = SettingLines<TRestartSettings>(RestartKeys, *this);
    // The end marker comes only after every key.
    lines.push_back(RestartEndMarker);
    return lines;
}
