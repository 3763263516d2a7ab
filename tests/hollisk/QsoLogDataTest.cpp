// The receiving side: records filed as they complete, kept while the file is gone, and
// the serial line behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <velmora/Events.h>
#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/UiThread.h>

#include "NullModem.h"
#include "QsoLogData.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;

namespace {

const std::string Rec1 = "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;";
const std::string Rec2 = "2024-01-01:7030:CW:5:1200:K1ABC:599:599:1201:boston:ANN:FISTS:;";
const std::string Rec3 = "2024-01-02:3550:CW:50:0100:G3XYZ:599:559:0102:LONDON:BOB:RSGB:;";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void Receive(TQsoLogData& data, const std::string& bytes)
{
    // Feeds bytes straight into the receiver, without a serial line.
    data.ReceiveBytes(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
}

class QsoLogDataFiling : public ::testing::Test {
protected:
    // Appending an empty text gives each test an empty log file to start from.
    void SetUp() override { platform::AppendDurable(logFile, ""); }
    TTempFolder folder;
    std::string logFile = folder.Path + "log.txt";
};

TEST_F(QsoLogDataFiling, FilesEachRecordAsSoonAsItIsComplete)
{
    TQsoLogData data("COM1", logFile);
    // The first 30 bytes contain no terminator, so nothing is filed yet.
    Receive(data, Rec1.substr(0, 30));
    EXPECT_EQ(ReadText(logFile), "");
    // The rest of Rec1 and all of Rec2 arrive in one call; both are filed in order, each followed
    // by a newline.
    Receive(data, Rec1.substr(30) + Rec2);
    EXPECT_EQ(ReadText(logFile), Rec1 + "\n" + Rec2 + "\n");
    EXPECT_TRUE(data.PendingRecords().empty());
    EXPECT_EQ(data.LastRecord(), Rec2);
    EXPECT_EQ(data.Fields()[5], "K1ABC");
    // The parsed fields show BOSTON in upper case, though it arrived as "boston".
    EXPECT_EQ(data.Fields()[9], "BOSTON");
    const std::vector<TLogFields> shown = data.TakeUnshownRecords();
    ASSERT_EQ(shown.size(), 2u) << "both records of one read reach the list";
    EXPECT_EQ(shown[0][5], "N0CALL");
    EXPECT_EQ(shown[1][5], "K1ABC");
    // Taking the unshown records empties their queue.
    EXPECT_TRUE(data.TakeUnshownRecords().empty());
}

TEST_F(QsoLogDataFiling, KeepsRecordsWhileTheFileIsGoneAndFilesThemOnce)
{
    TQsoLogData data("COM1", logFile);
    // The file is removed after construction; the record is then held as pending, and the file is
    // not recreated.
    std::filesystem::remove(logFile);
    Receive(data, Rec1);
    EXPECT_FALSE(std::filesystem::exists(logFile)) << "a deleted log file is not brought back behind the operator";
    ASSERT_EQ(data.PendingRecords().size(), 1u);

    const std::string other = folder.Path + "other.txt";
    platform::AppendDurable(other, "");
    // Pending records go into the other file once; the second call files nothing, and the next
    // record goes straight there.
    data.FileRecordsInto(other);
    EXPECT_EQ(ReadText(other), Rec1 + "\n");
    data.FileRecordsInto(other);
    Receive(data, Rec2);
    EXPECT_EQ(ReadText(other), Rec1 + "\n" + Rec2 + "\n") << "nothing is filed twice";
}

TEST_F(QsoLogDataFiling, HoldsABoundedNumberOfRecords)
{
    // missing.txt never exists, so every record is held. With five more than the limit, the five
    // oldest are dropped and the front is "5:;".
    TQsoLogData data("COM1", folder.Path + "missing.txt");
    for (size_t i = 0; i < TQsoLogData::MaxHeldRecords + 5; ++i)
        Receive(data, std::to_string(i) + ":;");
    ASSERT_EQ(data.PendingRecords().size(), TQsoLogData::MaxHeldRecords);
    EXPECT_EQ(data.PendingRecords().front(), "5:;");
    EXPECT_EQ(data.TakeUnshownRecords().size(), TQsoLogData::MaxHeldRecords);
}

TEST(QsoLogDataSettings, ConvertsTheLineSettingTexts)
{
    const struct {
        const char *baud, *dataBits, *stopBits, *parity;
        uint32_t expectBaud;
        uint8_t expectDataBits, expectStop, expectParity;
    } cases[] = {
        {"9600", "8", "1", "None", 9600, 8, 0, 0}, {"115200", "7", "1.5", "Odd", 115200, 7, 1, 1},
        {"4800", "5", "2", "Even", 4800, 5, 2, 2}, {"1200", "8", "3", "mark", 1200, 8, 0, 3},
        {"2400", "8", "", "SPACE", 2400, 8, 0, 4}, {"", "", "", "", 9600, 8, 0, 2},
        {"fast", "x", "1", "None", 9600, 8, 0, 0},
    };
    for (const auto& c : cases) {
        TQsoLogData data("", "");
        data.Configure("COM4", c.baud, c.dataBits, c.stopBits, c.parity);
        EXPECT_EQ(data.PortName, "COM4");
        EXPECT_EQ(data.Baud, c.expectBaud) << c.baud;
        EXPECT_EQ(data.DataBits, c.expectDataBits) << c.dataBits;
        EXPECT_EQ(data.StopBitsCode, c.expectStop) << c.stopBits;
        EXPECT_EQ(data.ParityCode, c.expectParity) << c.parity;
    }
}

class QsoLogDataLine : public ::testing::Test {
protected:
    TTempFolder folder;
    // The links COM1 and COM2 are created directly in the temporary folder, which must be declared
    // before the cable.
    TNullModem cable{folder.Path};
    std::string logFile = folder.Path + "log.txt";
    // Each test gets a new event, which TearDown closes.
    uintptr_t event = PlatformCreateEvent(0);
    platform::TMessageRecorder messages;
    void SetUp() override
    {
        ASSERT_TRUE(cable.Ready());
        platform::AppendDurable(logFile, "");
    }
    void TearDown() override { PlatformCloseEvent(event); }
};

TEST_F(QsoLogDataLine, ReceivesRecordsFromTheSerialLine)
{
    TQsoLogData data("COM1", logFile);
    data.Configure("COM1", "9600", "8", "1", "None");
    ASSERT_TRUE(data.Open("COM1", event));
    EXPECT_TRUE(data.IsPortOpen());
    EXPECT_EQ(cable.ReadByte(5000), '\r') << "the port greets the sender with a carriage return";
    // The leading carriage return does not show up in the file; only the records are filed.
    ASSERT_TRUE(cable.Write("\r" + Rec1 + Rec2.substr(0, 20)));
    ASSERT_TRUE(cable.Write(Rec2.substr(20) + Rec3));
    const std::string expected = Rec1 + "\n" + Rec2 + "\n" + Rec3 + "\n";
    EXPECT_TRUE(WaitUntil([&] { return ReadText(logFile) == expected; }, 10000ms)) << ReadText(logFile);
    // 1 means the event was set within five seconds.
    EXPECT_EQ(PlatformWaitEvent(event, 5000), 1) << "the window is told";
    data.StopAndFile(logFile);
    EXPECT_FALSE(data.IsPortOpen());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(QsoLogDataLine, APortInUseIsReportedAndStaysClosed)
{
    TQsoLogData first("COM1", logFile);
    ASSERT_TRUE(first.Open("COM1", event));
    TQsoLogData second("COM1", logFile);
    // The second open of a port already held fails, stays closed and reports one message.
    EXPECT_FALSE(second.Open("COM1", event));
    EXPECT_FALSE(second.IsPortOpen());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error opening comm port. Port already in use?"});
}

}   // namespace
