/*
 * Checks how the program reads and writes its settings files: the restart file with its backup,
 * the INI of paths and sharing values, and the radio restart file with one radio's readings, VFO
 * memories and band limits. Parameterized cases each write one file into a temporary folder and
 * build a TCorvaltApp on it. They compare the parsed state, seen through the lines the settings
 * would write or through one path field. Round-trip tests write the parsed state back and require
 * the same text, so reading and writing must agree on key order and formatting.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "TempFolder.h"

namespace {

// Lines are compared whole, so a case passes only when the exact KEY=VALUE text appears.
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every key of the restart file with a value other than its default, in writing order.
const char* const FullRestartFile =
    "DISABLE_ALTF4=YES\nDISABLE_SCREENSAVER=NO\nWANT_CENTERED_FORMS=YES\nCONTROL_SUBSET_ENABLED=YES\n"
    "SHOW_FOC_MEMBERS=YES\nSHOW_CWO_MEMBERS=NO\nWANTS_SIOLOG_ADIF=NO\nWANTS_SIOLOG_ARRL=YES\n"
    "RADIO_COM_PORT=COM12\nRADIO_BAUD=DEFAULT\nSIOLOG_COM_PORT=COM4\nSIOLOG_BAUD_RATE=19200\n"
    "SIOLOG_STOP_BITS=1.5\nSIOLOG_DATA_BITS=7\nSIOLOG_PARITY=Even\nUSER_DEFINED_LOGFILE=/home/op/Logs/field-day.txt\n"
    "USER_DEFINED_LOGTYPE=ADIF\nLOG_DISPLAY_COLWIDTH_DATE=81\nLOG_DISPLAY_COLWIDTH_FREQ=62\n"
    "LOG_DISPLAY_COLWIDTH_MODE=40\nLOG_DISPLAY_COLWIDTH_PWR=44\nLOG_DISPLAY_COLWIDTH_UTCON=55\n"
    "LOG_DISPLAY_COLWIDTH_STN=99\nLOG_DISPLAY_COLWIDTH_SRST=41\nLOG_DISPLAY_COLWIDTH_RRST=42\n"
    "LOG_DISPLAY_COLWIDTH_UTCOFF=56\nLOG_DISPLAY_COLWIDTH_QTH=120\nLOG_DISPLAY_COLWIDTH_NAME=90\n"
    "LOG_DISPLAY_COLWIDTH_ORG=75\nAUTO_CQ_DELAY=7\nWANTS_KEYBOARD=YES\nWANTS_MSG_BUTTONS=YES\n"
    "WANTS_TITLE_BARS=NO\nWANTS_FLRIG_XMLRPC=YES\nWANTS_CWDAEMON=NO\nWANTS_AUTO_CQ=YES\nWANTS_RADIO_SHARING=YES\n"
    "WANTS_LOGGER_UDP=YES\nEND_OF_RESTART_FILE=YES";

// Its COM7 differs from every port the cases write and from the default COM0, so seeing COM7 shows
// the backup was used.
const char* const BackupRestartFile = "RADIO_COM_PORT=COM7\nEND_OF_RESTART_FILE=YES";

// loaded is what ReadRestartFile must return, and messages is every text shown, in order. Each of
// expectedLines must appear among the written lines; other lines are not checked.
struct TRestartCase {
    const char* name;
    std::string file;
    bool backupInstalled;
    bool loaded;
    std::vector<std::string> messages;
    std::vector<std::string> expectedLines;   // lines the file then writes back
};

class RestartFileTest : public ::testing::TestWithParam<TRestartCase> { };

TEST_P(RestartFileTest, ReadsKeysAndFallsBackToTheBackup)
{
    const TRestartCase& c = GetParam();
    TTempFolder folder;
    folder.Write("Velmora_RESTART.txt", c.file);
    // Most cases place the backup, so a case that should not fall back passes only if its own
    // values win over COM7.
    if (c.backupInstalled)
        folder.Write("Corvalt_RESTART_B.txt", BackupRestartFile);
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);

    EXPECT_EQ(app.ReadRestartFile(), c.loaded);
    EXPECT_EQ(recorder.Texts(), c.messages);
    // Lines gives the state as the file would be written, so keys the file left out appear with
    // their defaults.
    const std::vector<std::string> lines = app.Settings.Lines();
    for (const std::string& line : c.expectedLines)
        EXPECT_TRUE(HasLine(lines, line)) << line;
}

// The end marker matches in any case and may be followed by one line break but not an empty line.
// An invalid or empty file falls back to the backup; without one, the read returns false and
// defaults stay. Values lose outer blanks and control characters, are cut to capacity (COM123456
// to COM123), and end at a second equals sign. Leading equals signs are skipped, keys match in any
// case, and the later duplicate wins. Numbers take their leading digits, or 0 when there are none.
// An empty value keeps the default 70, and unknown keys are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestartFileTest,
    ::testing::Values(
        TRestartCase{"MarkerInLowerCase",
                     "RADIO_COM_PORT=COM5\nend_of_restart_file=yes",
                     true,
                     true,
                     {},
                     {"RADIO_COM_PORT=COM5"}},
        TRestartCase{"OneLineBreakAfterMarker",
                     "RADIO_COM_PORT=COM5\r\nEND_OF_RESTART_FILE=YES\r\n",
                     true,
                     true,
                     {},
                     {"RADIO_COM_PORT=COM5"}},
        TRestartCase{"EmptyLineAfterMarker",
                     "RADIO_COM_PORT=COM5\nEND_OF_RESTART_FILE=YES\n\n",
                     true,
                     true,
                     {"Invalid restart file -- using backup"},
                     {"RADIO_COM_PORT=COM7"}},
        TRestartCase{"EmptyFile", "", true, true, {"Invalid restart file -- using backup"}, {"RADIO_COM_PORT=COM7"}},
        TRestartCase{"InvalidWithoutBackup",
                     "RADIO_COM_PORT=COM5\n",
                     false,
                     false,
                     {"Backup Restart file not found"},
                     {"RADIO_COM_PORT=COM0", "RADIO_BAUD=9600"}},
        TRestartCase{"BlanksAndControlsTrimmed",
                     "RADIO_COM_PORT= \tCOM12  \nWANTS_KEYBOARD= yes\t\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"RADIO_COM_PORT=COM12", "WANTS_KEYBOARD=YES"}},
        TRestartCase{
            "TextsCutToCapacity",
            "RADIO_COM_PORT=COM123456\nRADIO_BAUD=12345678901234\nSIOLOG_DATA_BITS=78\nEND_OF_RESTART_FILE=YES",
            true,
            true,
            {},
            {"RADIO_COM_PORT=COM123", "RADIO_BAUD=1234567890", "SIOLOG_DATA_BITS=7"}},
        TRestartCase{"LogTypeArrlAnyCase",
                     "USER_DEFINED_LOGTYPE=arrl\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"USER_DEFINED_LOGTYPE=ARRL"}},
        TRestartCase{"LogTypeOtherWordIsAdif",
                     "USER_DEFINED_LOGTYPE=XYZ\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"USER_DEFINED_LOGTYPE=ADIF"}},
        TRestartCase{"SecondEqualsEndsTheValue",
                     "SIOLOG_BAUD_RATE=19200=4800\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"SIOLOG_BAUD_RATE=19200"}},
        TRestartCase{"LeadingEqualsSkipped",
                     "==AUTO_CQ_DELAY=9\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"AUTO_CQ_DELAY=9"}},
        TRestartCase{"EmptyValueKeepsDefault",
                     "LOG_DISPLAY_COLWIDTH_QTH=\nLOG_DISPLAY_COLWIDTH_NAME=  \nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"LOG_DISPLAY_COLWIDTH_QTH=70", "LOG_DISPLAY_COLWIDTH_NAME=70"}},
        TRestartCase{"LaterDuplicateWins",
                     "AUTO_CQ_DELAY=5\nauto_cq_delay=11\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"AUTO_CQ_DELAY=11"}},
        TRestartCase{"NumbersReadByLeadingDigits",
                     "AUTO_CQ_DELAY=12s\nLOG_DISPLAY_COLWIDTH_DATE=wide\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"AUTO_CQ_DELAY=12", "LOG_DISPLAY_COLWIDTH_DATE=0"}},
        TRestartCase{"UnknownKeysIgnored",
                     "NO_SUCH_KEY=YES\nWANTS_AUTO_CQ=YES\nEND_OF_RESTART_FILE=YES",
                     true,
                     true,
                     {},
                     {"WANTS_AUTO_CQ=YES"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RestartFile, MissingFileKeepsDefaultsSilently)
{
    TTempFolder folder;
    folder.Write("Corvalt_RESTART_B.txt", BackupRestartFile);
    platform::TMessageRecorder recorder;
    TCorvaltApp app(folder.Path);
    // A missing file is not treated as invalid. The backup present here is not read, so the port
    // stays at COM0 rather than the backup's COM7.
    EXPECT_FALSE(app.ReadRestartFile());
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_FALSE(folder.Exists("Velmora_RESTART.txt"));
    EXPECT_EQ(app.Settings.RadioComPort, "COM0");
}

TEST(RestartFile, WritingAfterReadingGivesTheSameFile)
{
    TTempFolder folder;
    folder.Write("Velmora_RESTART.txt", FullRestartFile);
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.ReadRestartFile());
    // The file is emptied first, so the comparison proves WriteRestartFile wrote all of it.
    // FullRestartFile sets every key away from its default, so a key left out or reformatted would
    // show.
    folder.Write("Velmora_RESTART.txt", "");
    app.WriteRestartFile();
    EXPECT_EQ(folder.Read("Velmora_RESTART.txt"), FullRestartFile);

    // A fresh app reading the written file must reach the same state.
    TCorvaltApp reread(folder.Path);
    ASSERT_TRUE(reread.ReadRestartFile());
    EXPECT_EQ(reread.Settings.Lines(), app.Settings.Lines());
}

// What is kept of a text cut at its capacity is what the next start reads back.
TEST(RestartFile, ATextCutOnABlankReadsBackAsKept)
{
    TRestartSettings first;
    // RADIO_COM_PORT keeps six characters, so COM5, blank, control byte, blank, x is cut to COM5,
    // a blank and the control byte. Only a trim after the cut yields COM5, which is also what a
    // later read of the written line gives.
    first.ApplyLines({"SIOLOG_PARITY=No  e", "RADIO_COM_PORT=COM5 \x01 x"});
    EXPECT_EQ(first.SioLogParity, "No");
    EXPECT_EQ(first.RadioComPort, "COM5");
    TRestartSettings second;
    second.ApplyLines(first.Lines());
    EXPECT_EQ(second.Lines(), first.Lines());
}

TEST(RestartFile, DefaultsAreWrittenAsAFullValidFile)
{
    TTempFolder folder;
    TCorvaltApp app(folder.Path);
    app.WriteRestartFile();
    const std::string text = folder.Read("Velmora_RESTART.txt");
    // 38 line breaks mean 39 lines, with the end marker last and no break after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 38);
    EXPECT_TRUE(
        text.ends_with("\nWANTS_AUTO_CQ=NO\nWANTS_RADIO_SHARING=NO\nWANTS_LOGGER_UDP=NO\nEND_OF_RESTART_FILE=YES"));
    // The defaults are radio baud 9600, port COM0, an empty log file name and log type ARRL.
    EXPECT_NE(text.find("RADIO_BAUD=9600\nSIOLOG_COM_PORT=COM0\n"), std::string::npos);
    EXPECT_NE(text.find("USER_DEFINED_LOGFILE=\nUSER_DEFINED_LOGTYPE=ARRL\n"), std::string::npos);
}

struct TIniCase {
    const char* name;
    std::string line;
    // A pointer to the TAppPaths member the case checks, so one test body serves every path field.
    std::string TAppPaths::*field;
    std::string expected;   // "@" stands for the program folder, "#" for the Documents folder
};

class IniFileTest : public ::testing::TestWithParam<TIniCase> { };

TEST_P(IniFileTest, AppliesKeys)
{
    const TIniCase& c = GetParam();
    TTempFolder folder;
    folder.Write("Velmora_INI.txt", c.line);
    TCorvaltApp app(folder.Path);
    app.ReadIniFile();
    std::string expected = c.expected;
    if (expected.starts_with("@"))
        expected = folder.Path + expected.substr(1);
    // The Documents folder is expected inside the program folder.
    if (expected.starts_with("#"))
        expected = folder.Path + "Documents/" + expected.substr(1);
    EXPECT_EQ(app.Paths.*c.field, expected);
}

// VERSION keeps 14 characters. A renamed restart file sits in the program folder, while help,
// names, manual and band files sit in Documents, and keys match in any case. Values keep inner and
// trailing blanks but lose the line break, and web and network values are taken as written.
// Sharing defaults to the loopback address, port 4532, no peers and 10 idle minutes. XML-RPC
// defaults to port 12345 with CAT string NO, and CWDAEMON_PORT to 6789. File keys absent from the
// INI stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileTest,
    ::testing::Values(
        TIniCase{"VersionCut", "VERSION=1.2.3.4-beta-long", &TAppPaths::Version, "1.2.3.4-beta-l"},
        TIniCase{"RestartFileRenamed", "restart_file=Station2_RESTART.txt", &TAppPaths::RestartFile,
                 "@Station2_RESTART.txt"},
        TIniCase{"RestartFileKeptWhenAbsent", "VERSION=1.0.0.0", &TAppPaths::RestartFile, "@Velmora_RESTART.txt"},
        TIniCase{"NamesInDocuments", "NAMES_HISTORY_FILE=Names.txt", &TAppPaths::NamesHistoryFile, "#Names.txt"},
        TIniCase{"NamesEmptyWhenAbsent", "VERSION=1.0.0.0", &TAppPaths::NamesHistoryFile, ""},
        TIniCase{"ValuesNotTrimmed", "USER_HELP_FILE=Notes.txt \r\n", &TAppPaths::UserHelpFile, "#Notes.txt "},
        TIniCase{"BandSet", "FREQ_ALLOCATION_GENERAL=General.txt", &TAppPaths::GeneralBandFile, "#General.txt"},
        TIniCase{"AddressAsWritten", "ELECRAFT_URL=https://elecraft.com", &TAppPaths::ElecraftUrl,
                 "https://elecraft.com"},
        TIniCase{"ShareAddressDefault", "VERSION=1.0.0.0", &TAppPaths::ShareRadioAddress, "127.0.0.1"},
        TIniCase{"ShareAddressNamed", "SHARE_RADIO_ADDRESS=192.168.1.20", &TAppPaths::ShareRadioAddress,
                 "192.168.1.20"},
        TIniCase{"SharePortDefault", "VERSION=1.0.0.0", &TAppPaths::ShareRadioPort, "4532"},
        TIniCase{"SharePortNamed", "SHARE_RADIO_PORT=4534", &TAppPaths::ShareRadioPort, "4534"},
        TIniCase{"ShareAllowDefault", "VERSION=1.0.0.0", &TAppPaths::ShareRadioAllow, ""},
        TIniCase{"ShareAllowNamed", "SHARE_RADIO_ALLOW=192.168.1.0/24, 10.0.0.7", &TAppPaths::ShareRadioAllow,
                 "192.168.1.0/24, 10.0.0.7"},
        TIniCase{"ShareIdleDefault", "VERSION=1.0.0.0", &TAppPaths::ShareRadioIdleMinutes, "10"},
        TIniCase{"ShareIdleNamed", "SHARE_RADIO_IDLE_MINUTES=30", &TAppPaths::ShareRadioIdleMinutes, "30"},
        TIniCase{"FlrigAddressDefault", "VERSION=1.0.0.0", &TAppPaths::FlrigXmlRpcAddress, "127.0.0.1"},
        TIniCase{"FlrigPortDefault", "VERSION=1.0.0.0", &TAppPaths::FlrigXmlRpcPort, "12345"},
        TIniCase{"FlrigCatStringDefault", "VERSION=1.0.0.0", &TAppPaths::FlrigXmlRpcCatString, "NO"},
        TIniCase{"CwDaemonAddressDefault", "VERSION=1.0.0.0", &TAppPaths::CwDaemonAddress, "127.0.0.1"},
        TIniCase{"CwDaemonPortDefault", "VERSION=1.0.0.0", &TAppPaths::CwDaemonPort, "6789"},
        TIniCase{"CwDaemonPortNamed", "CWDAEMON_PORT=6790", &TAppPaths::CwDaemonPort, "6790"},
        TIniCase{"LaterDuplicateWins", "K3_MANUAL_FILE=A.pdf\nK3_MANUAL_FILE=B.pdf", &TAppPaths::ManualFile, "#B.pdf"},
        TIniCase{"UnknownKeySkipped", "MANUAL=A.pdf", &TAppPaths::ManualFile, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, LongFileNamesAreCutAt260)
{
    TTempFolder folder;
    folder.Write("Velmora_INI.txt", "USER_HELP_FILE=" + std::string(400, 'n'));
    TCorvaltApp app(folder.Path);
    app.ReadIniFile();
    // The 260-character limit counts the whole path, Documents prefix included, not just the 400
    // typed characters.
    EXPECT_EQ(app.Paths.UserHelpFile.size(), 260u);
    EXPECT_TRUE(app.Paths.UserHelpFile.starts_with(folder.Path + "Documents/nnn"));
}

// A radio restart file as the program writes it for a left radio with two memories.
const char* const RadioRestartFile =
    "LEFT_RADIO_FREQUENCY=7025300\nLEFT_RADIO_TUNESTEP=10\nLEFT_RADIO_MODE=3\nLEFT_RADIO_RTSDTR=NRND\n"
    "LEFT_VFO_MEMORY=CW,7025300\nLEFT_VFO_MEMORY=USB,14200000\n"
    "BANDLIMIT=160M,1800,2000,1800,2000,1800,2000,1800,2000\nBANDLIMIT=80M,3500,4000,3525,3600,3800,4000,3525,3600\n"
    "BANDLIMIT=40M,7000,7300,7000,7300,7000,7300,7000,7300\nBANDLIMIT=30M,10100,10150,10100,10150,10100,10100,10100,"
    "10150\n"
    "BANDLIMIT=20M,14000,14350,14000,14350,14000,14350,14000,14350\nBANDLIMIT=17M,18068,18168,18068,18168,18068,18168,"
    "18068,18168\n"
    "BANDLIMIT=15M,21000,21450,21000,21450,21000,21450,21000,21450\nBANDLIMIT=12M,24890,24990,24890,24990,24890,24990,"
    "24890,24990\n"
    "BANDLIMIT=10M,28000,29700,28000,29700,28000,29700,28000,29700\nBANDLIMIT=6M,50000,54000,50000,54000,50000,54000,"
    "50000,54000\n"
    "BANDLIMIT=2M,144000,148000,144000,148000,144000,148000,144000,148000\nEND_OF_RADIORESTART_FILE=YES";

TEST(RadioRestartFile, ReadsTheRadioAndBandsAndWritesThemBackTheSame)
{
    TTempFolder folder;
    folder.Write("Velmora_RADIORESTART.txt", RadioRestartFile);
    TCorvaltApp app(folder.Path);
    // A TRadio is placed directly and never started, so reading needs no driver.
    app.Radios.LeftRadio = std::make_unique<TRadio>(1, "K3", folder.Path + "Devices/Tarnwick.dll");
    // Set by hand because it is written back as LEFT_RADIO_RTSDTR, and the round trip must match.
    app.Radios.LeftRadio->ControlLineCode = "NRND";
    // Only LEFT_ lines apply to this radio, while the BANDLIMIT lines fill the program's band
    // table.
    app.ReadRadioRestartFile(TRadioPair::Left);

    const TRadio& radio = *app.Radios.LeftRadio;
    EXPECT_EQ(radio.Readings().Frequency, 7025300);
    EXPECT_EQ(radio.TuningStep, 10);
    EXPECT_EQ(radio.Readings().ModeIndex, 3);
    ASSERT_EQ(radio.VfoMemories.size(), 2u);
    EXPECT_EQ(radio.VfoMemories[1].Mode, "USB");
    EXPECT_EQ(radio.VfoMemories[1].Frequency, 14200000);
    EXPECT_EQ(radio.RadioRestartPath, folder.Path + "Velmora_RADIORESTART.txt");
    // Band names match in any case: 80m finds the 80M line.
    EXPECT_EQ(app.BandLimitsText("80m", 100), "3500,4000,3525,3600,3800,4000,3525,3600");

    // Emptying the file first means the comparison sees only what WriteRadioRestartFile writes.
    folder.Write("Velmora_RADIORESTART.txt", "");
    app.WriteRadioRestartFile();
    EXPECT_EQ(folder.Read("Velmora_RADIORESTART.txt"), RadioRestartFile);
}

TEST(RadioRestartFile, BadNumbersLeaveTheRadioAsItWas)
{
    TTempFolder folder;
    // 14.025 and an empty step are rejected, so the radio keeps its starting 14030 Hz and step
    // 100. The valid mode 5 is taken, and RIGHT_ lines do not touch the left radio.
    folder.Write("Velmora_RADIORESTART.txt",
                 "LEFT_RADIO_FREQUENCY=14.025\nLEFT_RADIO_TUNESTEP=\nLEFT_RADIO_MODE=5\nRIGHT_RADIO_MODE=2\n"
                 "RIGHT_VFO_MEMORY=LSB,3790000\nEND_OF_RADIORESTART_FILE=YES");
    TCorvaltApp app(folder.Path);
    app.Radios.LeftRadio = std::make_unique<TRadio>(1, "K3", "Tarnwick.dll");
    app.ReadRadioRestartFile(TRadioPair::Left);
    EXPECT_EQ(app.Radios.LeftRadio->Readings().Frequency, 14030);
    EXPECT_EQ(app.Radios.LeftRadio->TuningStep, 100);
    EXPECT_EQ(app.Radios.LeftRadio->Readings().ModeIndex, 5);
    EXPECT_TRUE(app.Radios.LeftRadio->VfoMemories.empty());
}

TEST(RadioRestartFile, WithoutARadioOnlyTheBandsAreWritten)
{
    TTempFolder folder;
    TCorvaltApp app(folder.Path);
    app.WriteRadioRestartFile();
    // With no radio, the file holds only the default band table, 160M through 2M, and the end
    // marker.
    const std::string text = folder.Read("Velmora_RADIORESTART.txt");
    EXPECT_TRUE(text.starts_with("BANDLIMIT=160M,1800,2000,1800,2000,1800,2000,1800,2000\n"));
    EXPECT_TRUE(text.ends_with("\nBANDLIMIT=2M,144000,148000,144000,148000,144000,148000,144000,148000\n"
                               "END_OF_RADIORESTART_FILE=YES"));
    EXPECT_EQ(text.find("LEFT_"), std::string::npos);
}

}   // namespace
