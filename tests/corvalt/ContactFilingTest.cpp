// Filing a contact and completing, at the next start, a filing that a kill cut short. The
// kill is the real filing step stopped before one of its stages; the receiver is a
// pseudo-terminal behind the serial I/O log's port.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <velmora/Messages.h>

#include <LogRecord.h>

#include "AdifReader.h"
#include "ContactFiling.h"
#include "CorvaltApp.h"
#include "PseudoTerminal.h"
#include "SerialIoLog.h"
#include "TempFolder.h"

namespace {

const std::string Earlier = "2026-12-17:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC";
const std::string Contact = "2026-12-17:14025:CW:100:0912:W1AW:599:599:0913:N/A:HIRAM:N/A";
// Sent after the step under test: what the receiver got before it is what the step sent.
const std::string EndOfTest = "END;";

// A user log as the operator chose it: the file's name, its type and what it held before.
struct TUserLogCase {
    const char* name;
    TUserLogType type;
    const char* file;
    const char* before;
};

const TUserLogCase UserLogs[] = {
    {"Arrl", TUserLogType::Arrl, "mine.txt", ""},
    {"Adif", TUserLogType::Adif, "mine.adi", ""},
    // ADIF chosen for a file of colon records: the contacts go to an ADIF file beside it.
    {"AdifBesideColonRecords", TUserLogType::Adif, "mine.txt",
     "2026-12-16:7025:CW:5:0910:K1ABC:599:599:0911:N/A:N/A:N/A\n"},
};

class Filing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ports.Link("COM7", receiver.DevicePath());
        Start();
    }

    // A fresh program on the same folder, its user log and serial I/O log as resumed.
    void Start(bool userLogOn = true)
    {
        sioLog.reset();
        app.reset();
        sioLog = std::make_unique<TSerialIoLog>();
        app = std::make_unique<TCorvaltApp>(folder.Path);
        app->Paths.Version = "1.0.0.0";
        app->UserLogEnabled = userLogOn;
        app->Settings.UserLogType = userLog.type;
        app->Settings.UserDefinedLogFile = folder.File(userLog.file);
        ASSERT_TRUE(sioLog->Start(app->Settings, "COM7", "9600", "8", "1", "None"));
    }

    // Every contact the receiver got, in order.
    std::vector<std::string> Received()
    {
        sioLog->Send(EndOfTest);
        std::string bytes;
        while (!bytes.ends_with(EndOfTest)) {
            const std::string more = receiver.Receive(1);
            if (more.empty())
                break;
            // The receiver, as Hollisk does, skips the line ends between records (a CR
            // comes through here as each run opens the port).
            if (more != "\r" && more != "\n")
                bytes += more;
        }
        EXPECT_TRUE(bytes.ends_with(EndOfTest)) << bytes;
        std::vector<std::string> records;
        for (size_t at = 0; at < bytes.size() && !bytes.substr(at).starts_with(EndOfTest);) {
            const size_t end = bytes.find(';', at) + 1;
            records.push_back(bytes.substr(at, end - at));
            at = end;
        }
        return records;
    }

    // The calls of the user log's contacts, in order, from the file the contacts went to.
    std::vector<std::string> UserLogCalls() const
    {
        std::vector<std::string> calls;
        if (userLog.type == TUserLogType::Arrl) {
            for (const std::string& line : folder.ReadLines(userLog.file)) {
                TLogFields fields;
                ParseLogRecord(line, fields, false);
                calls.push_back(fields[5]);
            }
            return calls;
        }
        const TAdifFile adif = ReadAdif(folder.Read(AdifName()));
        EXPECT_TRUE(adif.Wellformed);
        for (const auto& record : adif.Records)
            calls.push_back(record.at("CALL"));
        return calls;
    }

    std::string AdifName() const { return *userLog.before ? "mine.adi" : userLog.file; }
    std::string DefaultLog() const { return folder.Read("Logs/Velmora_DEFAULTLOG.txt"); }
    bool MarkLeft() const { return folder.Exists("Logs/Velmora_FILING.txt"); }

    TUserLogCase userLog = UserLogs[0];
    TTempFolder folder;
    TPortsFolder ports;
    TPseudoTerminal receiver;
    platform::TMessageRecorder recorder;
    std::unique_ptr<TCorvaltApp> app;
    std::unique_ptr<TSerialIoLog> sioLog;
};

struct TKillCase {
    const char* name;
    TFilingStage killedBefore;
    bool sentBeforeTheKill;
};

const TKillCase Kills[] = {
    {"BeforeTheDefaultLog", TFilingStage::DefaultLog, false},
    {"AfterTheDefaultLog", TFilingStage::UserLog, false},
    {"AfterTheUserLog", TFilingStage::SerialIoLog, false},
    // The receiver had it when the kill came and gets it again: the window is microseconds wide.
    {"AfterTheSerialSend", TFilingStage::MarkRemoval, true},
};

void PrintTo(const TKillCase& c, std::ostream* out)
{
    *out << c.name;
}

void PrintTo(const TUserLogCase& c, std::ostream* out)
{
    *out << c.name;
}

class KilledFiling : public Filing, public ::testing::WithParamInterface<std::tuple<TKillCase, TUserLogCase>> { };

TEST_P(KilledFiling, IsCompletedAtTheNextStartInEveryLogOnce)
{
    const auto& [kill, user] = GetParam();
    userLog = user;
    if (*user.before)
        folder.Write(user.file, user.before);
    Start();
    ASSERT_EQ(FileContactRecord(*app, *sioLog, Earlier), TFiling::Filed);
    recorder.Clear();   // the ADIF file beside colon records is told of at the first contact

    ASSERT_EQ(FileContactRecord(*app, *sioLog, Contact, kill.killedBefore), TFiling::Filed);
    ASSERT_TRUE(MarkLeft());
    std::vector<std::string> sent{SerialLogRecord(Earlier)};
    if (kill.sentBeforeTheKill)
        sent.push_back(SerialLogRecord(Contact));
    EXPECT_EQ(Received(), sent);
    Start();
    EXPECT_EQ(CompleteInterruptedFiling(*app, *sioLog), TFiling::Filed);

    EXPECT_EQ(DefaultLog(), Earlier + "\n" + Contact + "\n");
    EXPECT_EQ(UserLogCalls(), (std::vector<std::string>{"N0CALL", "W1AW"}));
    if (*user.before) {
        EXPECT_EQ(folder.Read(user.file), user.before) << "the colon records stay as they are";
    }
    EXPECT_EQ(Received(), std::vector<std::string>{SerialLogRecord(Contact)});
    EXPECT_FALSE(MarkLeft());
    // Only the note that ADIF contacts go beside the colon records, at every start.
    for (const std::string& text : recorder.Texts())
        EXPECT_TRUE(*user.before && text.starts_with("The user log file ")) << text;
}

INSTANTIATE_TEST_SUITE_P(Filing, KilledFiling,
                         ::testing::Combine(::testing::ValuesIn(Kills), ::testing::ValuesIn(UserLogs)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "With" + std::get<1>(info.param).name;
                         });

TEST_F(Filing, AUserLogOffThenAndNowGetsNothingFromACompletion)
{
    Start(false);
    ASSERT_EQ(FileContactRecord(*app, *sioLog, Contact, TFilingStage::SerialIoLog), TFiling::Filed);
    Start(false);
    EXPECT_EQ(CompleteInterruptedFiling(*app, *sioLog), TFiling::Filed);
    EXPECT_EQ(DefaultLog(), Contact + "\n");
    EXPECT_FALSE(folder.Exists(userLog.file));
    EXPECT_EQ(Received(), std::vector<std::string>{SerialLogRecord(Contact)});
    EXPECT_FALSE(MarkLeft());
}

TEST_F(Filing, AWholeFilingLeavesNoMarkAndNothingToComplete)
{
    // The same contact twice on purpose is the operator's choice: both are filed.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(FileContactRecord(*app, *sioLog, Contact), TFiling::Filed);
        EXPECT_FALSE(MarkLeft());
    }
    EXPECT_EQ(Received(), (std::vector<std::string>{SerialLogRecord(Contact), SerialLogRecord(Contact)}));
    Start();
    EXPECT_EQ(CompleteInterruptedFiling(*app, *sioLog), TFiling::Filed);
    EXPECT_EQ(DefaultLog(), Contact + "\n" + Contact + "\n");
    EXPECT_EQ(UserLogCalls(), (std::vector<std::string>{"W1AW", "W1AW"}));
    EXPECT_EQ(Received(), std::vector<std::string>{});
}

TEST_F(Filing, ADefaultLogThatCannotBeWrittenLeavesTheMarkOnlyWhenCompleting)
{
    // The operator keeps the contact in the log line and is told: no mark is left.
    const std::string log = folder.File("Logs/Velmora_DEFAULTLOG.txt");
    std::filesystem::create_directories(log);   // a folder where the log file should be
    EXPECT_EQ(FileContactRecord(*app, *sioLog, Contact), TFiling::NotOnDisk);
    EXPECT_FALSE(MarkLeft());

    // A mark found at start stays until the default log takes the contact.
    folder.Write("Logs/Velmora_FILING.txt", Contact + "\n");
    EXPECT_EQ(CompleteInterruptedFiling(*app, *sioLog), TFiling::NotOnDisk);
    EXPECT_TRUE(MarkLeft());
    EXPECT_FALSE(folder.Exists(userLog.file));
    std::filesystem::remove(log);
    EXPECT_EQ(CompleteInterruptedFiling(*app, *sioLog), TFiling::Filed);
    EXPECT_EQ(DefaultLog(), Contact + "\n");
    EXPECT_EQ(UserLogCalls(), std::vector<std::string>{"W1AW"});
    EXPECT_EQ(Received(), std::vector<std::string>{SerialLogRecord(Contact)});
    EXPECT_FALSE(MarkLeft());
}

}   // namespace
