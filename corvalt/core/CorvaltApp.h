// The one application object of Corvalt: folders and files, every setting, the names
// history, the band limits, the serial port list and the two radio positions.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ContactForwarder.h"
#include "ContactLog.h"
#include "IniFile.h"
#include "OperatorList.h"
#include "RadioBand.h"
#include "RadioPair.h"
#include "RadioStartup.h"
#include "RestartSettings.h"
#include "ShareProtocols.h"
#include "StationSession.h"

class TLogLine;

// A message key's three texts: the template line, the message text and its expansion.
struct TMessageSlot {
    static constexpr size_t TemplateCapacity = 104;
    static constexpr size_t TextCapacity = 100;

    std::string TemplateLine;
    std::string Text;
    std::string Expanded;
};

// The main window's rectangle in screen pixels, handed to the driver for centring its windows.
struct TScreenRect {
    int32_t Top = 0, Left = 0, Bottom = 0, Right = 0;
};

// What the operator chose to take over from the last run (the resume dialog).
struct TResumeChoices {
    bool RadioPort = false, MsgButtons = false, Keyboard = false, TitleBars = false;
    bool AutoCq = false, SioLog = false, UserLog = false;
};

class TCorvaltApp {
public:
    static constexpr size_t MessageSlotCount = 6;

    // programFolder ends in '/'; the running program's folder when empty.
    // A portable program folder given (as tests do) is also the station folder; by default
    // the settings live in the operator's station folder and the driver beside the program.
    explicit TCorvaltApp(const std::string& programFolder = "");

    // The start-up load; false when the program must end (the operator has been told why).
    bool LoadSettings();

    void ReadIniFile();
    bool ReadRestartFile();
    void WriteRestartFile();
    // Writes the restart file when a remembered choice is no longer what the file holds, so
    // a crash or a kill loses none of them.
    void SaveChangedSettings();
    // Applies the radio restart file to the radio that just connected and to the band
    // list, then points the driver at it.
    void ReadRadioRestartFile(int selector);
    void WriteRadioRestartFile();
    bool ReadNamesHistory();
    // Reads the message keys' texts and the Auto CQ delay; a missing file changes nothing.
    void ReadMessageTemplate();
    // True while the template still signs as N0CALL: the operator's own call is not in it yet.
    bool TemplateWantsOwnCall() const;
    // Puts the call into the template where N0CALL stands and reads it again; false, after
    // telling the operator, when the file could not be written.
    bool PutOwnCallIntoTemplate(const std::string& call);
    void BuildSerialPortList();

    bool HasSerialPort(const std::string& portName) const;
    std::string LookUpOperator(const std::string& callSign, size_t capacity) const;

    // Connects the radio of the selector through the devices file's driver for the model;
    // false with ConnectFailure set when it fails or the radio does not answer.
    bool ConnectRadio(int selector, const std::string& model, const std::string& baud, uintptr_t radioEvent,
                      const std::string& portName, const std::string& controlLineCode);

    // Radio 1 on the operator's port: the link, the radio restart file, a fresh log line with
    // the messages expanded for it and stored in the radio, the driver's panels, and the
    // keyboard and message column as the settings want them.
    TSessionResult Connect(const std::string& port, const std::string& baud, const TRadioEvents& events,
                           TLogLine& line);
    // The same on the last run's port, when the operator chose to resume it, with the
    // keyboard, the message column and Auto CQ as chosen for resuming.
    TSessionResult ResumeConnect(const TRadioEvents& events, TLogLine& line);
    // The connection panel's text while radio 1 is connected: whether it still answers.
    std::string LinkStatus();
    // The radio restart file is written before the link is dropped.
    TSessionResult Disconnect();
    TSessionResult TurnOff();

    // Expands the six messages for the line and stores them in radio 1; false when it is not connected.
    bool PrepareMessages(const TLogLine& line);

    // The switches keep the settings in step with the driver's panels.
    void ShowKeyboard(int selector, bool show);
    void ShowMsgButtons(int selector, bool show);
    void ShowTitleBars(int selector, bool show);
    // The driver's small panel follows the control-subset setting.
    void ShowSmallPanel(int selector);
    void SetAutoCq(bool on);
    // "Share Radio on Network Port" and its siblings for flrig's and cwdaemon's clients:
    // remembered, and every connected radio answers the protocol's clients (the left one on
    // the INI file's port, the right one two above) or stops. False, after telling the
    // operator, when a port could not be opened.
    bool SetRadioSharing(bool on, TShareProtocol protocol = TShareProtocol::Hamlib);
    void SendAutoCqDelay();

    bool UpdateBand(const std::string& name, const std::vector<std::string>& limits);
    // Empty when there is no band of that name.
    std::string BandLimitsText(const std::string& name, size_t capacity) const;

    // The driver library the About box dates: the one radio 1 runs on, else the one a
    // connect would load (an installed suite keeps it out of the station folder).
    std::string DriverLibraryFile() const;

    // Each contact goes to the disk before the log step goes on; false when it could not.
    bool AppendDefaultLog(const std::string& record);
    void AppendUserLog(const std::string& record);
    // True when the default log's last line is the contact.
    bool DefaultLogEndsWith(const std::string& record) const;
    // True when the user log is on and its file already ends with the contact as
    // AppendUserLog writes it (the colon line, or the ADIF record).
    bool UserLogEndsWith(const std::string& record) const;
    // Creates the logs folder when it is missing; false when it is still not there.
    bool MakeLogsFolder() const;

    TAppPaths Paths;
    // Where the driver library is loaded from: the program folder's Devices.
    std::string DriverFolder;
    TRestartSettings Settings;
    bool RestartLoaded = false;
    bool UserLogEnabled = false;
    bool FirstActivation = true;
    TResumeChoices Resume;
    int32_t RadioRitIncrement = 0;
    std::vector<std::string> SerialPorts;
    TRadioPair Radios;
    // Why the last connect failed, in a few words for the status line.
    std::string ConnectFailure;

    TRadioPairStartup RadioStartups;
    TRadioBandList Bands;
    TOperatorList OperatorNames;
    // Every contact in the default log, for the worked-before answer and the log window.
    TContactLog ContactLog;
    TContactForwarder Forwarder;
    std::array<TMessageSlot, MessageSlotCount> Messages;
    TScreenRect MainWindowRect;

private:
    // The keyboard bar, the message column and Auto CQ as a connect leaves them.
    struct TDriverWindows {
        bool Keyboard = false, MsgButtons = false, AutoCqKnown = false, AutoCq = false;
    };
    TSessionResult ConnectWith(const std::string& port, const std::string& baud, const TRadioEvents& events,
                               TLogLine& line, const TDriverWindows& windows);
    bool ShareRadio(TRadio& radio, TShareProtocol protocol, bool on);

    // The restart file's lines as last read or written.
    std::vector<std::string> savedSettings;
};
