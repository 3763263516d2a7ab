#include "RadioLib.h"

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "RadioStartup.h"
#include "TextFields.h"

using namespace driverfn;

TRadioLib::TRadioLib(const std::string& path) : libraryPath(CutText(LibraryFileName(path), PathCapacity))
{
}

template <typename TSignature, typename... TArgs>
bool TRadioLib::Call(TDriverEntry entry, TArgs... args)
{
    void* address = entries[static_cast<size_t>(entry)];
    if (!address) {
        if (const char* message = DriverEntries[static_cast<size_t>(entry)].MissingMessage)
            platform::ShowMessage(message);
        return false;
    }
    reinterpret_cast<TSignature*>(address)(args...);
    return true;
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

void TRadioLib::SetRadioRestartPath(const std::string& path)
{
    radioRestartPath = CutText(path, PathCapacity);
}

bool TRadioLib::ConnectDriver(int32_t radioId, const std::string&, const std::string& radioData,
                              uintptr_t radioEvent, const std::string& portName, bool titleBars)
{
    if (!Load()) {
        platform::ShowMessage("Failure loading the RadioLib");
        return false;
    }
    if (!HasEntry(TDriverEntry::ConnectRadio)) {
        platform::ShowMessage(DriverEntries[static_cast<size_t>(TDriverEntry::ConnectRadio)].MissingMessage);
        return false;
    }
    Call<TByte>(TDriverEntry::InitTitleBarFlag, static_cast<uint8_t>(titleBars ? 1 : 0));
    connectStarted = std::chrono::steady_clock::now();
    Call<TConnect>(TDriverEntry::ConnectRadio, portName.c_str(), radioEvent, radioData.c_str(), radioId);
    // The driver finds its menus, pictures and settings files beside itself.
    std::string folder = platform::FolderOf(libraryPath);
    if (!folder.empty())
        folder.pop_back();
    if (HasEntry(TDriverEntry::SetRadioDirectory))
        Call<TText>(TDriverEntry::SetRadioDirectory, folder.c_str());
    return true;
}

void TRadioLib::DisconnectRadio(int32_t radioId)
{
    if (radioId != 1 && radioId != 2) {
        platform::ShowMessage("Invalid radio ID");
        return;
    }
    if (Call<TId>(TDriverEntry::DisconnectRadio, radioId))
        Unload();
}

bool TRadioLib::RadioAnswered(int32_t radioId, int timeoutMs)
{
    if (!HasEntry(TDriverEntry::GetSecSinceLastResponse))
        return true;
    // The driver counts whole seconds from its last reply, or from building the radio object
    // (within this margin of our asking) when nothing came: a count short of the time since
    // we asked by more than its rounding means the radio spoke.
    constexpr int64_t ObjectBuiltWithinMs = 250;
    return platform::WaitServingUiThread(
        [&] {
            const int64_t askedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - connectStarted)
                                        .count();
            const int64_t silentMs = (int64_t(GetSecSinceLastResponse(radioId)) + 1) * 1000;
            return silentMs + ObjectBuiltWithinMs <= askedMs;
        },
        timeoutMs);
}

void TRadioLib::SetLogRequestEventHandle(uintptr_t logRequestEvent, int32_t radioId)
{
    Call<TEventId>(TDriverEntry::SetLogRequestEventHandle, logRequestEvent, radioId);
}

void TRadioLib::SetMsgEventHandles(uintptr_t msgOverEvent, uintptr_t msgStartEvent, int32_t radioId)
{
    Call<TTwoEventsId>(TDriverEntry::SetMsgEventHandles, msgOverEvent, msgStartEvent, radioId);
}

int32_t TRadioLib::GetMsgId(int32_t radioId)
{
    int32_t id = -1;
    Call<TIntOut>(TDriverEntry::GetMsgId, &id, radioId);
    return id;
}

void TRadioLib::StoreVfoMemory(const std::string& memoryText, int32_t radioId)
{
    Call<TTextId>(TDriverEntry::StoreVfoMemory, memoryText.c_str(), radioId);
}

std::vector<TVFOMemory> TRadioLib::GetVfoMemories(int32_t radioId)
{
    std::vector<TVFOMemory> memories;
    if (!HasEntry(TDriverEntry::GetNumVfoMemories) || !HasEntry(TDriverEntry::GetVfoMemoryAtIndex))
        return memories;
    int32_t count = 0;
    Call<TIntOut>(TDriverEntry::GetNumVfoMemories, &count, radioId);
    for (int32_t index = 0; index < count; ++index) {
        char text[VfoMemoryTextCapacity + 1] = {};
        Call<TBufferAt>(TDriverEntry::GetVfoMemoryAtIndex, VfoMemoryTextCapacity, text, index, radioId);
        text[VfoMemoryTextCapacity] = '\0';
        memories.push_back(TVFOMemory::FromText(text));
    }
    return memories;
}

void TRadioLib::UpdateBandLimits()
{
    Call<TText>(TDriverEntry::UpdateBandLimits, radioRestartPath.c_str());
}

int32_t TRadioLib::GetFrequency(int32_t radioId)
{
    int32_t frequency = 0;
    Call<TIntOut>(TDriverEntry::GetFrequency, &frequency, radioId);
    return frequency;
}

int32_t TRadioLib::GetOutputPower(int32_t radioId)
{
    int32_t power = 0;
    Call<TIntOut>(TDriverEntry::GetOutputPower, &power, radioId);
    return power;
}

void TRadioLib::ReadFrequency(int32_t radioId)
{
    Call<TId>(TDriverEntry::ReadFrequency, radioId);
}

void TRadioLib::SetAutoRepeatDelayTime(const std::string& seconds, int32_t radioId)
{
    Call<TTextId>(TDriverEntry::SetAutoRepeatDelayTime, seconds.c_str(), radioId);
}

void TRadioLib::SetAutoRepeatStatus(bool on, int32_t radioId)
{
    Call<TIntId>(TDriverEntry::SetAutoRepeatStatus, int32_t(on ? 1 : 0), radioId);
}

void TRadioLib::SetMsgAtIndex(const std::string& text, int32_t index, int32_t radioId)
{
    Call<TTextIntId>(TDriverEntry::SetMsgAtIndex, text.c_str(), index, radioId);
}

void TRadioLib::SendMsgAtIndex(int32_t index, int32_t radioId)
{
    Call<TIntId>(TDriverEntry::SendMsgAtIndex, index, radioId);
}

void TRadioLib::StopAutoRepeatMessage(int32_t radioId)
{
    Call<TId>(TDriverEntry::StopAutoRepeatMessage, radioId);
}

int32_t TRadioLib::GetRitFreq(int32_t radioId)
{
    int32_t offset = 0;
    Call<TIntOut>(TDriverEntry::GetRitFreq, &offset, radioId);
    return offset;
}

int32_t TRadioLib::GetXitFreq(int32_t radioId)
{
    int32_t offset = 0;
    Call<TIntOut>(TDriverEntry::GetXitFreq, &offset, radioId);
    return offset;
}

bool TRadioLib::GetRitIsOn(int32_t radioId)
{
    uint8_t on = 0;
    Call<TFlagOut>(TDriverEntry::GetRitIsOn, &on, radioId);
    return on != 0;
}

bool TRadioLib::GetXitIsOn(int32_t radioId)
{
    uint8_t on = 0;
    Call<TFlagOut>(TDriverEntry::GetXitIsOn, &on, radioId);
    return on != 0;
}

void TRadioLib::SetBaudRate(const std::string& baud, int32_t radioId)
{
    Call<TTextId>(TDriverEntry::SetBaudRate, baud.c_str(), radioId);
}

void TRadioLib::ReadMode(int32_t radioId)
{
    Call<TId>(TDriverEntry::ReadMode, radioId);
}

std::vector<std::string> TRadioLib::GetModeNames(int32_t radioId)
{
    std::vector<std::string> names;
    if (!HasEntry(TDriverEntry::GetNumModes) || !HasEntry(TDriverEntry::GetModeNameAtIndex))
        return names;
    int32_t count = 0;
    Call<TIntOut>(TDriverEntry::GetNumModes, &count, radioId);
    for (int32_t index = 0; index < count; ++index) {
        char name[ModeNameCapacity + 1] = {};
        Call<TBufferAt>(TDriverEntry::GetModeNameAtIndex, ModeNameCapacity, name, index, radioId);
        name[ModeNameCapacity] = '\0';
        names.emplace_back(name);
    }
    return names;
}

int32_t TRadioLib::GetMode(int32_t radioId)
{
    int32_t mode = 0;
    Call<TIntOut>(TDriverEntry::GetMode, &mode, radioId);
    return mode;
}

int32_t TRadioLib::GetKeyerSpeed(int32_t radioId)
{
    int32_t speed = 0;
    Call<TIntOut>(TDriverEntry::GetKeyerSpeed, &speed, radioId);
    return speed;
}

int32_t TRadioLib::GetSecSinceLastResponse(int32_t radioId)
{
    int32_t seconds = 0;
    Call<TIntOut>(TDriverEntry::GetSecSinceLastResponse, &seconds, radioId);
    return seconds;
}

bool TRadioLib::PortConnectsToRadio()
{
    uint8_t connected = 0;
    Call<TFlagOnly>(TDriverEntry::PortConnectsToRadio, &connected);
    return connected != 0;
}

void TRadioLib::ShowKeyboard(int32_t radioId) { Call<TId>(TDriverEntry::ShowKeyboard, radioId); }
void TRadioLib::HideKeyboard(int32_t radioId) { Call<TId>(TDriverEntry::HideKeyboard, radioId); }
void TRadioLib::ShowMsgButtons(int32_t radioId) { Call<TId>(TDriverEntry::ShowMsgButtons, radioId); }
void TRadioLib::HideMsgButtons(int32_t radioId) { Call<TId>(TDriverEntry::HideMsgButtons, radioId); }
void TRadioLib::ShowTitleBars(int32_t radioId) { Call<TId>(TDriverEntry::ShowTitleBars, radioId); }
void TRadioLib::HideTitleBars(int32_t radioId) { Call<TId>(TDriverEntry::HideTitleBars, radioId); }
void TRadioLib::TurnOffRadio(int32_t radioId) { Call<TId>(TDriverEntry::TurnOffRadio, radioId); }
void TRadioLib::ShowConfig() { Call<TVoid>(TDriverEntry::ShowConfig); }
void TRadioLib::HideConfigPanel(int32_t radioId) { Call<TId>(TDriverEntry::HideConfigPanel, radioId); }
void TRadioLib::HideClosePanel(int32_t radioId) { Call<TId>(TDriverEntry::HideClosePanel, radioId); }
void TRadioLib::HideSmallPanel(int32_t radioId) { Call<TId>(TDriverEntry::HideSmallPanel, radioId); }
void TRadioLib::ShowSmallPanel(int32_t radioId) { Call<TId>(TDriverEntry::ShowSmallPanel, radioId); }
void TRadioLib::DisableMoreFormEscapeKey(int32_t radioId) { Call<TId>(TDriverEntry::DisableMoreFormEscapeKey, radioId); }
void TRadioLib::ShowMoreControls(int32_t radioId) { Call<TId>(TDriverEntry::ShowMoreControls, radioId); }

bool TRadioLib::SupportsRit()
{
    uint8_t supported = 0;
    Call<TFlagOnly>(TDriverEntry::SupportsRit, &supported);
    return supported != 0;
}

bool TRadioLib::SupportsXit()
{
    uint8_t supported = 0;
    Call<TFlagOnly>(TDriverEntry::SupportsXit, &supported);
    return supported != 0;
}

void TRadioLib::SetCenteredFormsInfo(int32_t bottom, int32_t right, int32_t top, int32_t left)
{
    Call<TRectangle>(TDriverEntry::SetCenteredFormsInfo, bottom, right, top, left, uint8_t(0));
}
