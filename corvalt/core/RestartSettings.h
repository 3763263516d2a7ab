// The operator's choices of the last run: the restart file's keys, in the order they are written.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class TUserLogType : uint8_t { Arrl = 0, Adif = 1 };

inline constexpr const char* LogColumnNames[12] = {"DATE", "FREQ", "MODE", "PWR", "UTCON", "STN",
                                                   "SRST", "RRST", "UTCOFF", "QTH", "NAME", "ORG"};

struct TRestartSettings {
    bool DisableAltF4 = false;
    bool DisableScreenSaver = false;
    bool WantCenteredForms = false;
    bool ControlSubsetEnabled = false;
    bool ShowFocMembers = false;
    bool ShowCwoMembers = false;
    bool WantsSioLogAdif = false;
    bool WantsSioLogArrl = false;
    std::string RadioComPort = "COM0";
    std::string RadioBaud = "9600";
    std::string SioLogComPort = "COM0";
    std::string SioLogBaudRate = "9600";
    std::string SioLogStopBits = "1";
    std::string SioLogDataBits = "8";
    std::string SioLogParity = "None";
    std::string UserDefinedLogFile;
    TUserLogType UserLogType = TUserLogType::Arrl;
    std::array<int32_t, 12> ColumnWidths = {70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70};
    int32_t AutoCqDelay = 3;
    bool WantsKeyboard = false;
    bool WantsMsgButtons = false;
    bool WantsTitleBars = false;
    bool WantsAutoCq = false;
    // The radio answers Hamlib clients on the INI file's network port after every connect.
    bool WantsRadioSharing = false;

    // Applies the file's lines in order (a later duplicate wins); values are trimmed,
    // texts cut to their capacity, and a key without a value keeps what was there.
    void ApplyLines(const std::vector<std::string>& lines);
    // The whole file: every key in table order, the end marker last.
    std::vector<std::string> Lines() const;
};

inline constexpr char RestartEndMarker[] = "END_OF_RESTART_FILE=YES";

using TRestartField = std::variant<bool*, std::string*, int32_t*, TUserLogType*>;
struct TRestartKey {
    const char* Key;
    size_t Capacity;   // texts only
    TRestartField (*Field)(TRestartSettings&);
};
extern const TRestartKey RestartKeys[35];
