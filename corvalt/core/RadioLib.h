// The driver library bound at run time: loaded by path, every entry point found by name,
// and one guarded call that never calls through a missing entry point.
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

// A getter's call, for whatever calls the entry points: the value the driver writes through
// the first argument, or the neutral value when the entry point was not called.
template <typename TCaller> class TEntryReads {
public:
    template <TDriverEntry Entry, typename T, typename... TArgs> T Read(T neutral, TArgs... args)
    {
        T value = neutral;
        static_cast<TCaller&>(*this).template Call<Entry>(&value, args...);
        return value;
    }
};

class TRadioLib : public TEntryReads<TRadioLib> {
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
    // The folder the driver keeps its settings and menus in; empty: the library's own folder.
    void SetRadioFolder(const std::string& folder) { radioFolder = folder; }

    // Calls the entry point when the driver has it; otherwise tells the operator what the
    // list says (or nothing) and returns false.
    template <TDriverEntry Entry, typename... TArgs> bool Call(TArgs... args)
    {
        void* address = entries[static_cast<size_t>(Entry)];
        if (!address)
            return TellMissing(Entry);
        reinterpret_cast<typename TDriverSignature<Entry>::Type*>(address)(args...);
        return true;
    }

    // Loads, sets the title-bar flag, connects the radio and tells the driver its folder.
    bool ConnectDriver(int32_t radioId, const std::string& radioModel, const std::string& radioData,
                       uintptr_t radioEvent, const std::string& portName, bool titleBars);
    // Disconnects the radio and unloads the library.
    void DisconnectRadio(int32_t radioId);
    // Whether the radio has answered anything since the connect began, waiting up to
    // timeoutMs for replies still on their way; a driver that cannot tell is trusted.
    bool RadioAnswered(int32_t radioId, int timeoutMs);

    std::vector<TVFOMemory> GetVfoMemories(int32_t radioId);
    std::vector<std::string> GetModeNames(int32_t radioId);
    // The port the radio now answers the protocol's clients on; 0 when off or it could not
    // listen. A driver without the allow-list entry lets in this computer alone.
    int32_t SetRadioSharing(TShareProtocol protocol, const TShareRequest& request, int32_t radioId);

private:
    // Tells the operator what the list says of a missing entry point; always false.
    static bool TellMissing(TDriverEntry entry);
    // A list the driver hands out as a count and a text at each index, each text cut to capacity.
    template <TDriverEntry CountEntry, TDriverEntry TextEntry>
    std::vector<std::string> ReadTexts(int32_t capacity, int32_t radioId);
    void ResolveEntries();

    std::string libraryPath;
    std::string radioFolder;
    bool loaded = false;
    platform::TLibraryHandle handle = nullptr;
    std::array<void*, DriverEntryCount> entries{};
    std::chrono::steady_clock::time_point connectStarted;
};
