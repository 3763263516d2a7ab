#include "RestartSettings.h"

#include <KeyValueLines.h>
#include <TextHelpers.h>

#include "TextFields.h"

#define FIELD(member) [](TRestartSettings& s) -> TRestartField { return &s.member; }

const TRestartKey RestartKeys[35] = {
    {"DISABLE_ALTF4", 0, FIELD(DisableAltF4)},
    {"DISABLE_SCREENSAVER", 0, FIELD(DisableScreenSaver)},
    {"WANT_CENTERED_FORMS", 0, FIELD(WantCenteredForms)},
    {"CONTROL_SUBSET_ENABLED", 0, FIELD(ControlSubsetEnabled)},
    {"SHOW_FOC_MEMBERS", 0, FIELD(ShowFocMembers)},
    {"SHOW_CWO_MEMBERS", 0, FIELD(ShowCwoMembers)},
    {"WANTS_SIOLOG_ADIF", 0, FIELD(WantsSioLogAdif)},
    {"WANTS_SIOLOG_ARRL", 0, FIELD(WantsSioLogArrl)},
    {"RADIO_COM_PORT", 6, FIELD(RadioComPort)},
    {"RADIO_BAUD", 10, FIELD(RadioBaud)},
    {"SIOLOG_COM_PORT", 6, FIELD(SioLogComPort)},
    {"SIOLOG_BAUD_RATE", 10, FIELD(SioLogBaudRate)},
    {"SIOLOG_STOP_BITS", 4, FIELD(SioLogStopBits)},
    {"SIOLOG_DATA_BITS", 1, FIELD(SioLogDataBits)},
    {"SIOLOG_PARITY", 4, FIELD(SioLogParity)},
    {"USER_DEFINED_LOGFILE", 260, FIELD(UserDefinedLogFile)},
    {"USER_DEFINED_LOGTYPE", 0, FIELD(UserLogType)},
    {"LOG_DISPLAY_COLWIDTH_DATE", 0, FIELD(ColumnWidths[0])},
    {"LOG_DISPLAY_COLWIDTH_FREQ", 0, FIELD(ColumnWidths[1])},
    {"LOG_DISPLAY_COLWIDTH_MODE", 0, FIELD(ColumnWidths[2])},
    {"LOG_DISPLAY_COLWIDTH_PWR", 0, FIELD(ColumnWidths[3])},
    {"LOG_DISPLAY_COLWIDTH_UTCON", 0, FIELD(ColumnWidths[4])},
    {"LOG_DISPLAY_COLWIDTH_STN", 0, FIELD(ColumnWidths[5])},
    {"LOG_DISPLAY_COLWIDTH_SRST", 0, FIELD(ColumnWidths[6])},
    {"LOG_DISPLAY_COLWIDTH_RRST", 0, FIELD(ColumnWidths[7])},
    {"LOG_DISPLAY_COLWIDTH_UTCOFF", 0, FIELD(ColumnWidths[8])},
    {"LOG_DISPLAY_COLWIDTH_QTH", 0, FIELD(ColumnWidths[9])},
    {"LOG_DISPLAY_COLWIDTH_NAME", 0, FIELD(ColumnWidths[10])},
    {"LOG_DISPLAY_COLWIDTH_ORG", 0, FIELD(ColumnWidths[11])},
    {"AUTO_CQ_DELAY", 0, FIELD(AutoCqDelay)},
    {"WANTS_KEYBOARD", 0, FIELD(WantsKeyboard)},
    {"WANTS_MSG_BUTTONS", 0, FIELD(WantsMsgButtons)},
    {"WANTS_TITLE_BARS", 0, FIELD(WantsTitleBars)},
    {"WANTS_AUTO_CQ", 0, FIELD(WantsAutoCq)},
    {"WANTS_RADIO_SHARING", 0, FIELD(WantsRadioSharing)},
};

#undef FIELD

namespace {

struct TApplyValue {
    const std::string& value;
    size_t capacity;
    void operator()(bool* flag) const { *flag = YesValue(value); }
    void operator()(std::string* text) const { *text = CutText(value, capacity); }
    void operator()(int32_t* number) const { *number = DecimalValue(value); }
    // Only the word ARRL keeps the ARRL form; anything else is taken as ADIF.
    void operator()(TUserLogType* type) const { *type = SameText(value, "ARRL") ? TUserLogType::Arrl : TUserLogType::Adif; }
};

struct TValueText {
    std::string operator()(bool* flag) const { return YesNo(*flag); }
    std::string operator()(std::string* text) const { return *text; }
    std::string operator()(int32_t* number) const { return std::to_string(*number); }
    std::string operator()(TUserLogType* type) const { return *type == TUserLogType::Adif ? "ADIF" : "ARRL"; }
};

} // namespace

void TRestartSettings::ApplyLines(const std::vector<std::string>& lines)
{
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitKeyValue(line, key, value))
            continue;
        value = Trim(value);
        if (value.empty())
            continue;
        for (const TRestartKey& restart : RestartKeys)
            if (SameText(key, restart.Key))
                std::visit(TApplyValue{value, restart.Capacity}, restart.Field(*this));
    }
}

std::vector<std::string> TRestartSettings::Lines() const
{
    TRestartSettings values = *this;   // the table hands out writable fields
    std::vector<std::string> lines;
    for (const TRestartKey& restart : RestartKeys)
        lines.push_back(std::string(restart.Key) + "=" + std::visit(TValueText{}, restart.Field(values)));
    lines.push_back(RestartEndMarker);
    return lines;
}
