/*
 * Loads the driver library from a path, resolves every entry point by name into a table, and
 * routes each driver call through that table so an absent entry point is reported rather than
 * called. ConnectDriver loads on demand, records when the connect began and issues the start-up
 * calls. RadioAnswered then compares the driver's silence count against that start time, and
 * DisconnectRadio unloads once the driver has been told. ReadTexts turns the driver's
 * count-and-index lists into strings for mode names and VFO memories.
 */
#include "RadioLib.h"

#include <cstring>
#include <utility>

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "RadioStartup.h"
#include "TextFields.h"

// The stored path gets the .dll extension when it lacks one, then is cut to PathCapacity.
TRadioLib::TRadioLib(const std::string& path) : libraryPath(CutText(LibraryFileName(path), PathCapacity)) { }

bool TRadioLib::TellMissing(TDriverEntry entry)
{
    if (const char* message = DriverEntryInfo(entry).MissingMessage)
        platform::ShowMessage(message);
    return false;
}

bool TRadioLib::Load()
{
    if (loaded)
        return true;
    if (!NamedFileExists(libraryPath)) {
        platform::ShowMessage("ERROR: Missing DLL " + libraryPath);
        return false;
    }
    handle = platform::LoadDynamicLibrary(libraryPath);
    // A library that failed to load leaves loaded false, so ResolveEntries empties the table; the
    // call still returns true because the file was there.
    loaded = handle != nullptr;
    ResolveEntries();
    return true;
}

void TRadioLib::ResolveEntries()
{
    if (!loaded) {
        platform::ShowMessage("Must first load DLL library");
        entries.fill(nullptr);
        return;
    }
    for (const TDriverEntryInfo& info : DriverEntries)
        entries[static_cast<size_t>(info.Entry)] = platform::FindEntryPoint(handle, info.Name);
}

void TRadioLib::Unload()
{
    if (loaded)
        platform::FreeDynamicLibrary(handle);
    loaded = false;
    handle = nullptr;
}

bool TRadioLib::ConnectDriver(int32_t radioId, const std::string&, const std::string& radioData, uintptr_t radioEvent,
                              const std::string& portName, bool titleBars)
{
    if (!Load()) {
        platform::ShowMessage("Failure loading the RadioLib");
        return false;
    }
    if (!HasEntry(TDriverEntry::CONNECTRADIO)) {
        return TellMissing(TDriverEntry::CONNECTRADIO);
    }
    // The title-bar flag goes in before the connect call, and the start time is taken just before
    // connecting so that RadioAnswered measures from it.
    Call<TDriverEntry::INITTITLEBARFLAG>(static_cast<uint8_t>(titleBars ? 1 : 0));
    connectStarted = std::chrono::steady_clock::now();
    Call<TDriverEntry::CONNECTRADIO>(portName.c_str(), radioEvent, radioData.c_str(), radioId);
    // The driver finds its menus, pictures and settings files in the station's Devices
    // folder, beside itself in a portable program folder.
    std::string folder = radioFolder.empty() ? platform::FolderOf(libraryPath) : radioFolder;
    // One trailing slash is dropped: "/x/radios/" is passed as "/x/radios".
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    Call<TDriverEntry::SETRADIODIRECTORY>(folder.c_str());
    return true;
}

void TRadioLib::DisconnectRadio(int32_t radioId)
{
    if (radioId != 1 && radioId != 2) {
        platform::ShowMessage("Invalid radio ID");
        return;
    }
    // The library is unloaded only when the disconnect entry point was actually called; a driver
    // lacking it stays loaded.
    if (Call<TDriverEntry::DISCONNECTRADIO>(radioId))
        Unload();
}

bool TRadioLib::RadioAnswered(int32_t radioId, int timeoutMs)
{
    if (!HasEntry(TDriverEntry::GETSECSINCELASTRESPONSE))
        return true;
    // The driver counts whole seconds from its last reply, or from building the radio object
    // (within this margin of our asking) when nothing came: a count short of the time since
    // we asked by more than its rounding means the radio spoke.
    constexpr int64_t ObjectBuiltWithinMs = 250;
    return platform::WaitServingUiThread(
        [&] {
            // A frequency (the start-up asks for it) tells at once, without that rounding.
            if (Read<TDriverEntry::GETFREQUENCY>(int32_t{0}, radioId) > 0)
                return true;
            const int64_t askedMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - connectStarted)
                    .count();
            const int64_t silentMs =
                (int64_t(Read<TDriverEntry::GETSECSINCELASTRESPONSE>(int32_t{0}, radioId)) + 1) * 1000;
            // Connected 2400 ms ago with the driver reporting 1 s: silentMs is 2000 and 2000 + 250
            // <= 2400, so the radio spoke; a report of 2 s gives 3250, which does not count yet.
            return silentMs + ObjectBuiltWithinMs <= askedMs;
        },
        timeoutMs);
}

template <TDriverEntry CountEntry, TDriverEntry TextEntry>
std::vector<std::string> TRadioLib::ReadTexts(int32_t capacity, int32_t radioId)
{
    std::vector<std::string> texts;
    if (!HasEntry(CountEntry) || !HasEntry(TextEntry))
        return texts;
    const int32_t count = Read<CountEntry>(int32_t{0}, radioId);
    // A count of zero or below yields an empty list.
    for (int32_t index = 0; index < count; ++index) {
        // One byte beyond capacity leaves room for the terminating zero; trimming at the first
        // zero drops the unused tail of the buffer.
        std::string text(static_cast<size_t>(capacity) + 1, '\0');
        Call<TextEntry>(capacity, text.data(), index, radioId);
        text.resize(std::strlen(text.c_str()));
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<TVFOMemory> TRadioLib::GetVfoMemories(int32_t radioId)
{
    std::vector<TVFOMemory> memories;
    for (const std::string& text :
         ReadTexts<TDriverEntry::GETNUMVFOMEMORIES, TDriverEntry::GETVFOMEMORYATINDEX>(VfoMemoryTextCapacity, radioId))
        memories.push_back(TVFOMemory::FromText(text));
    return memories;
}

std::vector<std::string> TRadioLib::GetModeNames(int32_t radioId)
{
    return ReadTexts<TDriverEntry::GETNUMMODES, TDriverEntry::GETMODENAMEATINDEX>(ModeNameCapacity, radioId);
}

int32_t TRadioLib::SetRadioSharing(TShareProtocol protocol, const TShareRequest& r, int32_t radioId)
{
    int32_t listening = 0;
    const int32_t on = r.On ? 1 : 0;
    // The allow list and idle time are sent only when sharing is being switched on.
    if (r.On)
        Call<TDriverEntry::SETRADIOSHARINGPEERS>(r.AllowList.c_str(), r.IdleMinutes);
    switch (protocol) {
    case TShareProtocol::Hamlib:
        Call<TDriverEntry::SETRADIOSHARING>(on, r.Address.c_str(), r.Port, &listening, radioId);
        break;
    case TShareProtocol::Flrig:
        Call<TDriverEntry::SETFLRIGSHARING>(on, r.Address.c_str(), r.Port, int32_t(r.AllowCatString ? 1 : 0),
                                            &listening, radioId);
        break;
    case TShareProtocol::CwDaemon:
        Call<TDriverEntry::SETCWDAEMONSHARING>(on, r.Address.c_str(), r.Port, &listening, radioId);
        break;
    }
    // Stays 0 when the protocol's entry point is missing or the driver writes nothing back.
    return listening;
}
