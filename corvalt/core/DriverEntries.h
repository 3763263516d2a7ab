// The driver library's entry points as the program finds them: the name each is exported
// under, in lookup order, and what the operator is told when a driver lacks it (nullptr: nothing).
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

enum class TDriverEntry : uint8_t {
    VersionNo, WebSiteUrl, PicFile, ManualFile, PortInfo, StoreVfoMemory, GetNumVfoMemories,
    GetVfoMemoryAtIndex, ConnectRadio, DisconnectRadio, SetLogRequestEventHandle, SetMsgEventHandles,
    GetMsgId, ChangeFrequency, ChangePaddleSpeed, IncrementPaddleSpeed, SendMorseMessage,
    SetAutoRepeatDelayTime, SetAutoRepeatStatus, SetMsgAtIndex, SendMsgAtIndex, SendAutoRepeatMessage,
    StopAutoRepeatMessage, GetFrequency, GetOutputPower, ReadFrequency, GetRitFreq, GetXitFreq,
    GetRitIsOn, GetXitIsOn, ClearRitFreq, MoveRitFreqUp, MoveRitFreqDown, SetRitStatus, ReadRitStatus,
    SetXitStatus, ReadXitStatus, ToggleSwrTune, ChangeAfGain, SetBaudRate, ChangeMode, ReadMode,
    GetMode, GetNumModes, GetModeNameAtIndex, GetKeyerSpeed, ShowAbout, ShowKeyboard, HideKeyboard,
    ShowMsgButtons, HideMsgButtons, InitTitleBarFlag, ShowTitleBars, HideTitleBars, TurnOffRadio,
    ShowConfig, HideConfigPanel, HideClosePanel, HideSmallPanel, ShowSmallPanel, RemoveMoreFormCaption,
    DisableMoreFormEscapeKey, ShowMoreControls, ShowSmallMoreControls, SupportsMoreControls,
    SupportsSmallMoreControls, SetEndTimes, SetStartTime, RadioIsPaging, SetRadioFocusToPaging,
    PortConnectsToRadio, SupportsRit, SupportsXit, SetRadioDirectory, UpdateBandLimits,
    GetSecSinceLastResponse, SetCenteredFormsInfo,
    Count
};

struct TDriverEntryInfo {
    TDriverEntry Entry;
    const char* Name;
    const char* MissingMessage;
};

inline constexpr TDriverEntryInfo DriverEntries[] = {
    {TDriverEntry::VersionNo, "VERSIONNO", nullptr},
    {TDriverEntry::WebSiteUrl, "WEBSITEURL", nullptr},
    {TDriverEntry::PicFile, "PICFILE", nullptr},
    {TDriverEntry::ManualFile, "MANUALFILE", nullptr},
    {TDriverEntry::PortInfo, "PORTINFO", nullptr},
    {TDriverEntry::StoreVfoMemory, "STOREVFOMEMORY", "Function StoreVFOMemory not found in DLL"},
    {TDriverEntry::GetNumVfoMemories, "GETNUMVFOMEMORIES", nullptr},
    {TDriverEntry::GetVfoMemoryAtIndex, "GETVFOMEMORYATINDEX", nullptr},
    {TDriverEntry::ConnectRadio, "CONNECTRADIO", "Library function pConnectRadio not found"},
    {TDriverEntry::DisconnectRadio, "DISCONNECTRADIO", nullptr},
    {TDriverEntry::SetLogRequestEventHandle, "SETLOGREQUESTEVENTHANDLE",
     "Library function pSetLogRequestEventHandle not found"},
    {TDriverEntry::SetMsgEventHandles, "SETMSGEVENTHANDLES", "Library function pSetMsgEventHandles not found"},
    {TDriverEntry::GetMsgId, "GETMSGID", nullptr},
    {TDriverEntry::ChangeFrequency, "CHANGEFREQUENCY", nullptr},
    {TDriverEntry::ChangePaddleSpeed, "CHANGEPADDLESPEED", nullptr},
    {TDriverEntry::IncrementPaddleSpeed, "INCREMENTPADDLESPEED", nullptr},
    {TDriverEntry::SendMorseMessage, "SENDMORSEMESSAGE", nullptr},
    {TDriverEntry::SetAutoRepeatDelayTime, "SETAUTOREPEATDELAYTIME", nullptr},
    {TDriverEntry::SetAutoRepeatStatus, "SETAUTOREPEATSTATUS", nullptr},
    {TDriverEntry::SetMsgAtIndex, "SETMSGATINDEX", "SetMsgAtIndex is not available"},
    {TDriverEntry::SendMsgAtIndex, "SENDMSGATINDEX", "SendMsgAtIndex is not available"},
    {TDriverEntry::SendAutoRepeatMessage, "SENDAUTOREPEATMESSAGE", nullptr},
    {TDriverEntry::StopAutoRepeatMessage, "STOPAUTOREPEATMESSAGE", nullptr},
    {TDriverEntry::GetFrequency, "GETFREQUENCY", nullptr},
    {TDriverEntry::GetOutputPower, "GETOUTPUTPOWER", nullptr},
    {TDriverEntry::ReadFrequency, "READFREQUENCY", "Library function pReadFrequency not found"},
    {TDriverEntry::GetRitFreq, "GETRITFREQ", "Library function pGetRitFreq not found"},
    {TDriverEntry::GetXitFreq, "GETXITFREQ", "Library function pGetXitFreq not found"},
    {TDriverEntry::GetRitIsOn, "GETRITISON", "Library function pGetRitIsOn not found"},
    {TDriverEntry::GetXitIsOn, "GETXITISON", "Library function pGetXitIsOn not found"},
    {TDriverEntry::ClearRitFreq, "CLEARRITFREQ", nullptr},
    {TDriverEntry::MoveRitFreqUp, "MOVERITFREQUP", nullptr},
    {TDriverEntry::MoveRitFreqDown, "MOVERITFREQDOWN", nullptr},
    {TDriverEntry::SetRitStatus, "SETRITSTATUS", nullptr},
    {TDriverEntry::ReadRitStatus, "READRITSTATUS", nullptr},
    {TDriverEntry::SetXitStatus, "SETXITSTATUS", nullptr},
    {TDriverEntry::ReadXitStatus, "READXITSTATUS", nullptr},
    {TDriverEntry::ToggleSwrTune, "TOGGLESWRTUNE", nullptr},
    {TDriverEntry::ChangeAfGain, "CHANGEAFGAIN", nullptr},
    {TDriverEntry::SetBaudRate, "SETBAUDRATE", "Library function pSetBaudRate not found"},
    {TDriverEntry::ChangeMode, "CHANGEMODE", nullptr},
    {TDriverEntry::ReadMode, "READMODE", "Library function pReadMode not found"},
    {TDriverEntry::GetMode, "GETMODE", nullptr},
    {TDriverEntry::GetNumModes, "GETNUMMODES", nullptr},
    {TDriverEntry::GetModeNameAtIndex, "GETMODENAMEATINDEX", nullptr},
    {TDriverEntry::GetKeyerSpeed, "GETKEYERSPEED", nullptr},
    {TDriverEntry::ShowAbout, "SHOWABOUT", nullptr},
    {TDriverEntry::ShowKeyboard, "SHOWKEYBOARD", "Keyboard is not available"},
    {TDriverEntry::HideKeyboard, "HIDEKEYBOARD", "Hide Keyboard is not available"},
    {TDriverEntry::ShowMsgButtons, "SHOWMSGBUTTONS", "Message buttons are not available"},
    {TDriverEntry::HideMsgButtons, "HIDEMSGBUTTONS", "Hide Message buttons is not available"},
    {TDriverEntry::InitTitleBarFlag, "INITTITLEBARFLAG", "Library function pInitTitleBarFlag not found"},
    {TDriverEntry::ShowTitleBars, "SHOWTITLEBARS", nullptr},
    {TDriverEntry::HideTitleBars, "HIDETITLEBARS", nullptr},
    {TDriverEntry::TurnOffRadio, "TURNOFFRADIO", "The Turn off radio function is not available"},
    {TDriverEntry::ShowConfig, "SHOWCONFIG", "Configuration display is not available"},
    {TDriverEntry::HideConfigPanel, "HIDECONFIGPANEL", "Hide configuration panel is not available"},
    {TDriverEntry::HideClosePanel, "HIDECLOSEPANEL", "Hide close panel is not available"},
    {TDriverEntry::HideSmallPanel, "HIDESMALLPANEL", "Hide small panel is not available"},
    {TDriverEntry::ShowSmallPanel, "SHOWSMALLPANEL", "Show small panel is not available"},
    {TDriverEntry::RemoveMoreFormCaption, "REMOVEMOREFORMCAPTION", nullptr},
    {TDriverEntry::DisableMoreFormEscapeKey, "DISABLEMOREFORMESCAPEKEY",
     "Disable more form escape key is not available"},
    {TDriverEntry::ShowMoreControls, "SHOWMORECONTROLS", "More controls function is not available"},
    {TDriverEntry::ShowSmallMoreControls, "SHOWSMALLMORECONTROLS", nullptr},
    {TDriverEntry::SupportsMoreControls, "SUPPORTSMORECONTROLS", nullptr},
    {TDriverEntry::SupportsSmallMoreControls, "SUPPORTSSMALLMORECONTROLS", nullptr},
    {TDriverEntry::SetEndTimes, "SETENDTIMES", nullptr},
    {TDriverEntry::SetStartTime, "SETSTARTTIME", nullptr},
    {TDriverEntry::RadioIsPaging, "RADIOISPAGING", nullptr},
    {TDriverEntry::SetRadioFocusToPaging, "SETRADIOFOCUSTOPAGING", nullptr},
    {TDriverEntry::PortConnectsToRadio, "PORTCONNECTSTORADIO", nullptr},
    {TDriverEntry::SupportsRit, "SUPPORTSRIT", "RadioSupportsRit function is not available"},
    {TDriverEntry::SupportsXit, "SUPPORTSXIT", "RadioSupportsXit function is not available"},
    {TDriverEntry::SetRadioDirectory, "SETRADIODIRECTORY", nullptr},
    {TDriverEntry::UpdateBandLimits, "UPDATEBANDLIMITS", nullptr},
    {TDriverEntry::GetSecSinceLastResponse, "GETSECSINCELASTRESPONSE", nullptr},
    {TDriverEntry::SetCenteredFormsInfo, "SETCENTEREDFORMSINFO", nullptr},
};

inline constexpr size_t DriverEntryCount = static_cast<size_t>(TDriverEntry::Count);
static_assert(std::size(DriverEntries) == DriverEntryCount);

constexpr bool DriverEntriesInOrder()
{
    for (size_t i = 0; i < DriverEntryCount; ++i)
        if (static_cast<size_t>(DriverEntries[i].Entry) != i)
            return false;
    return true;
}
static_assert(DriverEntriesInOrder(), "the table is indexed by TDriverEntry");

// How the driver's entry points are called: C linkage, results through caller pointers.
namespace driverfn {
using TVoid = void();
using TId = void(int32_t radioId);
using TIntOut = void(int32_t* value, int32_t radioId);
using TFlagOut = void(uint8_t* value, int32_t radioId);
using TFlagOnly = void(uint8_t* value);
using TText = void(const char* text);
using TTextId = void(const char* text, int32_t radioId);
using TIntId = void(int32_t value, int32_t radioId);
using TTextIntId = void(const char* text, int32_t index, int32_t radioId);
using TBufferAt = void(int32_t length, char* buffer, int32_t index, int32_t radioId);
using TEventId = void(uintptr_t event, int32_t radioId);
using TTwoEventsId = void(uintptr_t first, uintptr_t second, int32_t radioId);
using TConnect = void(const char* portName, uintptr_t radioEvent, const char* portSettings, int32_t radioId);
using TByte = void(uint8_t flag);
using TRectangle = void(int32_t bottom, int32_t right, int32_t top, int32_t left, uint8_t flag);
} // namespace driverfn
