#include "SerialPorts.h"

#include <velmora/Files.h>
#include <velmora/SerialDevice.h>
#include <velmora/StationFolder.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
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
constexpr const char* StableDeviceLinks = "/dev/serial/by-id/";
// The devices the suite has named in a ports folder it made, one path a line; a folder
// without it belongs to the operator (or the simulator) and gets no names from us.
constexpr const char* SeenDevicesFile = ".seen-devices";
constexpr int HighestPortNumber = 254;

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
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// The kernel always lists its ttyS ports; only those with a UART behind them are ports.
bool IsRealUart(const std::string& ttyName)
{
    int fd = open(("/dev/" + ttyName).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    bool real = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    close(fd);
    return real;
}

// The stable /dev/serial/by-id link of a tty, so its name survives replugging; else its node.
std::string StablePath(const std::string& ttyName)
{
    const std::string node = "/dev/" + ttyName;
    std::vector<std::string> links;
    if (FolderEntries(StableDeviceLinks, links) == 0) {
        std::sort(links.begin(), links.end());
        for (const std::string& link : links) {
            char* target = realpath((StableDeviceLinks + link).c_str(), nullptr);
            const bool same = target && node == target;
            std::free(target);
            if (same)
                return StableDeviceLinks + link;
        }
    }
    return node;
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
    devices.clear();
    for (const std::string& tty : OrderSerialDevices(present, IsRealUart))
        devices.push_back(StablePath(tty));
    return 0;
}

std::string LinkTarget(const std::string& link)
{
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

// The lowest COMn the folder does not hold, looked up without regard to case; "" when all are taken.
std::string NextFreePortName(const std::vector<std::string>& entries)
{
    for (int number = 1; number <= HighestPortNumber; ++number) {
        const std::string name = "COM" + std::to_string(number);
        if (std::none_of(entries.begin(), entries.end(), [&](const std::string& e) { return SameTextAscii(e, name); }))
            return name;
    }
    return {};
}

// Gives each device not seen before the next free name; a name once given is never re-pointed.
void NameNewDevices(const std::string& folder, const std::vector<std::string>& devices)
{
    std::vector<std::string> seenLines;
    if (!ReadAllLines(folder + SeenDevicesFile, seenLines))
        return;
    std::set<std::string> seen(seenLines.begin(), seenLines.end());
    std::vector<std::string> entries;
    if (FolderEntries(folder, entries) != 0)
        return;
    for (const std::string& entry : entries)
        seen.insert(LinkTarget(folder + entry));
    bool named = false;
    for (const std::string& device : devices) {
        if (seen.count(device))
            continue;
        const std::string name = NextFreePortName(entries);
        if (name.empty() || symlink(device.c_str(), (folder + name).c_str()) != 0)
            break;
        entries.push_back(name);
        seen.insert(device);
        seenLines.push_back(device);
        named = true;
    }
    if (named)
        ReplaceFileLines(folder + SeenDevicesFile, seenLines);
}

// A program's first use of a ports folder: makes the folder when it is missing, and names
// the devices that appeared since the last start.
int ReadyPortsFolder(const std::string& folder)
{
    static std::mutex lock;
    static std::set<std::string> ready;
    std::lock_guard guard(lock);
    if (ready.count(folder))
        return 0;
    std::vector<std::string> devices;
    if (FolderExists(folder) && !FileExists(folder + SeenDevicesFile)) {
        ready.insert(folder);
        return 0;
    }
    if (int error = PresentDevices(devices))
        return error;
    if (!PreparePortsFolder(folder, devices))
        return errno ? errno : EACCES;
    ready.insert(folder);
    return 0;
}

// The ports folder's entries; the folder is made on first use.
int PortsFolderEntries(const std::string& folder, std::vector<std::string>& entries)
{
    if (int error = ReadyPortsFolder(folder))
        return error;
    return FolderEntries(folder, entries);
}

}   // namespace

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

bool PreparePortsFolder(const std::string& path, const std::vector<std::string>& devices)
{
    if (path.empty())
        return false;
    const std::string folder = path.back() == '/' ? path : path + '/';
    if (!FolderExists(folder)) {
        if (!CreateFolder(folder.substr(0, folder.size() - 1)) ||
            !ReplaceFileText(folder + SeenDevicesFile, std::string()))
            return false;
    }
    NameNewDevices(folder, devices);
    return true;
}

int ListSerialPortNames(std::vector<std::string>& names)
{
    names.clear();
    const std::string folder = SerialPortsFolder();
    std::vector<std::string> entries;
    if (int error = PortsFolderEntries(folder, entries))
        return error;
    for (const std::string& entry : entries) {
        if (IsCharacterDevice(folder + entry))
            names.push_back(entry);
    }
    SortNaturally(names);
    return 0;
}

int ResolveSerialPort(const std::string& portName, std::string& path)
{
    if (!UsablePortName(portName))
        return ENOENT;
    const std::string folder = SerialPortsFolder();
    std::vector<std::string> entries;
    if (PortsFolderEntries(folder, entries) != 0)
        return ENOENT;
    auto exact = std::find(entries.begin(), entries.end(), portName);
    auto found =
        exact != entries.end() ? exact : std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
            return SameTextAscii(e, portName);
        });
    if (found == entries.end())
        return ENOENT;
    path = folder + *found;
    return 0;
}

}   // namespace platform
