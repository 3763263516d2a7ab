/*
 * Checks UtcNow against the platform clock and FileDateTime against a temporary file.
 * SetLocalWriteTime sets the file's write time from a local calendar time through mktime, and the
 * result is compared with EncodeDateTime values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

#include "DateHelpers.h"
#include "TempFolder.h"

namespace {

// Sets the file's last write to a local time, as the operator's clock shows it.
void SetLocalWriteTime(const std::string& path, int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A tm_isdst of -1 lets mktime decide whether daylight saving applies on that date.
    local.tm_isdst = -1;
    // Access and modification times are both set to the same instant.
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(UtcNow, IsTheCurrentTimeInWholeSeconds)
{
    platform::TDateTime before = platform::NowUtc();
    platform::TDateTime now = UtcNow();
    // Days times 86400 gives seconds; a whole second must lie within 1e-3 of an integer.
    double seconds = now * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
    EXPECT_LE(now, platform::NowUtc());
    // Two seconds of slack allow for the value being cut to whole seconds.
    EXPECT_GT(now, before - 2.0 / 86400);
}

TEST(FileDateTime, KeepsTwoSecondSteps)
{
    TTempFolder folder;
    const std::string file = folder.Write("Velmora_DEFAULTLOG.txt", "W1AW\n");
    struct TCase {
        int year, month, day, hour, minute, second;
        platform::TDateTime expected;
    };
    // Odd seconds step down to even ones, so 9 gives 8 and 1 gives 0; a year before 1980 gives 0.
    const TCase cases[] = {
        {2024, 5, 6, 7, 8, 9, platform::EncodeDateTime(2024, 5, 6, 7, 8, 8)},
        {2024, 12, 31, 23, 59, 58, platform::EncodeDateTime(2024, 12, 31, 23, 59, 58)},
        {1980, 1, 1, 0, 0, 1, platform::EncodeDateTime(1980, 1, 1, 0, 0, 0)},
        {1975, 6, 1, 12, 0, 0, 0},   // before the legacy format's first year
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.year);
        SetLocalWriteTime(file, c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_DOUBLE_EQ(FileDateTime(file), c.expected);
    }
    // A missing file and a folder both give 0.
    EXPECT_EQ(FileDateTime(folder.File("missing.txt")), 0);
    EXPECT_EQ(FileDateTime(folder.Path), 0);
}

}   // namespace
