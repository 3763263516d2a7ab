// Date-time values: days since 30 December 1899, the time of day as the fraction.
#pragma once
#include <string>

namespace platform {

using TDateTime = double;

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& millisecond);
// Day of week, 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

TDateTime NowLocal();
TDateTime NowUtc();

// Formats with the tokens yyyy, yy, mmmm, mmm, mm, m, dddd, ddd, dd, d, hh, h, nn, n, ss, s, zzz
// (month and day names in English); any other character is copied.
std::string FormatDateTime(const std::string& format, TDateTime value);
// Reads back a text written with one of the numeric formats (y, m, d, h, n, s tokens);
// false when the text does not match the format.
bool ParseDateTime(const std::string& format, const std::string& text, TDateTime& value);

}   // namespace platform
