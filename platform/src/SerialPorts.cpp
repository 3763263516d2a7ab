#include "SerialPorts.h"

#include <velmora/Files.h>
#include <velmora/SerialDevice.h>
#include <velmora/StationFolder.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* SysClassTty = "/sys/class/tty/";

// Adapters first: they are what an operator plugs in for the radio.
struct TDeviceFamily {
    std::string_view prefix;
    bool onlyRealUarts;
};
constexpr TDeviceFamily DeviceFamilies[] = {
    {"ttyUSB", false},
    {"ttyACM", false},
    {"ttyS", true},
};

bool SameTextAscii(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name from a settings file must never walk out of the ports folder.
bool UsablePortName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Splits a name into its text and its trailing number, so COM2 comes before COM10.
std::pair<std::string, unsigned long> NaturalKey(const std::string& name)
{
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    std::string text = name.substr(0, digits);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string_view number(name.c_str() + digits, name.size() - digits);
    unsigned long value = 0;
    for (char c : number.substr(0, 9))
        value = value * 10 + static_cast<unsigned long>(c - '0');
    return {text, value};
}

void SortNaturally(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        auto ka = NaturalKey(a);
        auto kb = NaturalKey(b);
        return ka != kb ? ka < kb : a < b;
    });
}

// Every visible entry of a folder; 0, or the error that kept it from being read.
int FolderEntries(const std::string& folder, std::vector<std::string>& entries)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return errno;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            entries.emplace_back(entry->d_name);
    }
    closedir(dir);
    return 0;
}

bool IsCharacterDevice(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// The kernel always lists its ttyS ports; only those with a UART behind them are ports.
bool IsRealUart(const std::string& ttyName)
{
    int fd = open(("/dev/" + ttyName).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info {};
    bool real = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    close(fd);
    return real;
}

int PresentDevices(std::vector<std::string>& devices)
{
    std::vector<std::string> entries;
    if (int error = FolderEntries(SysClassTty, entries))
        return error;
    std::vector<std::string> present;
    for (const std::string& name : entries) {
        char target[512] = {};
        ssize_t length = readlink((SysClassTty + name).c_str(), target, sizeof target - 1);
        if (length > 0 && !std::strstr(target, "/virtual/"))
            present.push_back(name);
    }
    devices = OrderSerialDevices(present, IsRealUart);
    return 0;
}

// The ports folder's entries; a folder that is not there simply has none.
int PortsFolderEntries(const std::string& folder, std::vector<std::string>& entries)
{
    const int error = FolderEntries(folder, entries);
    return error == ENOENT ? 0 : error;
}

} // namespace

std::string SerialPortsFolder()
{
    const char* configured = std::getenv("VELMORA_PORTS");
    std::string folder = configured && *configured ? configured : ChooseStationFolder(ProgramFolder()) + "Ports";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::vector<std::string> OrderSerialDevices(const std::vector<std::string>& ttyNames,
                                            bool (*isRealUart)(const std::string& ttyName))
{
    std::vector<std::string> ordered;
    for (const TDeviceFamily& family : DeviceFamilies) {
        std::vector<std::pair<unsigned long, std::string>> members;
        for (const std::string& name : ttyNames) {
            std::string_view view(name);
            if (!view.starts_with(family.prefix) || !AllDigits(view.substr(family.prefix.size())))
                continue;
            if (family.onlyRealUarts && !isRealUart(name))
                continue;
            members.emplace_back(NaturalKey(name).second, name);
        }
        std::sort(members.begin(), members.end());
        for (auto& member : members)
            ordered.push_back(std::move(member.second));
    }
    return ordered;
}

int ListSerialPortNames(std::vector<std::string>& names)
{
    names.clear();
    const std::string folder = SerialPortsFolder();
    std::vector<std::string> entries;
    int error = PortsFolderEntries(folder, entries);
    if (error)
        return error;
    if (!entries.empty()) {
        for (const std::string& entry : entries) {
            if (IsCharacterDevice(folder + entry))
                names.push_back(entry);
        }
        SortNaturally(names);
        return 0;
    }
    std::vector<std::string> devices;
    if ((error = PresentDevices(devices)))
        return error;
    for (size_t i = 0; i < devices.size(); ++i)
        names.push_back("COM" + std::to_string(i + 1));
    return 0;
}

int ResolveSerialPort(const std::string& portName, std::string& path)
{
    if (!UsablePortName(portName))
        return ENOENT;
    const std::string folder = SerialPortsFolder();
    std::vector<std::string> entries;
    int error = PortsFolderEntries(folder, entries);
    if (error)
        return error;
    if (!entries.empty()) {
        auto exact = std::find(entries.begin(), entries.end(), portName);
        auto found = exact != entries.end() ? exact
                                            : std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
                                                  return SameTextAscii(e, portName);
                                              });
        if (found == entries.end())
            return ENOENT;
        path = folder + *found;
        return 0;
    }
    std::string_view name(portName);
    if (name.size() < 4 || !SameTextAscii(name.substr(0, 3), "COM") || !AllDigits(name.substr(3)) || name[3] == '0')
        return ENOENT;
    std::vector<std::string> devices;
    if ((error = PresentDevices(devices)))
        return error;
    size_t number = NaturalKey(portName).second;
    if (name.size() > 6 || number > devices.size())
        return ENOENT;
    path = "/dev/" + devices[number - 1];
    return 0;
}

} // namespace platform
