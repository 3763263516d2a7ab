// The operator's choices of the last run: the restart file's keys, in the order they are written.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SettingsRows.h"

enum class TUserLogType : uint8_t { Arrl = 0, Adif = 1 };

inline constexpr const char* LogColumnNames[12] = {"DATE", "FREQ", "MODE",   "PWR", "UTCON", "STN",
                                                   "SRST", "RRST", "UTCOFF", "QTH", "NAME",  "ORG"};

struct TRestartSettings {
    // Every setting at its default.
    TRestartSettings();

    bool DisableAltF4{};
    bool DisableScreenSaver{};
    bool WantCenteredForms{};
    bool ControlSubsetEnabled{};
    bool ShowFocMembers{};
    bool ShowCwoMembers{};
    bool WantsSioLogAdif{};
    bool WantsSioLogArrl{};
    std::string RadioComPort;
    std::string RadioBaud;
    std::string SioLogComPort;
    std::string SioLogBaudRate;
    std::string SioLogStopBits;
    std::string SioLogDataBits;
    std::string SioLogParity;
    std::string UserDefinedLogFile;
    TUserLogType UserLogType{};
    std::array<int32_t, 12> ColumnWidths{};
    int32_t AutoCqDelay{};
    bool WantsKeyboard{};
    bool WantsMsgButtons{};
    bool WantsTitleBars{};
    bool WantsAutoCq{};
    // The radio answers Hamlib clients on the INI file's network port after every connect.
    bool WantsRadioSharing{};
    // The same for flrig's XML-RPC clients and for loggers keying CW through cwdaemon's protocol.
    bool WantsFlrigSharing{};
    bool WantsCwDaemonSharing{};
    // Contacts that other programs log over UDP are filed here too.
    bool WantsLoggerUdp{};

    // Applies the file's lines in order (a later duplicate wins); values are trimmed,
    // texts cut to their capacity, and a key without a value keeps what was there.
    void ApplyLines(const std::vector<std::string>& lines);
    // The whole file: every key in table order, the end marker last.
    std::vector<std::string> Lines() const;
};

inline constexpr char RestartEndMarker[] = "END_OF_RESTART_FILE=YES";

// The restart file's keys, in the order they are written.
extern const std::span<const TSettingRow<TRestartSettings>> RestartKeys;
