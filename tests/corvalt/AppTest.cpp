/*
 * Tests the application object from outside. It checks paths built from the program folder, the
 * defaults at construction, the order in which the settings files are loaded, message template
 * parsing, the serial port list, appends to the default and user logs, panel switches with no
 * radio, and connect failures before any driver is loaded. Each test builds a TCorvaltApp on a
 * temporary folder and writes only the files it needs. A TMessageRecorder collects every text
 * shown to the operator, so those messages, and their absence, are part of the expectations.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "TempFolder.h"

namespace {

// Two radio lines of seven values each. Loading them gives two entries in both the left and the
// right startup lists.
const char* const DevicesFile = "RADIO=K3,Tarnwick,38400,8,1,NONE,0\nRADIO=K2,Tarnwick,4800,8,2,NONE,0\n";

// The folder is given with its trailing slash, and each path is that prefix followed by a fixed
// relative name.
TEST(AppPaths, BuiltFromTheProgramFolder)
{
    TCorvaltApp app("/opt/velmora/");
    EXPECT_EQ(app.Paths.DocumentsFolder, "/opt/velmora/Documents/");
    EXPECT_EQ(app.Paths.DevicesFile, "/opt/velmora/Devices/Velmora_DEVICES.txt");
    EXPECT_EQ(app.Paths.DefaultLogFile, "/opt/velmora/Logs/Velmora_DEFAULTLOG.txt");
    EXPECT_EQ(app.Paths.RestartFile, "/opt/velmora/Velmora_RESTART.txt");
    EXPECT_EQ(app.Paths.RadioRestartFile, "/opt/velmora/Velmora_RADIORESTART.txt");
    EXPECT_EQ(app.Paths.MessageTemplateFile, "/opt/velmora/Velmora_MSGTEMPLATE.txt");
    EXPECT_EQ(app.Paths.IniFile, "/opt/velmora/Velmora_INI.txt");
}

TEST(AppPaths, LongProgramFolderCutAt260)
{
    // Each file path is cut to 260 characters. With this 250-character folder, 250 + 10 = 260, so
    // "Velmora_INI.txt" keeps only "Velmora_IN".
    const std::string folder = "/" + std::string(248, 'p') + "/";   // 250 characters
    TCorvaltApp app(folder);
    for (const std::string* path : {&app.Paths.IniFile, &app.Paths.DevicesFile, &app.Paths.DefaultLogFile,
                                    &app.Paths.MessageTemplateFile, &app.Paths.RadioRestartFile}) {
        EXPECT_EQ(path->size(), 260u) << *path;
        EXPECT_TRUE(path->starts_with(folder)) << *path;
    }
    EXPECT_EQ(app.Paths.IniFile, folder + "Velmora_IN");
    EXPECT_EQ(app.Paths.DocumentsFolder, folder + "Documents/");
}

// Checks the values a new app holds before any file is read: auto-CQ delay 3, every column width
// 70 and every message slot empty.
TEST(AppConstruction, StartsWithTheDefaults)
{
    TCorvaltApp app("/opt/velmora/");
    EXPECT_TRUE(app.FirstActivation);
    EXPECT_FALSE(app.RestartLoaded);
    EXPECT_FALSE(app.Settings.WantsMsgButtons);
    EXPECT_FALSE(app.Settings.WantsKeyboard);
    EXPECT_FALSE(app.Settings.WantsAutoCq);
    EXPECT_EQ(app.Settings.AutoCqDelay, 3);
    for (int32_t width : app.Settings.ColumnWidths)
        EXPECT_EQ(width, 70);
    for (const TMessageSlot& slot : app.Messages)
        EXPECT_TRUE(slot.TemplateLine.empty() && slot.Text.empty() && slot.Expanded.empty());
}

// Without the INI file, LoadSettings returns false after showing exactly these two texts, in this
// order.
TEST(LoadSettings, MissingIniEndsTheProgram)
{
    TTempFolder folder;
    folder.Write("Devices/Velmora_DEVICES.txt", DevicesFile);
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    EXPECT_FALSE(app.LoadSettings());
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"COULD NOT OPEN INI FILE", "Ini file is missing"}));
}

// The INI file is present but the devices file is not. The open failure is shown twice before the
// final message.
TEST(LoadSettings, MissingDevicesFileEndsTheProgram)
{
    TTempFolder folder;
    folder.Write("Velmora_INI.txt", "VERSION=1.0.0.0\n");
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    EXPECT_FALSE(app.LoadSettings());
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{"Could not open the radios file", "Could not open the radios file",
                                        "Supported devices file is missing"}));
}

// File names match in any letter case, so "velmora_ini.TXT" is found. NAMES_HISTORY_FILE is looked
// up under Documents/. The restart file is accepted with its END_OF_RESTART_FILE=YES line and no
// final newline.
TEST(LoadSettings, ReadsEveryFileInTurn)
{
    TTempFolder folder;
    folder.Write("velmora_ini.TXT", "VERSION=1.0.0.0\nNAMES_HISTORY_FILE=Names.txt\n");   // any letter case
    folder.Write("Devices/Velmora_DEVICES.txt", DevicesFile);
    folder.Write("Documents/Names.txt", "W1AW,Hiram\n");
    folder.Write("Velmora_RESTART.txt", "AUTO_CQ_DELAY=5\nSHOW_FOC_MEMBERS=YES\nEND_OF_RESTART_FILE=YES");
    folder.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ CQ DE N0CALL K\nAUTOCQ_DELAY=8\n");
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.LoadSettings());
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_EQ(app.Paths.Version, "1.0.0.0");
    EXPECT_EQ(app.RadioStartups.Left.Entries.size(), 2u);
    EXPECT_EQ(app.RadioStartups.Right.Entries.size(), 2u);
    EXPECT_TRUE(app.RestartLoaded);
    EXPECT_TRUE(app.Settings.ShowFocMembers);
    // The lookup ignores the letter case of the call. When the call has no memberships, "N/A"
    // follows the name.
    EXPECT_EQ(app.LookUpOperator("w1aw", 30), "Hiram,N/A");
    EXPECT_EQ(app.Messages[0].Text, "CQ CQ DE N0CALL K");
    EXPECT_EQ(app.Settings.AutoCqDelay, 8);   // the template is read after the restart file
}

// Lines ending in CRLF are read, and lines that do not start with upper-case "MSG=" fill no slot.
// "MSG==" still counts, with the extra "=" dropped from the stored template line.
TEST(MessageTemplate, FillsSlotsInOrder)
{
    TTempFolder folder;
    folder.Write("Velmora_MSGTEMPLATE.txt", "AUTOCQ_DELAY=4\r\n"
                                            "MSG=CQ,CQ CQ DE ME, K\r\n"
                                            "# a note\r\n"
                                            "MSG=MSG1,@ DE ME $ $ BK\r\n"
                                            "MSG==MSG2,,TU ! 73\r\n"
                                            "MSG=73\r\n"
                                            "MSG=MSG4,QRZ?\r\n"
                                            "MSG=EXTRA,SIX\r\n"
                                            "MSG=LATE,SEVENTH\r\n"
                                            "msg=LOWER,IGNORED\r\n"
                                            "AUTOCQ_DELAY=x\r\n");
    TCorvaltApp app(folder.Path);
    // Slot 3 is filled first to show that a template line with no text clears the slot's earlier
    // text.
    app.Messages[3].Text = "EARLIER";
    app.ReadMessageTemplate();
    const struct {
        const char* templateLine;
        const char* text;
    } expected[] = {
        {"CQ,CQ CQ DE ME, K", "CQ CQ DE ME"},   // cut at the second comma
        {"MSG1,@ DE ME $ $ BK", "@ DE ME $ $ BK"},
        {"MSG2,,TU ! 73", "TU ! 73"},
        {"73", ""},   // no text: the slot keys nothing, whatever it held before
        {"MSG4,QRZ?", "QRZ?"},
        {"EXTRA,SIX", "SIX"},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(app.Messages[i].TemplateLine, expected[i].templateLine) << i;
        EXPECT_EQ(app.Messages[i].Text, expected[i].text) << i;
    }
    // "x" is not a number and gives 0. Because this last AUTOCQ_DELAY line wins over the earlier
    // 4, the file is read to its end.
    EXPECT_EQ(app.Settings.AutoCqDelay, 0);
}

// Without a template file, the slots and the delay keep whatever they held.
TEST(MessageTemplate, MissingFileChangesNothing)
{
    TTempFolder folder;
    TCorvaltApp app(folder.Path);
    app.Messages[0].Text = "CQ TEST";
    app.Settings.AutoCqDelay = 6;
    app.ReadMessageTemplate();
    EXPECT_EQ(app.Messages[0].Text, "CQ TEST");
    EXPECT_EQ(app.Settings.AutoCqDelay, 6);
}

// VELMORA_PORTS points the port scan at a temporary folder, where each port is a symbolic link to
// /dev/null. TearDown removes the variable so later tests scan the usual place.
class SerialPortListTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("VELMORA_PORTS", ports.Path.c_str(), 1); }
    void TearDown() override { ::unsetenv("VELMORA_PORTS"); }
    void AddPort(const std::string& name) { std::filesystem::create_symlink("/dev/null", ports.Path + name); }

    TTempFolder ports;
};

TEST_F(SerialPortListTest, LeavesOutCom3AndNamesThatAreNoComPort)
{
    // Of these six names only "com1", listed upper-cased, and COM10 survive. COM3 is left out on
    // purpose, and COM300, LPT1 and COMX are not accepted as port names.
    for (const char* name : {"COM10", "COM3", "com1", "COM300", "LPT1", "COMX"})
        AddPort(name);
    TCorvaltApp app("/opt/velmora/");
    app.BuildSerialPortList();
    EXPECT_EQ(app.SerialPorts, (std::vector<std::string>{"COM1", "COM10"}));
    // HasSerialPort matches names in any letter case.
    EXPECT_TRUE(app.HasSerialPort("com10"));
    EXPECT_FALSE(app.HasSerialPort("COM3"));
    EXPECT_FALSE(app.HasSerialPort("COM300"));
}

TEST(LogFiles, EveryContactIsAppended)
{
    TTempFolder folder;
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    // Each record is appended with "\n", and the Logs file is created on first use.
    app.AppendDefaultLog("2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC");
    app.AppendDefaultLog("2024-01-01:7025:CW:5:0910:W1AW:599:599:0911:N/A:HIRAM:N/A");
    EXPECT_EQ(folder.Read("Logs/Velmora_DEFAULTLOG.txt"),
              "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC\n"
              "2024-01-01:7025:CW:5:0910:W1AW:599:599:0911:N/A:HIRAM:N/A\n");

    // Setting a file path alone writes nothing; only UserLogEnabled turns the user log on.
    app.Settings.UserDefinedLogFile = folder.Path + "mine.txt";
    app.AppendUserLog("RECORD-ONE");   // the user log is not switched on yet
    EXPECT_FALSE(folder.Exists("mine.txt"));
    app.UserLogEnabled = true;
    app.AppendUserLog("RECORD-TWO");
    EXPECT_EQ(folder.Read("mine.txt"), "RECORD-TWO\n");
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST(LogFiles, AdifUserLogStartsWithItsHeaderAndNeverTouchesColonRecords)
{
    TTempFolder folder;
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    app.Paths.Version = "1.0.0.0";
    app.UserLogEnabled = true;
    app.Settings.UserLogType = TUserLogType::Adif;
    // An existing empty file gets the ADIF header before its first contact.
    app.Settings.UserDefinedLogFile = folder.Write("contest.adi", "");
    app.AppendUserLog("2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC");
    app.AppendUserLog("2024-01-01:7025:CW:5:0910:W1AW:599:599:0911:N/A:HIRAM:N/A");
    const std::string adif = folder.Read("contest.adi");
    // Four newlines: two header lines, then one line for each of the two contacts.
    EXPECT_EQ(std::count(adif.begin(), adif.end(), '\n'), 4) << "two header lines, then one line per contact";
    EXPECT_NE(adif.find("<PROGRAMID:7>Corvalt "), std::string::npos) << adif;
    // Each length prefix matches the bytes that follow, for example 4 for "W1AW".
    EXPECT_NE(adif.find("<CALL:4>W1AW <QSO_DATE:8>20240101 <TIME_ON:4>0910 "), std::string::npos) << adif;
    EXPECT_TRUE(recorder.Texts().empty());

    // A file that already holds colon records stays as it is; ADIF goes beside it.
    const std::string arrl = "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC\n";
    // A file holding colon records is left as it is. The path switches to a ".adi" file beside it,
    // and the operator is told once, although two contacts are appended.
    app.Settings.UserDefinedLogFile = folder.Write("mine.txt", arrl);
    app.AppendUserLog("2024-01-02:14025:CW:100:0905:K0TEST:599:579:0907:N/A:MARY:CWOP");
    app.AppendUserLog("2024-01-02:14025:CW:100:0915:G4ABC:599:579:0917:N/A:N/A:N/A");
    EXPECT_EQ(folder.Read("mine.txt"), arrl);
    EXPECT_EQ(app.Settings.UserDefinedLogFile, folder.Path + "mine.adi");
    const std::string beside = folder.Read("mine.adi");
    EXPECT_NE(beside.find("<CALL:6>K0TEST "), std::string::npos);
    EXPECT_NE(beside.find("<CALL:5>G4ABC "), std::string::npos);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"The user log file " + folder.Path +
                                                          "mine.txt holds ARRL Log Book records; ADIF contacts go to " +
                                                          folder.Path + "mine.adi"}));
}

// With no radio connected, the switches only record the wish in Settings and show nothing.
TEST(PanelSwitches, KeepTheSettingsWithoutARadio)
{
    platform::TMessageRecorder recorder;
    TCorvaltApp app("/opt/velmora/");
    app.ShowKeyboard(1, true);
    app.ShowMsgButtons(1, true);
    app.ShowTitleBars(1, true);
    app.SetAutoCq(true);
    EXPECT_TRUE(app.Settings.WantsKeyboard && app.Settings.WantsMsgButtons && app.Settings.WantsTitleBars &&
                app.Settings.WantsAutoCq);
    app.ShowKeyboard(1, false);
    EXPECT_FALSE(app.Settings.WantsKeyboard);
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST(ConnectRadio, UnknownModelOrShortDataFailsBeforeTheDriver)
{
    TTempFolder folder;
    // This K3 line has four values where DevicesFile gives seven.
    folder.Write("Devices/Velmora_DEVICES.txt", "RADIO=K3,Tarnwick,38400,8\n");
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    // A model missing from the devices file fails before any driver is loaded, silently, with only
    // ConnectFailure set.
    EXPECT_FALSE(app.ConnectRadio(1, "FT1000", "DEFAULT", 0, "COM1", "PRPD"));
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_EQ(app.ConnectFailure, "radio not in the devices file");
    // A model that is known but has short data fails too, shows one text, and leaves the left
    // radio unset.
    EXPECT_FALSE(app.ConnectRadio(1, "K3", "DEFAULT", 0, "COM1", "PRPD"));
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Did not find radio data "});
    EXPECT_EQ(app.ConnectFailure, "no radio data");
    EXPECT_EQ(app.Radios.LeftRadio, nullptr);
}

}   // namespace

namespace {

TEST(CleanInstall, LoadsTheShippedData)
{
    TTempFolder folder;
    // Starts from a copy of the staged installation folder, which holds the shipped data files.
    folder.CopyFrom(VELMORA_STAGE_DIR);
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.LoadSettings());
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_FALSE(app.RestartLoaded);   // the first run has no restart file yet
    EXPECT_EQ(app.RadioStartups.FindLibrary("K3"), "Tarnwick.dll");
    // BuildRadioData joins the model's devices-file values into one comma-separated line for the
    // "DEFAULT" entry.
    EXPECT_EQ(app.RadioStartups.BuildRadioData("K3", "DEFAULT"), "K3,Tarnwick,38400,8,1,NONE,0");
    EXPECT_EQ(app.RadioStartups.BuildRadioData("K2", "DEFAULT"), "K2,Tarnwick,4800,8,2,NONE,0");
    app.Settings.ShowFocMembers = app.Settings.ShowCwoMembers = true;
    // With both membership flags on, the memberships are joined with "+".
    EXPECT_EQ(app.LookUpOperator("N0CALL", 30), "John,FOC+CWOP");
    for (const TMessageSlot& slot : app.Messages)
        EXPECT_FALSE(slot.Text.empty()) << slot.TemplateLine;
    for (const std::string* document :
         {&app.Paths.UserHelpFile, &app.Paths.ManualFile, &app.Paths.AllocationChartFile, &app.Paths.ExtraBandFile,
          &app.Paths.AdvancedBandFile, &app.Paths.GeneralBandFile, &app.Paths.NamesHistoryFile})
        EXPECT_TRUE(std::filesystem::exists(*document)) << *document;

    // A damaged restart file is replaced by the shipped backup, whose values are the defaults.
    folder.Write("Velmora_RESTART.txt", "RADIO_COM_PORT=COM9\n");
    // ReadRestartFile still returns true and says so once. The backup file is copied over the
    // restart file, as the final comparison shows.
    EXPECT_TRUE(app.ReadRestartFile());
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Invalid restart file -- using backup"});
    EXPECT_EQ(app.Settings.Lines(), TRestartSettings().Lines());
    EXPECT_EQ(folder.Read("Velmora_RESTART.txt"), folder.Read("Corvalt_RESTART_B.txt"));
}

}   // namespace
