#include "DateHelpers.h"

#include <velmora/Files.h>

namespace {

// The legacy 16-bit file date counts years from 1980 in seven bits.
constexpr int FirstFileYear = 1980;
constexpr int LastFileYear = FirstFileYear + 127;

}   // namespace

platform::TDateTime UtcNow()
{
    int year, month, day, hour, minute, second, millisecond;
    platform::DecodeDateTime(platform::NowUtc(), year, month, day, hour, minute, second, millisecond);
    return platform::EncodeDateTime(year, month, day, hour, minute, second);
}

platform::TDateTime FileDateTime(const std::string& path)
{
    platform::TFileTime time{};
    if (platform::FolderExists(path) || !platform::FileLastWriteTime(path, time))
        return 0;
    if (time.year < FirstFileYear || time.year > LastFileYear)
        return 0;
    // The legacy time keeps seconds halved: an odd second reads as the one before.
    return platform::EncodeDateTime(time.year, time.month, time.day, time.hour, time.minute, time.second & ~1);
}
