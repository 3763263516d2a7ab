/*
 * Converts between calendar fields and TDateTime, a day count from 30 December 1899 with the time
 * of day as its fraction, and formats and parses such values with letter-run patterns.
 * EncodeDateTime and DecodeDateTime work through day numbers counted from 1970-01-01 by
 * DaysFromCivil and CivilFromDays, shifted by 25569 days. FormatDateTime and ParseDateTime walk
 * the format one run of equal letters at a time, ignoring case, and RunLength measures each run.
 * NowLocal and NowUtc read the clock to the millisecond and encode it.
 */
#include <velmora/DateTime.h>

#include <sys/time.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <strings.h>
#include <ctime>

namespace platform {
namespace {

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end of the year; 2024-02-10 is reckoned in year 2023.
    y -= m <= 2;
    // An era is a 400-year cycle of 146097 days; subtracting 399 makes the division round down for
    // negative years, so y = -1 gives era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The days before March-based month mp come out as (153*mp+2)/5: for May, mp is 2 and
    // (306+2)/5 = 61, which is 31 days of March plus 30 of April; d-1 is added to that.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    // Each year adds 365 days, plus a leap day every 4th year, minus one every 100th; yoe stays
    // within 0..399, so the 400-year rule is carried by era.
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Subtracting 719468 makes 1970-01-01 day 0: for it y = 1969, era = 4, yoe = 369, doy = 306
    // and doe = 135080, and 4*146097 + 135080 = 719468.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of DaysFromCivil: moves day 0 back to the start of the March-based count, splits off
// eras, then finds the year, the day of the year and the month.
void CivilFromDays(long z, int& year, int& month, int& day)
{
    z += 719468;
    // Subtracting 146096 makes the division round down for days before the era starts.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removing the leap days so far lets a plain division by 365 give the year; the doe/146096
    // term handles the era's last day, since doe = 146096 would otherwise give 146000/365 = 400
    // instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp is the month counted from March, 0..11; values 10 and 11 are January and February of the
    // next year, which the year line adds back.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long>(yoe) + era * 400 + (month <= 2));
}

constexpr long DaysFrom1899To1970 = 25569;
constexpr double MillisecondsPerDay = 86400000.0;

// struct tm counts years from 1900 and months from 0, hence the corrections.
TDateTime FromTm(const struct tm& t, long milliseconds)
{
    return EncodeDateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                          static_cast<int>(milliseconds));
}

// Length of the run of one character starting at at, ignoring case: "Yyyy" gives 4. Runs of other
// characters are measured too, so "::" is one run of 2.
size_t RunLength(const std::string& format, size_t at)
{
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[at])));
    size_t n = 0;
    while (at + n < format.size() && std::tolower(static_cast<unsigned char>(format[at + n])) == c)
        ++n;
    return n;
}

std::string Padded(int value, int width)
{
    char text[16];
    // Pads with leading zeros; a wider value is not cut, so 12345 at width 4 stays "12345".
    std::snprintf(text, sizeof(text), "%0*d", width, value);
    return text;
}

}   // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const long days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysFrom1899To1970;
    // Milliseconds into the day, taken as a fraction of the day: 12:00:00.000 is 43200000 /
    // 86400000 = 0.5.
    const double time = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return static_cast<double>(days) + time / MillisecondsPerDay;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond)
{
    // Rounds to whole milliseconds before splitting, so floating error cannot drop a value one
    // millisecond early.
    long long total = std::llround(value * MillisecondsPerDay);
    long days = static_cast<long>(total / 86400000LL);
    long long ms = total % 86400000LL;
    // For values before day 0 the remainder is negative, so a day is borrowed: -0.25 gives total
    // -21600000, then ms 64800000 and days -1, which is 18:00 on 29 December 1899.
    if (ms < 0) {
        ms += 86400000LL;
        --days;
    }
    CivilFromDays(days - DaysFrom1899To1970, year, month, day);
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    millisecond = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime value)
{
    // 30 December 1899 was a Saturday.
    const long days = static_cast<long>(std::floor(value));
    // 1 is Sunday and 7 is Saturday, matching DayNames: day 0 gives (0+6)%7+1 = 7. The double
    // modulo keeps negative day counts in 0..6.
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

TDateTime NowLocal()
{
    timeval now;
    ::gettimeofday(&now, nullptr);
    struct tm t;
    ::localtime_r(&now.tv_sec, &t);
    // The local wall-clock fields are encoded directly, so the result carries no time-zone offset.
    return FromTm(t, now.tv_usec / 1000);
}

TDateTime NowUtc()
{
    timeval now;
    ::gettimeofday(&now, nullptr);
    struct tm t;
    ::gmtime_r(&now.tv_sec, &t);
    return FromTm(t, now.tv_usec / 1000);
}

// y gives two digits, or four for 3+ letters; m and d give one or two digits, three letters give a
// short name, 4+ the full name (d names the weekday); h, n and s give one or two digits; z always
// gives three. Other runs are copied unchanged, so "dd/mm/yyyy hh:nn" gives "05/03/2024 14:07".
std::string FormatDateTime(const std::string& format, TDateTime value)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        const size_t n = RunLength(format, i);
        switch (c) {
        case 'y': out += n >= 3 ? Padded(y, 4) : Padded(y % 100, 2); break;
        case 'm':
            out += n >= 4   ? MonthNames[mo - 1]
                   : n == 3 ? std::string(MonthNames[mo - 1], 3)
                            : Padded(mo, n == 2 ? 2 : 1);
            break;
        case 'd':
            out += n >= 4   ? DayNames[DayOfWeek(value) - 1]
                   : n == 3 ? std::string(DayNames[DayOfWeek(value) - 1], 3)
                            : Padded(d, n == 2 ? 2 : 1);
            break;
        case 'h': out += Padded(h, n >= 2 ? 2 : 1); break;
        case 'n': out += Padded(mi, n >= 2 ? 2 : 1); break;
        case 's': out += Padded(s, n >= 2 ? 2 : 1); break;
        case 'z': out += Padded(ms, 3); break;
        default: out.append(format, i, n); break;
        }
        i += n;
    }
    return out;
}

// Fields the format lacks keep the defaults, so a time-only format gives a value on day 0. On a
// mismatch it returns false and leaves value as it was.
bool ParseDateTime(const std::string& format, const std::string& text, TDateTime& value)
{
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0, ms = 0;
    size_t at = 0;
    for (size_t i = 0; i < format.size();) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        const size_t n = RunLength(format, i);
        i += n;
        // Only a run of exactly three m's reads a month name, ignoring case; longer m runs and
        // every d run read digits.
        if (c == 'm' && n == 3) {
            bool matched = false;
            for (int k = 0; k < 12 && !matched; ++k) {
                const std::string name(MonthNames[k], 3);
                if (text.size() >= at + 3 && ::strncasecmp(text.c_str() + at, name.c_str(), 3) == 0) {
                    mo = k + 1;
                    at += 3;
                    matched = true;
                }
            }
            if (!matched)
                return false;
            continue;
        }
        int* field = c == 'y'   ? &y
                     : c == 'm' ? &mo
                     : c == 'd' ? &d
                     : c == 'h' ? &h
                     : c == 'n' ? &mi
                     : c == 's' ? &s
                     : c == 'z' ? &ms
                                : nullptr;
        // A run that names no field must appear in text verbatim.
        if (!field) {
            if (text.compare(at, n, format, i - n, n) != 0)
                return false;
            at += n;
            continue;
        }
        // Up to 4 digits for a 3+ letter year, 3 for milliseconds and 2 for anything else; a
        // full-length run needs every digit, while a one-letter run takes one or two digits.
        const size_t width = (c == 'y' && n >= 3) ? 4 : c == 'z' ? 3 : 2;
        const size_t single = n == 1 && c != 'y' ? 1 : width;
        int number = 0;
        size_t digits = 0;
        while (at < text.size() && digits < width && std::isdigit(static_cast<unsigned char>(text[at]))) {
            number = number * 10 + (text[at++] - '0');
            ++digits;
        }
        // "d/m/yy" reads "5/3/24" as 5 March 2024; a two-letter year is placed in 2000..2099.
        if (digits < single && !(n == 1 && digits >= 1))
            return false;
        *field = (c == 'y' && n < 3) ? 2000 + number : number;
    }
    // Leftover text fails, as does a month outside 1..12, a day outside 1..31, an hour over 23, or
    // a minute or second over 59.
    if (at != text.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return false;
    value = EncodeDateTime(y, mo, d, h, mi, s, ms);
    return true;
}

}   // namespace platform
