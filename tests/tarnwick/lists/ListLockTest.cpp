/*
 * Stress test that drives one TRadioLists from two writer threads and one reader thread at the
 * same time, then checks what the writers left behind. Each writer stores 200 VFO memories, 200
 * band-limit lines for its own band and 200 preferred-power cells. The reader keeps reading the
 * last memory, querying a band limit, applying a tab order and taking the stored lists. The final
 * checks rely on memories being sorted by mode and then by frequency.
 */
#include <gtest/gtest.h>

#include <thread>

#include "RadioLists.h"

namespace {

// The host stores memories and band limits from its threads while the panels read.
TEST(ListLock, WritersAndReadersFromSeveralThreads)
{
    TRadioLists lists;
    constexpr int perWriter = 200;
    std::vector<std::thread> threads;
    for (int writer = 0; writer < 2; ++writer)
        threads.emplace_back([&lists, writer] {
            for (int i = 0; i < perWriter; ++i) {
                // Writer 0 stores CW memories and writer 1 stores USB ones, both at 7000000 to
                // 7000199 Hz, so after sorting the list starts with CW,7000000 and ends with
                // USB,7000199.
                lists.StoreVfoMemory((writer ? "USB," : "CW,") + std::to_string(7000000 + i));
                // The band name is "0M" or "1M", so each writer keeps updating its own band; the
                // last field rises to 7040 + 199 = 7239 in both.
                lists.UpdateBandLimits(std::to_string(writer) + "M,7000,7300,7000,7125,7125,7300,7040," +
                                       std::to_string(7040 + i));
                lists.StorePreferredPower(writer + 1, "CW", std::to_string(i));
            }
        });
    threads.emplace_back([&lists] {
        for (int i = 0; i < perWriter; ++i) {
            // Before the first store this reads index -1, which yields the fallback "CW,0"; that
            // text still has a comma, so the check holds at every moment.
            const std::string last = lists.VfoMemoryText(lists.VfoMemoryCount() - 1);
            EXPECT_NE(last.find(','), std::string::npos) << "a complete memory at every moment: " << last;
            lists.BandLimitHigh(7030000, 2);
            lists.ApplyTabOrder({"Power"});
            EXPECT_FALSE(lists.StoredLists(true).tabStops.empty());
        }
    });
    for (std::thread& thread : threads)
        thread.join();

    // 2 × 200 = 400: no store was lost between the threads.
    ASSERT_EQ(lists.VfoMemoryCount(), 2 * perWriter);
    EXPECT_EQ(lists.VfoMemoryText(0), "CW,7000000");
    EXPECT_EQ(lists.VfoMemoryText(2 * perWriter - 1), "USB," + std::to_string(7000000 + perWriter - 1));
    EXPECT_EQ(lists.Bands().size(), 2u);
    // 7050000 Hz lies inside both bands, and mode 2 takes the data segment, whose high edge is the
    // last field: 7239 in either band.
    EXPECT_EQ(lists.BandLimitHigh(7050000, 2), 7040 + perWriter - 1);
    int32_t watts = 0;
    // Antenna 2 is writer 1's (writer + 1), and its last stored value is "199".
    ASSERT_TRUE(lists.PreferredPowerWatts(2, "CW", watts));
    EXPECT_EQ(watts, perWriter - 1);
}

}   // namespace
