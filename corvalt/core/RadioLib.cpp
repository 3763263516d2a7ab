#include "RadioLib.h"

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "RadioStartup.h"
#include "TextFields.h"

TRadioLib::TRadioLib(const std::string& path) : libraryPath(CutText(LibraryFileName(path), PathCapacity)) { }

template <TDriverEntry Entry, typename... TArgs> bool TRadioLib::Call(TArgs... args)
{
    void* address = entries[static_cast<size_t>(Entry)];
    if (!address) {
        if (const char* message = DriverEntries[static_cast<size_t>(Entry)].MissingMessage)
            platform::ShowMessage(message);
        return false;
    }
    reinterpret_cast<typename TDriverSignature<Entry>::Type*>(address)(args...);
    return true;
}

template <TDriverEntry Entry, typename T, typename... TArgs> T TRadioLib::Read(T neutral, TArgs... args)
{
    T value = neutral;
    Call<Entry>(&value, args...);
    return value;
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

bool TRadioLib::ConnectDriver(int32_t radioId, const std::string&, const std::string& radioData, uintptr_t radioEvent,
                              const std::string& portName, bool titleBars)
{
    if (!Load()) {
        platform::ShowMessage("Failure loading the RadioLib");
        return false;
    }
    if (!HasEntry(TDriverEntry::CONNECTRADIO)) {
        platform::ShowMessage(DriverEntries[static_cast<size_t>(TDriverEntry::CONNECTRADIO)].MissingMessage);
        return false;
    }
    Call<TDriverEntry::INITTITLEBARFLAG>(static_cast<uint8_t>(titleBars ? 1 : 0));
    connectStarted = std::chrono::steady_clock::now();
    Call<TDriverEntry::CONNECTRADIO>(portName.c_str(), radioEvent, radioData.c_str(), radioId);
    // The driver finds its menus, pictures and settings files in the station's Devices
    // folder, beside itself in a portable program folder.
    std::string folder = radioFolder.empty() ? platform::FolderOf(libraryPath) : radioFolder;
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
            if (GetFrequency(radioId) > 0)
                return true;
            const int64_t askedMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - connectStarted)
                    .count();
            const int64_t silentMs = (int64_t(GetSecSinceLastResponse(radioId)) + 1) * 1000;
            return silentMs + ObjectBuiltWithinMs <= askedMs;
        },
        timeoutMs);
}

void TRadioLib::SetLogRequestEventHandle(uintptr_t logRequestEvent, int32_t radioId)
{
    Call<TDriverEntry::SETLOGREQUESTEVENTHANDLE>(logRequestEvent, radioId);
}

void TRadioLib::SetMsgEventHandles(uintptr_t msgOverEvent, uintptr_t msgStartEvent, int32_t radioId)
{
    Call<TDriverEntry::SETMSGEVENTHANDLES>(msgOverEvent, msgStartEvent, radioId);
}

int32_t TRadioLib::GetMsgId(int32_t radioId)
{
    return Read<TDriverEntry::GETMSGID, int32_t>(-1, radioId);
}

void TRadioLib::StoreVfoMemory(const std::string& memoryText, int32_t radioId)
{
    Call<TDriverEntry::STOREVFOMEMORY>(memoryText.c_str(), radioId);
}

std::vector<TVFOMemory> TRadioLib::GetVfoMemories(int32_t radioId)
{
    std::vector<TVFOMemory> memories;
    if (!HasEntry(TDriverEntry::GETNUMVFOMEMORIES) || !HasEntry(TDriverEntry::GETVFOMEMORYATINDEX))
        return memories;
    const int32_t count = Read<TDriverEntry::GETNUMVFOMEMORIES, int32_t>(0, radioId);
    for (int32_t index = 0; index < count; ++index) {
        char text[VfoMemoryTextCapacity + 1] = {};
        Call<TDriverEntry::GETVFOMEMORYATINDEX>(VfoMemoryTextCapacity, text, index, radioId);
        text[VfoMemoryTextCapacity] = '\0';
        memories.push_back(TVFOMemory::FromText(text));
    }
    return memories;
}

void TRadioLib::UpdateBandLimits()
{
    Call<TDriverEntry::UPDATEBANDLIMITS>(radioRestartPath.c_str());
}

int32_t TRadioLib::GetFrequency(int32_t radioId)
{
    return Read<TDriverEntry::GETFREQUENCY, int32_t>(0, radioId);
}

int32_t TRadioLib::GetOutputPower(int32_t radioId)
{
    return Read<TDriverEntry::GETOUTPUTPOWER, int32_t>(0, radioId);
}

void TRadioLib::ReadFrequency(int32_t radioId)
{
    Call<TDriverEntry::READFREQUENCY>(radioId);
}

void TRadioLib::SetAutoRepeatDelayTime(const std::string& seconds, int32_t radioId)
{
    Call<TDriverEntry::SETAUTOREPEATDELAYTIME>(seconds.c_str(), radioId);
}

void TRadioLib::SetAutoRepeatStatus(bool on, int32_t radioId)
{
    Call<TDriverEntry::SETAUTOREPEATSTATUS>(int32_t(on ? 1 : 0), radioId);
}

void TRadioLib::SetMsgAtIndex(const std::string& text, int32_t index, int32_t radioId)
{
    Call<TDriverEntry::SETMSGATINDEX>(text.c_str(), index, radioId);
}

void TRadioLib::SendMsgAtIndex(int32_t index, int32_t radioId)
{
    Call<TDriverEntry::SENDMSGATINDEX>(index, radioId);
}

void TRadioLib::StopAutoRepeatMessage(int32_t radioId)
{
    Call<TDriverEntry::STOPAUTOREPEATMESSAGE>(radioId);
}

int32_t TRadioLib::GetRitFreq(int32_t radioId)
{
    return Read<TDriverEntry::GETRITFREQ, int32_t>(0, radioId);
}

int32_t TRadioLib::GetXitFreq(int32_t radioId)
{
    return Read<TDriverEntry::GETXITFREQ, int32_t>(0, radioId);
}

bool TRadioLib::GetRitIsOn(int32_t radioId)
{
    return Read<TDriverEntry::GETRITISON, uint8_t>(0, radioId) != 0;
}

bool TRadioLib::GetXitIsOn(int32_t radioId)
{
    return Read<TDriverEntry::GETXITISON, uint8_t>(0, radioId) != 0;
}

void TRadioLib::SetBaudRate(const std::string& baud, int32_t radioId)
{
    Call<TDriverEntry::SETBAUDRATE>(baud.c_str(), radioId);
}

void TRadioLib::ReadMode(int32_t radioId)
{
    Call<TDriverEntry::READMODE>(radioId);
}

std::vector<std::string> TRadioLib::GetModeNames(int32_t radioId)
{
    std::vector<std::string> names;
    if (!HasEntry(TDriverEntry::GETNUMMODES) || !HasEntry(TDriverEntry::GETMODENAMEATINDEX))
        return names;
    const int32_t count = Read<TDriverEntry::GETNUMMODES, int32_t>(0, radioId);
    for (int32_t index = 0; index < count; ++index) {
        char name[ModeNameCapacity + 1] = {};
        Call<TDriverEntry::GETMODENAMEATINDEX>(ModeNameCapacity, name, index, radioId);
        name[ModeNameCapacity] = '\0';
        names.emplace_back(name);
    }
    return names;
}

int32_t TRadioLib::GetMode(int32_t radioId)
{
    return Read<TDriverEntry::GETMODE, int32_t>(0, radioId);
}

int32_t TRadioLib::GetKeyerSpeed(int32_t radioId)
{
    return Read<TDriverEntry::GETKEYERSPEED, int32_t>(0, radioId);
}

int32_t TRadioLib::SetRadioSharing(TShareProtocol protocol, const TShareRequest& r, int32_t radioId)
{
    int32_t listening = 0;
    const int32_t on = r.On ? 1 : 0;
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
    return listening;
}

int32_t TRadioLib::GetSecSinceLastResponse(int32_t radioId)
{
    return Read<TDriverEntry::GETSECSINCELASTRESPONSE, int32_t>(0, radioId);
}

bool TRadioLib::PortConnectsToRadio()
{
    return Read<TDriverEntry::PORTCONNECTSTORADIO, uint8_t>(0) != 0;
}

void TRadioLib::ShowKeyboard(int32_t radioId)
{
    Call<TDriverEntry::SHOWKEYBOARD>(radioId);
}
void TRadioLib::HideKeyboard(int32_t radioId)
{
    Call<TDriverEntry::HIDEKEYBOARD>(radioId);
}
void TRadioLib::ShowMsgButtons(int32_t radioId)
{
    Call<TDriverEntry::SHOWMSGBUTTONS>(radioId);
}
void TRadioLib::HideMsgButtons(int32_t radioId)
{
    Call<TDriverEntry::HIDEMSGBUTTONS>(radioId);
}
void TRadioLib::ShowTitleBars(int32_t radioId)
{
    Call<TDriverEntry::SHOWTITLEBARS>(radioId);
}
void TRadioLib::HideTitleBars(int32_t radioId)
{
    Call<TDriverEntry::HIDETITLEBARS>(radioId);
}
void TRadioLib::TurnOffRadio(int32_t radioId)
{
    Call<TDriverEntry::TURNOFFRADIO>(radioId);
}
void TRadioLib::ShowConfig()
{
    Call<TDriverEntry::SHOWCONFIG>();
}
void TRadioLib::HideConfigPanel(int32_t radioId)
{
    Call<TDriverEntry::HIDECONFIGPANEL>(radioId);
}
void TRadioLib::HideClosePanel(int32_t radioId)
{
    Call<TDriverEntry::HIDECLOSEPANEL>(radioId);
}
void TRadioLib::HideSmallPanel(int32_t radioId)
{
    Call<TDriverEntry::HIDESMALLPANEL>(radioId);
}
void TRadioLib::ShowSmallPanel(int32_t radioId)
{
    Call<TDriverEntry::SHOWSMALLPANEL>(radioId);
}
void TRadioLib::DisableMoreFormEscapeKey(int32_t radioId)
{
    Call<TDriverEntry::DISABLEMOREFORMESCAPEKEY>(radioId);
}
void TRadioLib::ShowMoreControls(int32_t radioId)
{
    Call<TDriverEntry::SHOWMORECONTROLS>(radioId);
}

bool TRadioLib::SupportsRit()
{
    return Read<TDriverEntry::SUPPORTSRIT, uint8_t>(0) != 0;
}

bool TRadioLib::SupportsXit()
{
    return Read<TDriverEntry::SUPPORTSXIT, uint8_t>(0) != 0;
}

void TRadioLib::SetCenteredFormsInfo(int32_t bottom, int32_t right, int32_t top, int32_t left)
{
    Call<TDriverEntry::SETCENTEREDFORMSINFO>(bottom, right, top, left, uint8_t(0));
}
