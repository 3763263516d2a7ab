// The receiver's settings and its restart file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <velmora/Files.h>

#include "HolliskApp.h"
#include "TempFolder.h"

namespace {

// Text mode; a missing file gives an empty string.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The temporary stream truncates the file and writes the text with no line end added.
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// The constructor alone creates SioLogs and both files, empty. The defaults appear only after
// Load: the default log in use, ARRL format, SIO log off and every column width -1.
TEST(HolliskApp, FirstStartCreatesItsFilesAndDefaults)
{
    TTempFolder folder;
    THolliskApp app(folder.Path);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path + "SioLogs"));
    EXPECT_EQ(app.RestartFile, folder.Path + "Hollisk_RESTART.txt");
    EXPECT_EQ(app.DefaultLogFile, folder.Path + "SioLogs/Hollisk_DEFAULTLOG.txt");
    EXPECT_EQ(ReadText(app.RestartFile), "");
    EXPECT_EQ(ReadText(app.DefaultLogFile), "");
    app.Load();
    EXPECT_EQ(app.LogFileInUse(), app.DefaultLogFile);
    EXPECT_EQ(app.FormatName(), "ARRL");
    EXPECT_FALSE(app.WantsSioLog);
    for (int width : app.ColumnWidths)
        EXPECT_EQ(width, -1);
}

// The constructor must not truncate a default log that already exists.
TEST(HolliskApp, KeepsExistingFiles)
{
    TTempFolder folder;
    std::filesystem::create_directory(folder.Path + "SioLogs");
    WriteText(folder.Path + "SioLogs/Hollisk_DEFAULTLOG.txt", "a line\n");
    THolliskApp app(folder.Path);
    EXPECT_EQ(ReadText(app.DefaultLogFile), "a line\n");
}

// The expected text fixes the exact order of keys Save writes. Widths 40 + i give each of the
// twelve columns its own value, DATE 40 through OTHER 51, so a key written against the wrong
// column shows. SetFormatIndex(0) is what gives ADIF=YES and ARRL=NO.
TEST(HolliskApp, RestartFileRoundTrip)
{
    TTempFolder folder;
    THolliskApp app(folder.Path);
    app.SetUserDefinedLogFile(folder.Path + "SioLogs/contest.txt");
    app.Port = "COM12";
    app.Baud = "115200";
    app.StopBits = "1.5";
    app.DataBits = "7";
    app.Parity = "Even";
    app.WantsSioLog = true;
    app.SetFormatIndex(0);
    for (int i = 0; i < LogFieldCount; ++i)
        app.ColumnWidths[i] = 40 + i;
    app.FormLeft = -8;
    app.FormTop = 620;
    app.FormWidth = 900;
    app.FormHeight = 400;
    app.Save();

    EXPECT_EQ(ReadText(app.RestartFile),
              "USER_DEFINED_LOG=" + folder.Path +
                  "SioLogs/contest.txt\n"
                  "SIO_LOG_COMPORT=COM12\nSIO_LOG_BAUDRATE=115200\nSIO_LOG_STOPBITS=1.5\nSIO_LOG_DATABITS=7\n"
                  "SIO_LOG_PARITY=Even\nWANTS_SIO_LOG=YES\nWANTS_ADIF_FORMAT=YES\nWANTS_ARRL_FORMAT=NO\n"
                  "DATE_COL_WIDTH=40\nFREQ_COL_WIDTH=41\nMODE_COL_WIDTH=42\nPOWR_COL_WIDTH=43\nUTCON_COL_WIDTH=44\n"
                  "STNWRKD_COL_WIDTH=45\nSENTRST_COL_WIDTH=46\nRCVDRST_COL_WIDTH=47\nUTCOFF_COL_WIDTH=48\n"
                  "QTH_COL_WIDTH=49\nNAME_COL_WIDTH=50\nOTHER_COL_WIDTH=51\n"
                  "FORM_LEFT=-8\nFORM_TOP=620\nFORM_WIDTH=900\nFORM_HEIGHT=400\n");

    // A fresh instance loads the same file and must get back every saved value; FirstActivation
    // keeps its default because it is never written.
    THolliskApp again(folder.Path);
    again.Load();
    EXPECT_EQ(again.UserDefinedLogFile, folder.Path + "SioLogs/contest.txt");
    EXPECT_EQ(again.LogFileInUse(), again.UserDefinedLogFile);
    EXPECT_EQ(again.Port, "COM12");
    EXPECT_EQ(again.Baud, "115200");
    EXPECT_EQ(again.StopBits, "1.5");
    EXPECT_EQ(again.DataBits, "7");
    EXPECT_EQ(again.Parity, "Even");
    EXPECT_TRUE(again.WantsSioLog);
    EXPECT_EQ(again.FormatName(), "ADIF");
    EXPECT_EQ(again.FormatIndex(), 0);
    EXPECT_EQ(again.ColumnWidths, app.ColumnWidths);
    EXPECT_EQ((std::array{again.FormLeft, again.FormTop, again.FormWidth, again.FormHeight}),
              (std::array{-8, 620, 900, 400}));
    EXPECT_TRUE(again.FirstActivation) << "run-time flags are never saved";
}

// One restart line, a check on the loaded app, and the reason printed when the check fails.
struct TLoadCase {
    const char* reason;
    const char* line;
    bool (*holds)(const THolliskApp&);
};

TEST(HolliskApp, ReadsEachLineOfTheRestartFile)
{
    // Port is cut to six characters and data bits to one. Index 9 is the QTH column and index 10
    // the NAME column, in the same order as the width keys. A line is split at '=' with empty
    // pieces skipped; the first piece is the key, the second the value, and any later pieces are
    // ignored.
    const TLoadCase cases[] = {
        {"flag values ignore case", "WANTS_SIO_LOG=yes", [](const THolliskApp& a) { return a.WantsSioLog; }},
        {"keys ignore case", "sio_log_comport=COM3", [](const THolliskApp& a) { return a.Port == "COM3"; }},
        {"anything but YES is off", "WANTS_ARRL_FORMAT=TRUE", [](const THolliskApp& a) { return !a.ArrlFormat; }},
        {"texts are cut to their lengths", "SIO_LOG_COMPORT=COM1234567",
         [](const THolliskApp& a) { return a.Port == "COM123"; }},
        {"data bits keep one character", "SIO_LOG_DATABITS=87", [](const THolliskApp& a) { return a.DataBits == "8"; }},
        {"a value is cut at a further '='", "SIO_LOG_PARITY=Odd=x",
         [](const THolliskApp& a) { return a.Parity == "Odd"; }},
        {"a width that is not a number is 0", "QTH_COL_WIDTH=wide",
         [](const THolliskApp& a) { return a.ColumnWidths[9] == 0; }},
        {"-1 is the automatic width", "NAME_COL_WIDTH=-1",
         [](const THolliskApp& a) { return a.ColumnWidths[10] == -1; }},
        {"a line without a value is skipped", "SIO_LOG_BAUDRATE=", [](const THolliskApp& a) { return a.Baud.empty(); }},
        {"empty fields between '=' are skipped", "SIO_LOG_COMPORT==COM5",
         [](const THolliskApp& a) { return a.Port == "COM5"; }},
        {"leading and doubled '=' alike", "==WANTS_SIO_LOG===YES=", [](const THolliskApp& a) { return a.WantsSioLog; }},
        {"only '=' after the key is no value",
         "SIO_LOG_BAUDRATE===", [](const THolliskApp& a) { return a.Baud.empty(); }},
        {"unknown keys are ignored", "COLOUR=RED", [](const THolliskApp& a) { return a.Port.empty() && a.ArrlFormat; }},
    };
    // Every case gets a fresh folder, and the CRLF ending shows that the CR is not taken into the
    // value.
    for (const TLoadCase& c : cases) {
        TTempFolder folder;
        WriteText(folder.Path + "Hollisk_RESTART.txt", std::string(c.line) + "\r\n");
        THolliskApp app(folder.Path);
        app.Load();
        EXPECT_TRUE(c.holds(app)) << c.reason;
    }
}

// LogFileInUse reflects whether the user's file exists at the time of the call: once the file is
// removed it returns the default log, and Save then leaves the USER_DEFINED_LOG key out entirely.
TEST(HolliskApp, ADeletedUserLogIsNotWrittenBack)
{
    TTempFolder folder;
    THolliskApp app(folder.Path);
    app.SetUserDefinedLogFile(folder.Path + "gone.txt");
    EXPECT_EQ(app.LogFileInUse(), folder.Path + "gone.txt");
    std::filesystem::remove(folder.Path + "gone.txt");
    EXPECT_EQ(app.LogFileInUse(), app.DefaultLogFile);
    app.Save();
    EXPECT_EQ(ReadText(app.RestartFile).find("USER_DEFINED_LOG"), std::string::npos);
}

// The path runs past 300 characters, yet unlike port and bit texts it must load back uncut. The
// folder is created first so the file can exist and stay in use.
TEST(HolliskApp, AUserLogPathIsKeptWhole)
{
    TTempFolder folder;
    const std::string deep = folder.Path + std::string(150, 'a') + "/" + std::string(150, 'b') + ".txt";
    std::filesystem::create_directory(folder.Path + std::string(150, 'a'));
    THolliskApp app(folder.Path);
    app.SetUserDefinedLogFile(deep);
    app.Save();
    THolliskApp again(folder.Path);
    again.Load();
    EXPECT_EQ(again.LogFileInUse(), deep);
}

// One app is reused and its flags are set directly. ADIF wins when both flags are set; with
// neither, the name is "NONE" and the index is -1.
TEST(HolliskApp, FormatNamesAndDialogItems)
{
    const struct {
        bool adif, arrl;
        const char* name;
        int index;
    } cases[] = {
        {true, true, "ADIF", 0}, {true, false, "ADIF", 0}, {false, true, "ARRL", 1}, {false, false, "NONE", -1}};
    TTempFolder folder;
    THolliskApp app(folder.Path);
    for (const auto& c : cases) {
        app.AdifFormat = c.adif;
        app.ArrlFormat = c.arrl;
        EXPECT_EQ(app.FormatName(), c.name);
        EXPECT_EQ(app.FormatIndex(), c.index);
    }
}

}   // namespace
