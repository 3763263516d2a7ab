#include "HolliskApp.h"

#include <charconv>
#include <vector>

#include <velmora/Files.h>

#include "KeyValueLines.h"
#include "TextHelpers.h"

namespace {

struct TTextSetting {
    const char* key;
    std::string THolliskApp::*item;
    size_t maxLength;
};

// A path is kept whole: cut, it would name another file.
constexpr TTextSetting TextSettings[] = {
    {"USER_DEFINED_LOG", &THolliskApp::UserDefinedLogFile, std::string::npos},
    {"SIO_LOG_COMPORT", &THolliskApp::Port, 6},
    {"SIO_LOG_BAUDRATE", &THolliskApp::Baud, 10},
    {"SIO_LOG_STOPBITS", &THolliskApp::StopBits, 4},
    {"SIO_LOG_DATABITS", &THolliskApp::DataBits, 1},
    {"SIO_LOG_PARITY", &THolliskApp::Parity, 4},
};

struct TFlagSetting {
    const char* key;
    bool THolliskApp::*item;
};

constexpr TFlagSetting FlagSettings[] = {
    {"WANTS_SIO_LOG", &THolliskApp::WantsSioLog},
    {"WANTS_ADIF_FORMAT", &THolliskApp::AdifFormat},
    {"WANTS_ARRL_FORMAT", &THolliskApp::ArrlFormat},
};

int DecimalOrZero(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

void CreateEmptyFileIfMissing(const std::string& path)
{
    if (!platform::FileExists(path))
        platform::AppendDurable(path, std::string());
}

THolliskApp::THolliskApp(const std::string& programFolder)
    : ProgramFolder(programFolder),
      LogFolder(programFolder + "SioLogs/"),
      RestartFile(platform::FindFileIgnoringCase(programFolder + "Hollisk_RESTART.txt"))
{
    ColumnWidths.fill(-1);
    if (!platform::FolderExists(LogFolder))
        platform::CreateFolder(LogFolder);
    DefaultLogFile = platform::FindFileIgnoringCase(LogFolder + "Hollisk_DEFAULTLOG.txt");
    CreateEmptyFileIfMissing(RestartFile);
    CreateEmptyFileIfMissing(DefaultLogFile);
}

void THolliskApp::Load()
{
    std::vector<std::string> lines;
    if (!platform::ReadAllLines(RestartFile, lines))
        return;
    std::string key, value;
    for (const std::string& line : lines) {
        if (!SplitKeyValueSkippingEmpty(line, key, value))
            continue;
        for (const TTextSetting& setting : TextSettings)
            if (SameText(key, setting.key))
                this->*setting.item = value.substr(0, setting.maxLength);
        for (const TFlagSetting& setting : FlagSettings)
            if (SameText(key, setting.key))
                this->*setting.item = YesValue(value);
        for (int i = 0; i < LogFieldCount; ++i)
            if (SameText(key, ColumnWidthKeys[i]))
                ColumnWidths[i] = DecimalOrZero(value);
    }
}

void THolliskApp::Save() const
{
    std::vector<std::string> lines;
    for (const TTextSetting& setting : TextSettings) {
        if (setting.item == &THolliskApp::UserDefinedLogFile &&
            (UserDefinedLogFile.empty() || !platform::FileExists(UserDefinedLogFile)))
            continue;
        lines.push_back(std::string(setting.key) + "=" + this->*setting.item);
    }
    for (const TFlagSetting& setting : FlagSettings)
        lines.push_back(std::string(setting.key) + "=" + YesNo(this->*setting.item));
    for (int i = 0; i < LogFieldCount; ++i)
        lines.push_back(std::string(ColumnWidthKeys[i]) + "=" + std::to_string(ColumnWidths[i]));
    platform::ReplaceFileLines(RestartFile, lines);
}

std::string THolliskApp::LogFileInUse() const
{
    return !UserDefinedLogFile.empty() && platform::FileExists(UserDefinedLogFile) ? UserDefinedLogFile
                                                                                    : DefaultLogFile;
}

void THolliskApp::SetUserDefinedLogFile(const std::string& path)
{
    UserDefinedLogFile = path;
    CreateEmptyFileIfMissing(path);
}

std::string THolliskApp::FormatName() const
{
    return AdifFormat ? "ADIF" : ArrlFormat ? "ARRL" : "NONE";
}

int THolliskApp::FormatIndex() const
{
    return AdifFormat ? 0 : ArrlFormat ? 1 : -1;
}

void THolliskApp::SetFormatIndex(int index)
{
    if (index < 0)
        return;
    AdifFormat = index == 0;
    ArrlFormat = index == 1;
}
