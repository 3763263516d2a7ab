// A contest's worth of contacts sent back to back at 9600 baud: every one is filed in
// order and intact, and the list shows them all.
#include <QTableWidget>

#include <thread>
#include <vector>

#include "LogRecord.h"
#include "WindowFixture.h"

namespace {

std::string Call(int i)
{
    // Gives K1000X to K1999X, one per index, so each row can be matched to its place in the
    // sending order.
    return "K" + std::to_string(1000 + i) + "X";
}

TEST_F(HolliskWindow, AThousandRecordsAtNineThousandSixHundredBaud)
{
    constexpr int Count = 1000;
    const platform::TDateTime utc = platform::EncodeDateTime(2024, 6, 22, 18, 0, 0);
    std::string line, expectedFile;
    for (int i = 0; i < Count; ++i) {
        // Only frequency, mode, a "100" and the call are filled in. The frequency cycles through
        // 14000 to 14349 as i % 350 wraps.
        const TLogFields cells = {"", std::to_string(14000 + i % 350), "CW", "100", "", Call(i), "", "", "", "", "",
                                  ""};
        const std::string sent = SerialLogRecord(BuildLogRecord(cells, utc));
        line += sent;
        // The log file must hold each sent record followed by a line break, in sending order.
        expectedFile += sent + "\n";
    }
    StartListeningOnCom1();

    bool written = false;
    // The sender paces its writes at 9600 baud on its own thread. Meanwhile this thread serves
    // window events until all rows are shown or 240 s pass.
    std::thread sender([&] { written = cable.WritePaced(line, 9600); });
    const bool allShown = Serve([&] { return fmMain->lvLog->rowCount() >= Count; }, 240000ms);
    // The join comes before written is read, so the sender's result is final when it is asserted.
    sender.join();
    ASSERT_TRUE(written);
    ASSERT_TRUE(allShown) << fmMain->lvLog->rowCount() << " rows";

    EXPECT_EQ(fmMain->lvLog->rowCount(), Count);
    for (int i = 0; i < Count; ++i) {
        ASSERT_EQ(fmMain->lvLog->item(i, 5)->text().toStdString(), Call(i)) << "row " << i;
        ASSERT_EQ(fmMain->lvLog->item(i, 0)->text().toStdString(), "2024-06-22") << "row " << i;
    }
    EXPECT_TRUE(ReadText(app->DefaultLogFile) == expectedFile) << "the log file differs from what was sent";
    EXPECT_TRUE(messages.Texts().empty());
}

}   // namespace
