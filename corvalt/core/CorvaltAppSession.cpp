// Connecting radio 1, by the operator or resumed at start, disconnecting and turning it off.
#include "CorvaltApp.h"
#include "LogLine.h"
#include "MessageExpansion.h"

namespace {

constexpr int Station = TRadioPair::Left;
constexpr const char* RadioType = "K3";
// RTS and DTR held off: the radio's PTT and keying lines stay quiet.
constexpr const char* ControlLineCode = "PRPD";

}   // namespace

TSessionResult TCorvaltApp::Connect(const std::string& port, const std::string& baud, const TRadioEvents& events,
                                    TLogLine& line)
{
    return ConnectWith(port, baud, events, line, {Settings.WantsKeyboard, Settings.WantsMsgButtons});
}

TSessionResult TCorvaltApp::ResumeConnect(const TRadioEvents& events, TLogLine& line)
{
    const TResumeChoices chosen = Resume;
    Resume.RadioPort = Resume.Keyboard = Resume.MsgButtons = Resume.AutoCq = false;
    return ConnectWith(Settings.RadioComPort, Settings.RadioBaud, events, line,
                       {chosen.Keyboard, chosen.MsgButtons, true, chosen.AutoCq});
}

TSessionResult TCorvaltApp::ConnectWith(const std::string& port, const std::string& baud, const TRadioEvents& events,
                                        TLogLine& line, const TDriverWindows& windows)
{
    // Copied first: the settings are rewritten with what connected.
    const std::string portName = port, baudRate = baud;
    if (!ConnectRadio(Station, RadioType, baudRate, events.Radio, portName, ControlLineCode))
        return {false, "Connect failed", ConnectFailure, {}};
    TRadio& radio = *Radios.Radio(Station);
    radio.Call<TDriverEntry::SETBAUDRATE>(baudRate.c_str());
    ReadRadioRestartFile(Station);
    Settings.RadioBaud = baudRate;
    Settings.RadioComPort = portName;
    radio.Call<TDriverEntry::READFREQUENCY>();
    radio.Call<TDriverEntry::READMODE>();

    // F1 to F6 key the template whether or not the driver shows its message column.
    line.Clear();
    ReadMessageTemplate();
    PrepareMessages(line);

    radio.Call<TDriverEntry::HIDECONFIGPANEL>();
    radio.Call<TDriverEntry::HIDECLOSEPANEL>();
    ShowSmallPanel(Station);
    radio.Call<TDriverEntry::DISABLEMOREFORMESCAPEKEY>();
    radio.Call<TDriverEntry::SHOWMORECONTROLS>();
    radio.Call<TDriverEntry::SETLOGREQUESTEVENTHANDLE>(events.LogRequest);
    radio.Call<TDriverEntry::SETMSGEVENTHANDLES>(events.MsgOver, events.MsgStart);

    ShowKeyboard(Station, windows.Keyboard);
    ShowMsgButtons(Station, windows.MsgButtons);
    std::vector<bool TRestartSettings::*> applied = {&TRestartSettings::WantsKeyboard,
                                                     &TRestartSettings::WantsMsgButtons};
    if (windows.AutoCqKnown) {
        SendAutoCqDelay();
        SetAutoCq(windows.AutoCq);
        applied.push_back(&TRestartSettings::WantsAutoCq);
    }
    return {true, "Connected", "", applied};
}

bool TCorvaltApp::PrepareMessages(const TLogLine& line)
{
    ExpandMessages(*this, line.CurrentStation, line.CurrentReport, line.CurrentName);
    return SendMessages(*this);
}

std::string TCorvaltApp::LinkStatus()
{
    TRadio* radio = Radios.Radio(Station);
    // The driver opens the port again by itself once a second while the line is down.
    return radio && !radio->IsAnswering() ? "Radio not answering, retrying" : "Connected";
}

TSessionResult TCorvaltApp::Disconnect()
{
    WriteRadioRestartFile();
    Radios.DisconnectRadio(Station);
    return {false, "Disconnected", "", {}};
}

TSessionResult TCorvaltApp::TurnOff()
{
    Radios.ForRadios(Station, false, [](TRadio& radio) { radio.Call<TDriverEntry::TURNOFFRADIO>(); });
    return Disconnect();
}
