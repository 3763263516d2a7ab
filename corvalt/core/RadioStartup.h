// Which driver library serves which radio model, with its line settings: the devices file.
#pragma once
#include <optional>
#include <string>
#include <vector>

class TRadioStartup {
public:
    static constexpr size_t ModelCapacity = 29;
    static constexpr size_t SettingsCapacity = 59;

    // Keeps the value of every RADIO= line, sorted ignoring case. Shows
    // "Could not open the radios file" and returns false when the file is absent.
    bool ReadDevicesFile(const std::string& path);
    // Driver library file name for the model, ".dll" appended when absent.
    std::optional<std::string> FindLibrary(const std::string& model) const;
    // The seven settings fields for the driver, the baud replaced unless baud is "DEFAULT".
    std::optional<std::string> BuildRadioData(const std::string& model, const std::string& baud) const;

    std::vector<std::string> Entries;

private:
    const std::string* FindEntry(const std::string& model) const;
};

class TRadioPairStartup {
public:
    bool ReadDevicesFile(const std::string& path);
    std::optional<std::string> FindLibrary(const std::string& model) const { return Left.FindLibrary(model); }
    std::optional<std::string> BuildRadioData(const std::string& model, const std::string& baud) const
    {
        return Left.BuildRadioData(model, baud);
    }

    TRadioStartup Left, Right;
};

// The library path with ".dll" added unless it already names one (in any letter case).
std::string LibraryFileName(const std::string& name);
