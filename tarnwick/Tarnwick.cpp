// The driver's face to its host: entry points with C linkage, looked up by name.
// Each one selects a radio slot, writes its neutral value when there is nothing to
// report, and hands the work to the radio object.
#include <cstdint>
#include <cstring>
#include <string>

#include <velmora/DateTime.h>
#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/Thread.h>

#include "Tarnwick.h"

#include "BandLimitFile.h"
#include "DateHelpers.h"
#include "DriverLibrary.h"
#include "DriverWindows.h"
#include "PanelsInstall.h"
#include "RadioSharing.h"
#include "TextHelpers.h"

using namespace tarnwick;

namespace {

// The buffer length assumed by PICFILE and MANUALFILE, whose callers pass no length.
constexpr int PathCapacity = 260;
constexpr const char* WebSiteAddress = "https://elecraft.com";
constexpr const char* LibraryFileName = "Tarnwick.dll";
// Date-times the host hands over for the session clock.
constexpr const char* SessionTimeFormats[] = {"yyyy-mm-dd hh:nn:ss", "yyyy-mm-dd hh:nn", "yyyy-mm-dd"};

TDriverLibrary& Library()
{
    return TDriverLibrary::Instance();
}

// Gives an empty pointer for a slot without a radio; the entry points below fall back to their
// neutral values then.
std::shared_ptr<TElecraftRadio> Radio(int32_t radioId)
{
    return Library().Radio(radioId);
}

// A null pointer from the host becomes an empty string.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

// A null buffer or a negative length writes nothing.
void WriteText(char* buffer, int32_t length, const char* text)
{
    if (buffer && length >= 0)
        CopyText(buffer, text, length);
}

template <typename T> void Write(T* out, T value)
{
    if (out)
        *out = value;
}

// A getter's rule: untouched for an invalid slot number, the neutral value for an empty slot.
template <typename T, typename F> void Get(T* out, int32_t radioId, T neutral, F read)
{
    if (!TDriverLibrary::ValidRadioId(radioId))
        return;
    std::shared_ptr<TElecraftRadio> radio = Radio(radioId);
    // The value read is converted to T, so a bool flag mapped to 1 or 0 arrives as uint8_t.
    Write(out, radio ? static_cast<T>(read(*radio)) : neutral);
}

// With no radio in the slot the action is skipped, so outputs keep whatever the entry point wrote
// first.
template <typename F> void WithRadio(int32_t radioId, F action)
{
    if (std::shared_ptr<TElecraftRadio> radio = Radio(radioId))
        action(*radio);
}

// The panel option entry points: each sets one of the host's panel options of one radio.
void SetHostPanelOption(int32_t radioId, bool THostPanelOptions::*option, bool value)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        // The member pointer picks which flag to set, so one function serves all the show and hide
        // entry points below.
        radio.ChangeHostPanelOptions([&](THostPanelOptions& host) { host.*option = value; });
    });
}

// For entry points without a slot number: slot 1, else slot 2, else an empty pointer.
std::shared_ptr<TElecraftRadio> FirstRadio()
{
    std::shared_ptr<TElecraftRadio> radio = Radio(1);
    return radio ? radio : Radio(2);
}

const char* ModelFile(const TElecraftRadio& radio, const char* k3File, const char* k2File)
{
    // Any model other than the two named gives an empty file name.
    return radio.Model() == ModelK3 ? k3File : radio.Model() == ModelK2 ? k2File : "";
}

bool ParseSessionTime(const char* text, platform::TDateTime& value)
{
    // Formats are tried longest first and the first that parses wins: text with seconds matches
    // the first format, text with only a date the third.
    for (const char* format : SessionTimeFormats)
        if (platform::ParseDateTime(format, Text(text), value))
            return true;
    return false;
}

void SetSessionTime(std::atomic<platform::TDateTime>& field, const char* text)
{
    platform::TDateTime value = 0;
    // Unparseable text leaves the field unchanged.
    if (ParseSessionTime(text, value))
        field = value;
}

TAboutInfo AboutInfo(const TElecraftRadio& radio, const std::string& directory)
{
    static constexpr const char* StopBitsTexts[] = {"1", "1.5", "2"};
    static constexpr const char* ParityTexts[] = {"NONE", "ODD", "EVEN", "MARK", "SPACE"};
    TAboutInfo info;
    info.model = radio.Model() == ModelK3 ? "K3" : radio.Model() == ModelK2 ? "K2" : "Unrecognized";
    info.libraryFile = LibraryFileName;
    // The library the host loaded, which in an installed suite is not in the station's folder.
    info.libraryDate = platform::FormatDateTime("dd-mmm-yyyy hh:nn:ss", FileDateTime(Library().LibraryFile()));
    const TPortSettings port = radio.PortSettings();
    info.baud = std::to_string(port.baud);
    info.dataBits = std::to_string(port.dataBits);
    // Out-of-range codes fall back to a fixed entry: stopBits 3 shows "1", and parity 7 shows
    // index 2, "EVEN".
    info.stopBits = StopBitsTexts[port.stopBits <= 2 ? port.stopBits : 0];
    info.parity = ParityTexts[port.parity <= 4 ? port.parity : 2];
    info.webSite = WebSiteAddress;
    info.manualFile = ModelFile(radio, "K3.pdf", "K2.pdf");
    info.picturePath = platform::FindFileIgnoringCase(directory + "/" + ModelFile(radio, "K3_Large.bmp", "K2.bmp"));
    info.folder = directory;
    return info;
}

}   // namespace

// ---- library information ----

void VERSIONNO(int16_t* first, int16_t* second)
{
    // Always reports 0 and 1, whatever radios are connected.
    Write<int16_t>(first, 0);
    Write<int16_t>(second, 1);
}

void WEBSITEURL(int32_t length, char* buffer)
{
    WriteText(buffer, length, WebSiteAddress);
}

void PICFILE(char* buffer, int32_t radioId)
{
    // Cleared first, so an empty slot or an unknown model leaves empty text.
    WriteText(buffer, PathCapacity, "");
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        WriteText(buffer, PathCapacity, ModelFile(radio, "K3_Large.bmp", "K2.bmp"));
    });
}

void MANUALFILE(char* buffer, int32_t radioId)
{
    WriteText(buffer, PathCapacity, "");
    WithRadio(radioId,
              [&](TElecraftRadio& radio) { WriteText(buffer, PathCapacity, ModelFile(radio, "K3.pdf", "K2.pdf")); });
}

void PORTINFO(int32_t length, char* buffer, int32_t radioId)
{
    // Cleared first, so an empty slot reads as empty text.
    WriteText(buffer, length, "");
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        if (buffer && length >= 0)
            radio.GetPortDescription(buffer, length);
    });
}

void GETNUMMODES(int32_t* count, int32_t radioId)
{
    // The same count for every present radio, whatever its model.
    Get<int32_t>(count, radioId, 0, [](TElecraftRadio&) { return ModeCount; });
}

void GETMODENAMEATINDEX(int32_t length, char* buffer, int32_t modeIndex, int32_t radioId)
{
    WriteText(buffer, length, "");
    WithRadio(radioId, [&](TElecraftRadio&) {
        // An index outside 0 to ModeCount - 1 leaves the buffer empty.
        if (modeIndex >= 0 && modeIndex < ModeCount)
            WriteText(buffer, length, ModeTable[modeIndex].name);
    });
}

void SUPPORTSMORECONTROLS(uint8_t* flag)
{
    Write<uint8_t>(flag, 1);
}

void SUPPORTSSMALLMORECONTROLS(uint8_t* flag)
{
    // With no radio in either slot, the flag is left as the caller set it.
    if (std::shared_ptr<TElecraftRadio> radio = FirstRadio())
        Write<uint8_t>(flag, radio->Model() == ModelK3 ? 1 : 0);
}

void SUPPORTSRIT(uint8_t* flag)
{
    Write<uint8_t>(flag, 1);
}

void SUPPORTSXIT(uint8_t* flag)
{
    Write<uint8_t>(flag, 1);
}

void SHOWABOUT()
{
    std::shared_ptr<TElecraftRadio> radio = FirstRadio();
    // Nothing is shown without a radio or without driver windows.
    if (!radio || !DriverWindows())
        return;
    TAboutInfo info = AboutInfo(*radio, Library().SettingsDirectory());
    // A missing picture is reported, and the box is still shown.
    if (!platform::FileExists(info.picturePath))
        platform::ShowMessage(info.picturePath + " radio bitmap file not available");
    WithWindows([&](IDriverWindows& windows) { windows.ShowAbout(*radio, info); });
}

// ---- connection and link ----

void CONNECTRADIO(const char* portName, uintptr_t radioEvent, const char* portSettings, int32_t radioId)
{
    // Panel installation is requested on every connect, before the library connects the slot.
    InstallPanelsWhenApplicationRuns(TDriverLibrary::PanelHost());
    Library().ConnectRadio(Text(portName), radioEvent, Text(portSettings), radioId);
}

void DISCONNECTRADIO(int32_t radioId)
{
    Library().DisconnectRadio(radioId);
}

void SETRADIODIRECTORY(const char* directory)
{
    Library().SetRadioDirectory(Text(directory));
}

void SETBAUDRATE(const char* baud, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetBaudRate(Text(baud)); });
}

void PORTCONNECTSTORADIO(uint8_t* connected)
{
    // Only slot 1 is checked. It sends "FA;", blocks the calling thread for a fixed 500 ms, then
    // counts the radio as connected if a positive VFO A frequency has been recorded by then.
    std::shared_ptr<TElecraftRadio> radio = Radio(1);
    if (!radio) {
        platform::ShowMessage("DEBUG:TheLeftRadio not instantiated");
        Write<uint8_t>(connected, 0);
        return;
    }
    radio->SendCommand("FA;");
    platform::SleepMs(500);
    Write<uint8_t>(connected, radio->State().vfoAFrequency > 0 ? 1 : 0);
}

void GETSECSINCELASTRESPONSE(int32_t* seconds, int32_t radioId)
{
    // An empty slot reports 0 seconds.
    Write<int32_t>(seconds, 0);
    WithRadio(radioId, [&](TElecraftRadio& radio) { Write<int32_t>(seconds, radio.SecondsSinceLastReply()); });
}

void TURNOFFRADIO(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.PowerOff(); });
}

void SETMSGEVENTHANDLES(uintptr_t msgOverEvent, uintptr_t msgStartEvent, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        radio.ChangeEvents([&](THostEvents& events) {
            events.msgOver = msgOverEvent;
            events.msgStart = msgStartEvent;
        });
    });
}

void SETLOGREQUESTEVENTHANDLE(uintptr_t logRequestEvent, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        radio.ChangeEvents([&](THostEvents& events) { events.logRequest = logRequestEvent; });
    });
}

void GETMSGID(int32_t* messageIndex, int32_t radioId)
{
    // An empty slot reports -1.
    Write<int32_t>(messageIndex, -1);
    WithRadio(radioId, [&](TElecraftRadio& radio) { Write<int32_t>(messageIndex, radio.MessageIndex()); });
}

// ---- frequency, mode, gain and power ----

void CHANGEFREQUENCY(int32_t frequencyHz, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetVfoA(frequencyHz); });
}

void GETFREQUENCY(int32_t* frequencyHz, int32_t radioId)
{
    Get<int32_t>(frequencyHz, radioId, 0, [](TElecraftRadio& radio) { return radio.State().vfoAFrequency; });
}

void READFREQUENCY(int32_t radioId)
{
    // QueryNoWait, so the host's thread does not wait for the radio's answer.
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.QueryNoWait(TQuery::ReadVfoA); });
}

void CHANGEMODE(int32_t modeIndex, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetMode(modeIndex); });
}

void GETMODE(int32_t* modeIndex, int32_t radioId)
{
    Get<int32_t>(modeIndex, radioId, 0, [](TElecraftRadio& radio) { return radio.State().modeIndex; });
}

void READMODE(int32_t radioId)
{
    // As READFREQUENCY: the host's thread (its window, at connect) is not held for the wait.
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.QueryNoWait(TQuery::ReadMode); });
}

void GETOUTPUTPOWER(int32_t* watts, int32_t radioId)
{
    Get<int32_t>(watts, radioId, 0, [](TElecraftRadio& radio) { return radio.State().powerWatts; });
}

void CHANGEAFGAIN(int32_t up, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.ChangeAfGainByOne(up != 0); });
}

// ---- RIT and XIT ----

void GETRITFREQ(int32_t* offsetHz, int32_t radioId)
{
    Get<int32_t>(offsetHz, radioId, 0, [](TElecraftRadio& radio) { return radio.State().ritOffset; });
}

void GETXITFREQ(int32_t* offsetHz, int32_t radioId)
{
    Get<int32_t>(offsetHz, radioId, 0, [](TElecraftRadio& radio) { return radio.State().xitOffset; });
}

void GETRITISON(uint8_t* on, int32_t radioId)
{
    Get<uint8_t>(on, radioId, 0, [](TElecraftRadio& radio) { return radio.State().ritOn ? 1 : 0; });
}

void GETXITISON(uint8_t* on, int32_t radioId)
{
    Get<uint8_t>(on, radioId, 0, [](TElecraftRadio& radio) { return radio.State().xitOn ? 1 : 0; });
}

void CLEARRITFREQ(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.ClearRit(); });
}

void MOVERITFREQUP(int32_t radioId)
{
    // Each call moves the offset by 100; MOVERITFREQDOWN uses the same step.
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.RitUp(100); });
}

void MOVERITFREQDOWN(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.RitDown(100); });
}

void SETRITSTATUS(int32_t on, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetRit(on != 0); });
}

void SETXITSTATUS(int32_t on, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetXit(on != 0); });
}

void READRITSTATUS(int32_t radioId)
{
    // Unlike READFREQUENCY and READMODE, these use Query rather than QueryNoWait.
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.Query(TQuery::ReadRit); });
}

void READXITSTATUS(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.Query(TQuery::ReadXit); });
}

// ---- keyer and CW messages ----

void GETKEYERSPEED(int32_t* wordsPerMinute, int32_t radioId)
{
    Get<int32_t>(wordsPerMinute, radioId, 0, [](TElecraftRadio& radio) { return radio.State().keyerSpeed; });
}

void CHANGEPADDLESPEED(int32_t wordsPerMinute, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.ChangePaddleSpeed(wordsPerMinute); });
}

void INCREMENTPADDLESPEED(int32_t step, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.IncrementPaddleSpeed(step); });
}

void SENDMORSEMESSAGE(const char* text, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        std::string cw = Text(text);
        // Trailing spaces are cut: "CQ  " becomes "CQ". Text made only of spaces becomes empty,
        // because npos + 1 wraps to 0.
        cw.erase(cw.find_last_not_of(' ') + 1);
        radio.SendCwText(cw);
    });
}

void SETMSGATINDEX(const char* text, int32_t messageIndex, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.StoreMessage(messageIndex, Text(text)); });
}

void SENDMSGATINDEX(int32_t messageIndex, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.StartStoredMessage(messageIndex); });
}

// The first argument is not used.
void SENDAUTOREPEATMESSAGE(int32_t, const char* repeatText, const char* firstText, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SendAutoRepeatMessage(Text(repeatText), Text(firstText)); });
}

void STOPAUTOREPEATMESSAGE(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.StopAutoRepeatMessage(); });
}

void SETAUTOREPEATDELAYTIME(const char* reports, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetAutoRepeatDelay(Text(reports)); });
}

void SETAUTOREPEATSTATUS(int32_t on, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) { radio.SetAutoRepeat(on != 0); });
}

// ---- memories and band limits ----

void STOREVFOMEMORY(const char* text, int32_t radioId)
{
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        radio.ChangeLists([&](TRadioLists& lists) { lists.StoreVfoMemory(Text(text)); });
    });
}

void GETNUMVFOMEMORIES(int32_t* count, int32_t radioId)
{
    Write<int32_t>(count, 0);
    WithRadio(radioId, [&](TElecraftRadio& radio) { Write<int32_t>(count, radio.Lists().VfoMemoryCount()); });
}

void GETVFOMEMORYATINDEX(int32_t length, char* buffer, int32_t memoryIndex, int32_t radioId)
{
    // Written first, so an empty slot reads as "CW,0".
    WriteText(buffer, length, "CW,0");
    WithRadio(radioId, [&](TElecraftRadio& radio) {
        if (buffer && length >= 0)
            radio.Lists().VfoMemoryText(memoryIndex, buffer, length);
    });
}

void UPDATEBANDLIMITS(const char* path)
{
    std::vector<std::string> values;
    // An unreadable file changes nothing.
    if (!ReadBandLimitValues(Text(path), values))
        return;
    // The file is read once and applied to both slots, value by value in file order.
    for (int radioId = 1; radioId <= 2; ++radioId)
        WithRadio(radioId, [&](TElecraftRadio& radio) {
            radio.ChangeLists([&](TRadioLists& lists) {
                for (const std::string& value : values)
                    lists.UpdateBandLimits(value);
            });
        });
}

// ---- SWR tuning ----

void TURNONSWRTUNING(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.StartSwrTune(); });
}

void TURNOFFSWRTUNING(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.StopSwrTune(); });
}

void TOGGLESWRTUNE(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.ToggleSwrTune(); });
}

// ---- panel windows and their options ----

void SHOWMORECONTROLS(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.RequestLargePanel(); });
}

// Does nothing for any slot.
void UPDATEMORECONTROLS(int32_t) { }

void SHOWSMALLMORECONTROLS(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.Panels().RequestSmall(); });
}

void SHOWCONFIG()
{
    std::shared_ptr<TElecraftRadio> left = Radio(1);
    std::shared_ptr<TElecraftRadio> right = Radio(2);
    // Settings are edited only when exactly one slot holds a radio; with two, or none, nothing
    // happens.
    if (left && right)
        return;
    if (std::shared_ptr<TElecraftRadio> radio = left ? left : right)
        radio->EditSettings();
}

void SHOWKEYBOARD(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::showKeyboard, true);
}

void HIDEKEYBOARD(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::showKeyboard, false);
}

void SHOWMSGBUTTONS(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::showMsgButtons, true);
}

void HIDEMSGBUTTONS(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::showMsgButtons, false);
}

void HIDECONFIGPANEL(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::hideConfigPanel, true);
}

void HIDECLOSEPANEL(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::hideClosePanel, true);
}

void HIDESMALLPANEL(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::hideSmallPanel, true);
}

void SHOWSMALLPANEL(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::hideSmallPanel, false);
}

void REMOVEMOREFORMCAPTION(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::removeCaption, true);
}

void DISABLEMOREFORMESCAPEKEY(int32_t radioId)
{
    SetHostPanelOption(radioId, &THostPanelOptions::escCloses, false);
}

void INITTITLEBARFLAG(uint8_t flag)
{
    // Sets the flag without reopening any panel, unlike SHOWTITLEBARS and HIDETITLEBARS.
    Library().titleBarFlag = flag != 0;
}

namespace {
// The flag is library-wide, but only the given slot's large panel is asked to reopen with it.
void SetTitleBars(bool shown, int32_t radioId)
{
    Library().titleBarFlag = shown;
    WithRadio(radioId, [](TElecraftRadio& radio) { radio.Panels().RequestReopenLarge(); });
}
}   // namespace

void SHOWTITLEBARS(int32_t radioId)
{
    SetTitleBars(true, radioId);
}

void HIDETITLEBARS(int32_t radioId)
{
    SetTitleBars(false, radioId);
}

void RADIOISPAGING(uint8_t* paging, int32_t radioId)
{
    Get<uint8_t>(paging, radioId, 0, [](TElecraftRadio& radio) { return radio.Paging() ? 1 : 0; });
}

void SETRADIOFOCUSTOPAGING(int32_t radioId)
{
    WithRadio(radioId, [](TElecraftRadio& radio) {
        // The focus moves only while the large panel is shown.
        if (radio.Panels().LargeShown())
            WithWindows([&](IDriverWindows& windows) { windows.FocusVfoAKnob(radio); });
    });
}

// The host tells where its main window is; the driver's windows place themselves beside the
// window in front, so the rectangle changes nothing.
void SETCENTEREDFORMSINFO(int32_t, int32_t, int32_t, int32_t, uint8_t) { }

// ---- session clock ----

void SETSTARTTIME(const char* dateTime)
{
    SetSessionTime(Library().sessionStart, dateTime);
}

// The first argument is end time B, the second end time A; each is set only if it parses.
void SETENDTIMES(const char* dateTimeB, const char* dateTimeA)
{
    SetSessionTime(Library().sessionEndA, dateTimeA);
    SetSessionTime(Library().sessionEndB, dateTimeB);
}

// ---- the radio shared on the network ----

void SETRADIOSHARING(int32_t on, const char* address, int32_t port, int32_t* listeningPort, int32_t radioId)
{
    // The error text is dropped; the host gets only the port that ShareRadio returns.
    std::string error;
    netshare::TSharePort wanted{on != 0, Text(address), port, false};
    Write<int32_t>(listeningPort, netshare::ShareRadio(netshare::TShareProtocol::Hamlib, radioId, wanted, error));
}

void SETFLRIGSHARING(int32_t on, const char* address, int32_t port, int32_t allowCatString, int32_t* listeningPort,
                     int32_t radioId)
{
    std::string error;
    // The same as SETRADIOSHARING except for the protocol and the allowCatString choice, carried
    // in the fourth field.
    netshare::TSharePort wanted{on != 0, Text(address), port, allowCatString != 0};
    Write<int32_t>(listeningPort, netshare::ShareRadio(netshare::TShareProtocol::Flrig, radioId, wanted, error));
}

void SETCWDAEMONSHARING(int32_t on, const char* address, int32_t port, int32_t* listeningPort, int32_t radioId)
{
    std::string error;
    // The same as SETRADIOSHARING except for the protocol.
    netshare::TSharePort wanted{on != 0, Text(address), port, false};
    Write<int32_t>(listeningPort, netshare::ShareRadio(netshare::TShareProtocol::CwDaemon, radioId, wanted, error));
}

// Takes no slot number: the allow list and idle minutes are passed straight to SetSharePeers.
void SETRADIOSHARINGPEERS(const char* allowList, int32_t idleMinutes)
{
    netshare::SetSharePeers(Text(allowList), idleMinutes);
}
