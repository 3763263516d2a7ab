// The driver library bound at run time: loaded by path, every entry point found by name,
// and one guarded call per entry point that never calls through a missing one.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <velmora/DynamicLibrary.h>

#include "DriverEntries.h"
#include "ShareRequest.h"
#include "VfoMemory.h"

class TRadioLib {
public:
    static constexpr size_t PathCapacity = 260;
    static constexpr int32_t VfoMemoryTextCapacity = 14;
    static constexpr int32_t ModeNameCapacity = 9;

    explicit TRadioLib(const std::string& libraryPath);
    TRadioLib(const TRadioLib&) = delete;
    TRadioLib& operator=(const TRadioLib&) = delete;

    // True unless the file is missing; a file that would not load leaves every entry point empty.
    bool Load();
    void Unload();
    bool IsLoaded() const { return loaded; }
    bool HasEntry(TDriverEntry entry) const { return entries[static_cast<size_t>(entry)] != nullptr; }
    const std::string& LibraryPath() const { return libraryPath; }
    void SetRadioRestartPath(const std::string& path);
    // The folder the driver keeps its settings and menus in; empty: the library's own folder.
    void SetRadioFolder(const std::string& folder) { radioFolder = folder; }

    // Loads, sets the title-bar flag, connects the radio and tells the driver its folder.
    bool ConnectDriver(int32_t radioId, const std::string& radioModel, const std::string& radioData,
                       uintptr_t radioEvent, const std::string& portName, bool titleBars);
    // Disconnects the radio and unloads the library.
    void DisconnectRadio(int32_t radioId);
    // Whether the radio has answered anything since the connect began, waiting up to
    // timeoutMs for replies still on their way; a driver that cannot tell is trusted.
    bool RadioAnswered(int32_t radioId, int timeoutMs);

    void SetLogRequestEventHandle(uintptr_t logRequestEvent, int32_t radioId);
    void SetMsgEventHandles(uintptr_t msgOverEvent, uintptr_t msgStartEvent, int32_t radioId);
    int32_t GetMsgId(int32_t radioId);
    void StoreVfoMemory(const std::string& memoryText, int32_t radioId);
    std::vector<TVFOMemory> GetVfoMemories(int32_t radioId);
    void UpdateBandLimits();
    int32_t GetFrequency(int32_t radioId);
    int32_t GetOutputPower(int32_t radioId);
    void ReadFrequency(int32_t radioId);
    void SetAutoRepeatDelayTime(const std::string& seconds, int32_t radioId);
    void SetAutoRepeatStatus(bool on, int32_t radioId);
    void SetMsgAtIndex(const std::string& text, int32_t index, int32_t radioId);
    void SendMsgAtIndex(int32_t index, int32_t radioId);
    void StopAutoRepeatMessage(int32_t radioId);
    int32_t GetRitFreq(int32_t radioId);
    int32_t GetXitFreq(int32_t radioId);
    bool GetRitIsOn(int32_t radioId);
    bool GetXitIsOn(int32_t radioId);
    void SetBaudRate(const std::string& baud, int32_t radioId);
    void ReadMode(int32_t radioId);
    std::vector<std::string> GetModeNames(int32_t radioId);
    int32_t GetMode(int32_t radioId);
    int32_t GetKeyerSpeed(int32_t radioId);
    int32_t GetSecSinceLastResponse(int32_t radioId);
    bool PortConnectsToRadio();
    void ShowKeyboard(int32_t radioId);
    void HideKeyboard(int32_t radioId);
    void ShowMsgButtons(int32_t radioId);
    void HideMsgButtons(int32_t radioId);
    void ShowTitleBars(int32_t radioId);
    void HideTitleBars(int32_t radioId);
    void TurnOffRadio(int32_t radioId);
    void ShowConfig();
    void HideConfigPanel(int32_t radioId);
    void HideClosePanel(int32_t radioId);
    void HideSmallPanel(int32_t radioId);
    void ShowSmallPanel(int32_t radioId);
    void DisableMoreFormEscapeKey(int32_t radioId);
    void ShowMoreControls(int32_t radioId);
    bool SupportsRit();
    bool SupportsXit();
    void SetCenteredFormsInfo(int32_t bottom, int32_t right, int32_t top, int32_t left);
    // The port the radio now answers the protocol's clients on; 0 when off or it could not
    // listen. A driver without the allow-list entry lets in this computer alone.
    int32_t SetRadioSharing(TShareProtocol protocol, const TShareRequest& request, int32_t radioId);

private:
    // Calls the entry point when the driver has it; otherwise tells the operator what the
    // list says (or nothing) and returns false.
    template <TDriverEntry Entry, typename... TArgs> bool Call(TArgs... args);
    // A getter's call: the value the driver writes through its first argument, or the
    // neutral value when it lacks the entry point.
    template <TDriverEntry Entry, typename T, typename... TArgs> T Read(T neutral, TArgs... args);
    void ResolveEntries();

    std::string libraryPath;
    std::string radioRestartPath;
    std::string radioFolder;
    bool loaded = false;
    platform::TLibraryHandle handle = nullptr;
    std::array<void*, DriverEntryCount> entries{};
    std::chrono::steady_clock::time_point connectStarted;
};
