/*
 * Covers the application object's start-up load, radio connection and sharing, the switches for
 * the driver's windows, and writing contacts to the default and user logs. LoadSettings reads the
 * INI file, the devices file, the restart file, the serial port list, the names history and the
 * message template in that order, then keeps the settings lines. ConnectRadio builds the driver
 * data from the devices file and connects through TRadioPair. It then sets the paging radio, the
 * restart path, the window centring and any sharing the settings want. The log appenders write the
 * colon line, or an ADIF record for a user log whose type is not Arrl.
 */
#include "CorvaltApp.h"

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/StationFolder.h>

#include <CommPort.h>
#include <DateHelpers.h>
#include <TextHelpers.h>

#include "AdifLog.h"
#include "TextFields.h"

namespace {

// Shows or hides one of the driver's windows of the selected radio.
template <TDriverEntry Show, TDriverEntry Hide> void ShowOrHide(const TRadioPair& radios, int selector, bool show)
{
    // The lambda calls the Show entry when showing and the Hide entry otherwise, on each radio
    // that ForRadios yields for the selector.
    radios.ForRadios(selector, false, [show](TRadio& radio) { show ? radio.Call<Show>() : radio.Call<Hide>(); });
}

}   // namespace

// Both folders come from the given folder when it is set. Appending "Devices/" relies on the
// trailing '/' that the constructor's contract requires.
TCorvaltApp::TCorvaltApp(const std::string& programFolder)
    : Paths(programFolder.empty() ? platform::OpenStationFolder() : programFolder),
      DriverFolder((programFolder.empty() ? platform::ProgramFolder() : programFolder) + "Devices/"),
      Bands(DefaultBandList())
{
}

bool TCorvaltApp::LoadSettings()
{
    // A missing INI file ends start-up before anything is read; the operator sees two messages in
    // turn.
    if (!NamedFileExists(Paths.IniFile)) {
        platform::ShowMessage("COULD NOT OPEN INI FILE");
        platform::ShowMessage("Ini file is missing");
        return false;
    }
    ReadIniFile();
    // A failure here skips the restart file, the port list, the names history and the template.
    if (!RadioStartups.ReadDevicesFile(Paths.DevicesFile)) {
        platform::ShowMessage("Supported devices file is missing");
        return false;
    }
    // Start-up goes on whether or not the restart file could be read; RestartLoaded only records
    // which it was.
    RestartLoaded = ReadRestartFile();
    BuildSerialPortList();
    ReadNamesHistory();
    ReadMessageTemplate();
    // What the operator has not changed yet need not be written.
    savedSettings = Settings.Lines();
    return true;
}

void TCorvaltApp::BuildSerialPortList()
{
    // Cleared first, so a failing ListSerialPorts leaves an empty list rather than the old ports.
    SerialPorts.clear();
    std::vector<std::string> found;
    if (ListSerialPorts(found) < 0)
        return;
    // COM3 is never offered to the operator.
    std::erase_if(found, [](const std::string& name) { return SameText(name, "COM3"); });
    OrderComPorts(found);
    SerialPorts = found;
}

bool TCorvaltApp::HasSerialPort(const std::string& portName) const
{
    // Uses the same SameText comparison that drops COM3 when the list is built.
    for (const std::string& port : SerialPorts)
        if (SameText(port, portName))
            return true;
    return false;
}

std::string TCorvaltApp::DriverLibraryFile() const
{
    // Radio 1's own library counts only while radio 1 is connected; otherwise the default in
    // DriverFolder is named.
    if (const TRadio* radio = Radios.Radio(1); radio && Radios.IsConnected(1))
        return LibraryFileName(radio->LibraryPath);
    return DriverFolder + "Tarnwick.DLL";
}

std::string TCorvaltApp::LookUpOperator(const std::string& callSign, size_t capacity) const
{
    return OperatorNames.LookUp(callSign, Settings.ShowFocMembers, Settings.ShowCwoMembers, capacity);
}

bool TCorvaltApp::ConnectRadio(int selector, const std::string& model, const std::string& baud, uintptr_t radioEvent,
                               const std::string& portName, const std::string& controlLineCode)
{
    // Cleared first, so a successful connect leaves it empty.
    ConnectFailure.clear();
    if (Radios.IsConnected(selector)) {
        ConnectFailure = "radio already connected";
        return false;
    }
    const std::optional<std::string> library = RadioStartups.FindLibrary(model);
    if (!library) {
        ConnectFailure = "radio not in the devices file";
        return false;
    }
    const std::optional<std::string> settings = RadioStartups.BuildRadioData(model, baud);
    if (!settings) {
        platform::ShowMessage("Did not find radio data ");
        ConnectFailure = "no radio data";
        return false;
    }
    // The control-line code follows the devices-file settings after a comma, and the joined text
    // is cut with CutText before it goes to the driver.
    const std::string radioData = CutText(*settings + "," + controlLineCode, 65);
    Radios.ConnectRadio(selector, model, BoundedPath(DriverFolder, *library), radioData, radioEvent, portName,
                        Settings.WantsTitleBars, Paths.DevicesFolder);
    // Stored whenever the radio object exists, even when the connect check below then fails.
    if (TRadio* radio = Radios.Radio(selector))
        radio->ControlLineCode = CutText(controlLineCode, TRadio::ControlLineCodeCapacity);
    if (!Radios.IsConnected(selector)) {
        const TRadio* radio = Radios.Radio(selector);
        // Takes the radio's own reason when it exists; otherwise the reason stays empty.
        ConnectFailure = radio ? radio->ConnectFailure : "";
        return false;
    }
    // The first radio connected becomes the paging radio; a later connect changes it only while it
    // is still 0.
    if (Radios.PagingRadio == 0)
        Radios.SetPagingRadio(selector);
    Radios.ForRadios(TRadioPair::Both, true, [&](TRadio& radio) { radio.SetRadioRestartPath(Paths.RadioRestartFile); });
    const TScreenRect& rect = MainWindowRect;
    // Each connect sends the main window rectangle to both positions again, in the entry's order:
    // bottom, right, top, left.
    Radios.ForRadios(TRadioPair::Both, true, [&](TRadio& radio) {
        radio.Call<TDriverEntry::SETCENTEREDFORMSINFO>(rect.Bottom, rect.Right, rect.Top, rect.Left, uint8_t{0});
    });
    // Each row's Wanted is a member pointer into Settings. Only the radio just connected is
    // started for the protocols switched on.
    for (const TShareProtocolRow& row : ShareProtocols)
        if (Settings.*row.Wanted)
            Radios.ForRadios(selector, false, [&](TRadio& radio) { ShareRadio(radio, row.Protocol, true); });
    return true;
}

bool TCorvaltApp::ShareRadio(TRadio& radio, TShareProtocol protocol, bool on)
{
    const TShareProtocolRow& row = ShareProtocolRow(protocol);
    TShareRequest request;
    request.On = on;
    request.Address = Paths.*row.Address;
    // The right radio (RadioId 2) listens two above the INI file's port: 5000 becomes 5002.
    request.Port = DecimalValue(Paths.*row.Port) + (radio.RadioId == 2 ? 2 : 0);
    request.AllowList = Paths.ShareRadioAllow;
    request.IdleMinutes = DecimalValue(Paths.ShareRadioIdleMinutes);
    request.AllowCatString = SameText(Paths.FlrigXmlRpcCatString, "YES");
    // Switching off always counts as success; switching on succeeds only on a positive result from
    // the driver.
    if (radio.SetRadioSharing(protocol, request) > 0 || !on)
        return true;
    platform::ShowMessage("Could not share the radio on " + std::string(row.Transport) + " " + request.Address + ":" +
                          std::to_string(request.Port) + ". Is another program using that port?");
    return false;
}

bool TCorvaltApp::SetRadioSharing(bool on, TShareProtocol protocol)
{
    // Stored before anything is tried, so the choice is remembered even when a port fails.
    Settings.*ShareProtocolRow(protocol).Wanted = on;
    bool shared = true;
    Radios.ForRadios(TRadioPair::Both, true, [&](TRadio& radio) {
        if (Radios.IsConnected(radio.RadioId))
            shared = ShareRadio(radio, protocol, on) && shared;
    });
    return shared;
}

void TCorvaltApp::ShowKeyboard(int selector, bool show)
{
    // ConnectWith uses these switches too, so a connect rewrites WantsKeyboard and WantsMsgButtons
    // with the chosen state.
    Settings.WantsKeyboard = show;
    ShowOrHide<TDriverEntry::SHOWKEYBOARD, TDriverEntry::HIDEKEYBOARD>(Radios, selector, show);
}

void TCorvaltApp::ShowMsgButtons(int selector, bool show)
{
    Settings.WantsMsgButtons = show;
    ShowOrHide<TDriverEntry::SHOWMSGBUTTONS, TDriverEntry::HIDEMSGBUTTONS>(Radios, selector, show);
}

void TCorvaltApp::ShowTitleBars(int selector, bool show)
{
    Settings.WantsTitleBars = show;
    ShowOrHide<TDriverEntry::SHOWTITLEBARS, TDriverEntry::HIDETITLEBARS>(Radios, selector, show);
}

void TCorvaltApp::ShowSmallPanel(int selector)
{
    // Follows ControlSubsetEnabled and leaves that setting unchanged.
    ShowOrHide<TDriverEntry::SHOWSMALLPANEL, TDriverEntry::HIDESMALLPANEL>(Radios, selector,
                                                                           Settings.ControlSubsetEnabled);
}

void TCorvaltApp::SetAutoCq(bool on)
{
    Settings.WantsAutoCq = on;
    // Auto CQ is set on the left radio only.
    Radios.ForRadios(TRadioPair::Left, false,
                     [on](TRadio& radio) { radio.Call<TDriverEntry::SETAUTOREPEATSTATUS>(int32_t{on}); });
}

void TCorvaltApp::SendAutoCqDelay()
{
    // Sent as the decimal text of the seconds, so 5 goes out as "5".
    const std::string seconds = std::to_string(Settings.AutoCqDelay);
    Radios.ForRadios(TRadioPair::Left, false,
                     [&](TRadio& radio) { radio.Call<TDriverEntry::SETAUTOREPEATDELAYTIME>(seconds.c_str()); });
}

bool TCorvaltApp::UpdateBand(const std::string& name, const std::vector<std::string>& limits)
{
    TRadioBand* band = FindBand(Bands, name);
    if (!band)
        return false;
    // SetLimits replaces the named band's limits; an unknown name returns false above and changes
    // nothing.
    band->SetLimits(limits);
    return true;
}

std::string TCorvaltApp::BandLimitsText(const std::string& name, size_t capacity) const
{
    const TRadioBand* band = FindBand(Bands, name);
    return band ? band->LimitsText(capacity) : "";
}

namespace {

// A contact as the colon-record logs hold it.
std::string ColonLine(const std::string& record)
{
    // Appending and checking the file's end both use this form, so a written contact is recognised
    // by its exact line.
    return record + "\n";
}

bool AppendLine(const std::string& path, const std::string& record)
{
    return platform::AppendDurable(path, ColonLine(record));
}

}   // namespace

bool TCorvaltApp::MakeLogsFolder() const
{
    // Creation is tried only when the folder is missing.
    return platform::FolderExists(Paths.LogsFolder) || platform::CreateFolder(Paths.LogsFolder);
}

bool TCorvaltApp::AppendDefaultLog(const std::string& record)
{
    // The folder result is not checked; the append alone decides the return value.
    MakeLogsFolder();
    return AppendLine(Paths.DefaultLogFile, record);
}

bool TCorvaltApp::DefaultLogEndsWith(const std::string& record) const
{
    return platform::FileEndsWithLines(Paths.DefaultLogFile, ColonLine(record));
}

bool TCorvaltApp::UserLogEndsWith(const std::string& record) const
{
    // Uses the same conditions as AppendUserLog, so the check and the write agree on whether there
    // is a user log.
    if (!UserLogEnabled || Settings.UserDefinedLogFile.empty())
        return false;
    if (Settings.UserLogType == TUserLogType::Arrl)
        return platform::FileEndsWithLines(Settings.UserDefinedLogFile, ColonLine(record));
    // For ADIF, checks the file that AdifContactFile resolves for the configured path, against the
    // record as AdifRecord formats it.
    return platform::FileEndsWithLines(AdifContactFile(Settings.UserDefinedLogFile).Path, AdifRecord(record));
}

void TCorvaltApp::AppendUserLog(const std::string& record)
{
    if (!UserLogEnabled || Settings.UserDefinedLogFile.empty())
        return;
    if (Settings.UserLogType == TUserLogType::Arrl) {
        AppendLine(Settings.UserDefinedLogFile, record);
        return;
    }
    // The ADIF record is stamped with the program version and the current UTC time.
    const TAdifAppend adif = AppendAdifContact(Settings.UserDefinedLogFile, record, Paths.Version, UtcNow());
    if (adif.Moved && !adif.Path.empty()) {
        // The chosen file holds the colon records of earlier contacts: they stay as they are.
        platform::ShowMessage("The user log file " + Settings.UserDefinedLogFile +
                              " holds ARRL Log Book records; ADIF contacts go to " + adif.Path);
        // Later contacts go straight to the new file, since the setting now names it, cut to
        // PathCapacity.
        Settings.UserDefinedLogFile = CutText(adif.Path, TAppPaths::PathCapacity);
    }
    // There is no return value; a failed write is only told to the operator, with the record.
    if (!adif.Written)
        platform::ShowMessage("This contact could not be written to the ADIF user log: " + record);
}
