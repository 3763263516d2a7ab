// A stand-in driver that exports only some entry points and logs every call,
// so tests see what the program hands a driver and that it copes with the rest missing.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Each entry point gets C linkage and default visibility, so the program can find it in the loaded
// library by its plain upper-case name.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// One line per logged call, in call order. It lives as long as the library stays loaded, and
// PARTIALDRIVERCALLS hands it out.
std::string calls;
// VFO memory texts in the order STOREVFOMEMORY received them, shared by every radio id.
std::vector<std::string> memories;
const char* const modeNames[] = {"FM", "AM", "FSK", "CW", "LSB", "USB", "CW", "FSR"};

void Log(const std::string& call)
{
    calls += call + "\n";
}

void CopyOut(const char* text, int32_t length, char* buffer)
{
    std::strncpy(buffer, text, static_cast<size_t>(length));
    // strncpy leaves the copy unterminated when the text has length characters or more, so the
    // terminator is written at index length. The caller's buffer must therefore hold length plus
    // one bytes.
    buffer[length] = '\0';
}
}   // namespace

EXPORT const char* PARTIALDRIVERCALLS()
{
    // The pointer stays valid only until the next logged call changes the string.
    return calls.c_str();
}

EXPORT void CONNECTRADIO(const char* portName, uintptr_t radioEvent, const char* portSettings, int32_t radioId)
{
    // The event handle is logged only as event or none, so callers can see whether one was passed
    // but not its value.
    Log("CONNECTRADIO(" + std::string(portName) + "," + (radioEvent ? "event" : "none") + "," + portSettings + "," +
        std::to_string(radioId) + ")");
}

EXPORT void DISCONNECTRADIO(int32_t radioId)
{
    Log("DISCONNECTRADIO(" + std::to_string(radioId) + ")");
}

// Listens on any port but 4536, which another program holds.
EXPORT void SETRADIOSHARING(int32_t on, const char* address, int32_t port, int32_t* listening, int32_t radioId)
{
    // After logging, the listening port is set to (on && port != 4536) ? port : 0, so turning
    // sharing off reports 0 for every port.
    Log("SETRADIOSHARING(" + std::to_string(on) + "," + address + "," + std::to_string(port) + "," +
        std::to_string(radioId) + ")");
    *listening = on && port != 4536 ? port : 0;
}
EXPORT void SETFLRIGSHARING(int32_t on, const char* address, int32_t port, int32_t allowCatString, int32_t* listening,
                            int32_t radioId)
{
    Log("SETFLRIGSHARING(" + std::to_string(on) + "," + address + "," + std::to_string(port) + "," +
        std::to_string(allowCatString) + "," + std::to_string(radioId) + ")");
    *listening = on ? port : 0;
}
EXPORT void SETCWDAEMONSHARING(int32_t on, const char* address, int32_t port, int32_t* listening, int32_t radioId)
{
    Log("SETCWDAEMONSHARING(" + std::to_string(on) + "," + address + "," + std::to_string(port) + "," +
        std::to_string(radioId) + ")");
    *listening = on ? port : 0;
}
EXPORT void SETRADIOSHARINGPEERS(const char* allowList, int32_t idleMinutes)
{
    Log("SETRADIOSHARINGPEERS(" + std::string(allowList) + "," + std::to_string(idleMinutes) + ")");
}
EXPORT void SETRADIODIRECTORY(const char* folder)
{
    Log("SETRADIODIRECTORY(" + std::string(folder) + ")");
}
EXPORT void UPDATEBANDLIMITS(const char* path)
{
    Log("UPDATEBANDLIMITS(" + std::string(path) + ")");
}

EXPORT void GETFREQUENCY(int32_t* frequency, int32_t radioId)
{
    // Only radio 1 gets a frequency. For any other id, the caller's value is left untouched.
    if (radioId == 1)
        *frequency = 14025500;
}

EXPORT void GETOUTPUTPOWER(int32_t* power, int32_t)
{
    *power = 1200;
}
EXPORT void GETMODE(int32_t* mode, int32_t)
{
    *mode = 6;
}

EXPORT void GETNUMMODES(int32_t* count, int32_t)
{
    *count = 8;
}

EXPORT void GETMODENAMEATINDEX(int32_t length, char* buffer, int32_t index, int32_t)
{
    // GETMODE reports index 6, so the program reads the mode name CW. An index outside 0..7 copies
    // an empty name.
    CopyOut(index >= 0 && index < 8 ? modeNames[index] : "", length, buffer);
}

EXPORT void STOREVFOMEMORY(const char* text, int32_t)
{
    // Memories accumulate across connects and disconnects; nothing here removes them.
    memories.emplace_back(text);
}
EXPORT void GETNUMVFOMEMORIES(int32_t* count, int32_t)
{
    *count = static_cast<int32_t>(memories.size());
}

EXPORT void GETVFOMEMORYATINDEX(int32_t length, char* buffer, int32_t index, int32_t)
{
    // An index out of range copies CW,0 rather than failing.
    CopyOut(index >= 0 && index < static_cast<int32_t>(memories.size()) ? memories[index].c_str() : "CW,0", length,
            buffer);
}

EXPORT void SETCENTEREDFORMSINFO(int32_t bottom, int32_t right, int32_t top, int32_t left, uint8_t flag)
{
    Log("SETCENTEREDFORMSINFO(" + std::to_string(bottom) + "," + std::to_string(right) + "," + std::to_string(top) +
        "," + std::to_string(left) + "," + std::to_string(flag) + ")");
}
