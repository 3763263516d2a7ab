// Cutting the serial line into records, whatever the line carries.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LogRecord.h"
#include "RecordFramer.h"

namespace {

// Both records end in ":;". The cases below join, split and wrap them to see where the framer
// cuts.
const std::string Rec1 = "2024-01-01:14025:CW:100:0905:N0CALL:599:579:0907:N/A:JOHN:FOC:;";
const std::string Rec2 = "2024-01-01:7030:CW:5:1200:K1ABC:599:599:1201:BOSTON:ANN:FISTS:;";

// Feeds the bytes one at a time and copies framer.Record() each time Feed reports a finished
// record. The framer keeps an unfinished tail, so a later call on the same framer continues that
// record.
std::vector<std::string> FeedAll(TRecordFramer& framer, const std::string& bytes)
{
    std::vector<std::string> records;
    for (char byte : bytes)
        if (framer.Feed(static_cast<uint8_t>(byte)))
            records.push_back(framer.Record());
    return records;
}

// Feeding reads[i] as one chunk must complete exactly recordsPerRead[i]. The two vectors must have
// the same length, which the loop asserts.
struct TFramingCase {
    const char* reason;
    std::vector<std::string> reads;
    std::vector<std::vector<std::string>> recordsPerRead;
};

TEST(RecordFramer, CutsRecordsAtTheirTerminator)
{
    const std::string overlong(400, 'A');
    // full is exactly BufferSize bytes with its ';'. Putting one more 'B' in front makes it one
    // byte too long. The overlong case relies on 400 bytes exceeding BufferSize.
    const std::string full = std::string(TRecordFramer::BufferSize - 1, 'B') + ";";
    const TFramingCase cases[] = {
        {"one record in one read", {Rec1}, {{Rec1}}},
        {"split over two reads, the second holding only ':;'", {Rec1.substr(0, Rec1.size() - 2), ":;"}, {{}, {Rec1}}},
        {"two records in one read", {Rec1 + Rec2}, {{Rec1, Rec2}}},
        {"a stray ';' after a record neither ends an empty one nor starts the next",
         {Rec1 + ";" + Rec2},
         {{Rec1, Rec2}}},
        {"no terminator: nothing yet, then the ';' completes it",
         {"2024-01-01:14025", ":;"},
         {{}, {"2024-01-01:14025:;"}}},
        {"the carriage return a sender writes on opening its port is not part of the record", {"\r" + Rec1}, {{Rec1}}},
        {"line ends between records are dropped", {Rec1 + "\r\n", "\n" + Rec2}, {{Rec1}, {Rec2}}},
        {"zero bytes do not cut the record they land in",
         {std::string("2024-01-01:1\0"
                      "4025:;",
                      19)},
         {{"2024-01-01:14025:;"}}},
        {"bytes with the top bit set are data", {"2024-01-01:JOS\xC9:;"}, {{"2024-01-01:JOS\xC9:;"}}},
        {"a record longer than the buffer is dropped whole; the next is intact", {overlong, ";" + Rec2}, {{}, {Rec2}}},
        {"a record that just fills the buffer is kept", {full + Rec1}, {{full, Rec1}}},
        {"one byte more is too long", {"B" + full + Rec1}, {{Rec1}}},
    };
    for (const TFramingCase& c : cases) {
        // A new framer for each case keeps leftover bytes from leaking into the next case. Within
        // a case, the same framer carries state across its reads.
        TRecordFramer framer;
        ASSERT_EQ(c.reads.size(), c.recordsPerRead.size()) << c.reason;
        for (size_t i = 0; i < c.reads.size(); ++i)
            EXPECT_EQ(FeedAll(framer, c.reads[i]), c.recordsPerRead[i]) << c.reason << ", read " << i;
    }
}

TEST(RecordFramer, KeepsTheBytesOfAnUnfinishedRecord)
{
    TRecordFramer framer;
    FeedAll(framer, "2024-01-01:14025");
    // 16 is the length of "2024-01-01:14025": every byte is held while no ';' has come.
    EXPECT_EQ(framer.Pending(), 16u);
    FeedAll(framer, std::string(1000, 'X'));
    EXPECT_EQ(framer.Pending(), TRecordFramer::BufferSize) << "endless text without ';' must not grow the buffer";
}

// Random noise, closed by a ';', never spoils the record that follows it, and nothing the
// line carries grows the buffer beyond its size.
TEST(RecordFramer, NoiseNeverSpoilsTheNextRecord)
{
    // The fixed seed makes all 3000 rounds repeat exactly, so a reported round number can be
    // replayed.
    std::mt19937 random(20240101);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> noiseLength(0, 700);
    std::uniform_int_distribution<int> letter('A', 'Z');
    TRecordFramer framer;
    for (int round = 0; round < 3000; ++round) {
        // Noise of 0 to 700 arbitrary bytes may contain ';', line ends or zero bytes. A round can
        // therefore yield several junk records, none, or one that is too long.
        std::string noise(noiseLength(random), '\0');
        for (char& byte : noise)
            byte = static_cast<char>(anyByte(random));
        std::string call = "K";
        for (int i = 0; i < 4; ++i)
            call += static_cast<char>(letter(random));
        const std::string record = "2024-01-01:14025:CW:100:0905:" + call + ":599:579:0907:N/A:JOHN:FOC:;";
        // The trailing ';' closes whatever the noise left open. Any record cut from the noise must
        // end in ';', fit the buffer and carry no byte below 0x20 or 0x7F.
        for (char byte : noise + ";") {
            if (framer.Feed(static_cast<uint8_t>(byte))) {
                const std::string& junk = framer.Record();
                ASSERT_LE(junk.size(), TRecordFramer::BufferSize);
                ASSERT_EQ(junk.back(), ';');
                for (unsigned char c : junk)
                    ASSERT_TRUE(c >= 0x20 && c != 0x7f) << "control byte " << int(c) << " in a record";
            }
            ASSERT_LE(framer.Pending(), TRecordFramer::BufferSize);
        }
        // The real record must come out whole and alone. Its random call differs from round to
        // round, so a stale record would not match.
        EXPECT_EQ(FeedAll(framer, record), std::vector<std::string>{record}) << "round " << round;
    }
}

}   // namespace
