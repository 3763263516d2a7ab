/*
 * Turns colon-separated log records into ADIF text and puts it on disk. AdifRecord checks one
 * record and maps its cells through the band and mode tables; it drops the record when the call,
 * date or start time fail. ConvertColonLog puts the header before every readable record and counts
 * what was written and skipped, and ExportAdifFile replaces the target file with that text. For
 * single contacts, ContentOf reads the start of a file, AdifContactFile turns aside to a numbered
 * .adi file when the target holds other text, and AppendAdifContact adds the header only when the
 * target is not yet ADIF.
 */
#include "AdifLog.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <velmora/Files.h>

#include <LogRecord.h>
#include <TextHelpers.h>

#include "TextFields.h"

namespace {

// ADIF's band names and their edges in kHz.
struct TAdifBand {
    const char* Name;
    int32_t Lower;
    int32_t Upper;
};
// Edges are inclusive, and BandOf takes the first row that holds the frequency. A frequency
// between rows, such as 15000 kHz, gets FREQ but no BAND.
constexpr TAdifBand AdifBands[] = {
    {"2190m", 135, 138},      {"630m", 472, 479},    {"160m", 1800, 2000},   {"80m", 3500, 4000},
    {"60m", 5060, 5450},      {"40m", 7000, 7300},   {"30m", 10100, 10150},  {"20m", 14000, 14350},
    {"17m", 18068, 18168},    {"15m", 21000, 21450}, {"12m", 24890, 24990},  {"10m", 28000, 29700},
    {"6m", 50000, 54000},     {"4m", 70000, 71000},  {"2m", 144000, 148000}, {"1.25m", 222000, 225000},
    {"70cm", 420000, 450000},
};

// The log row's mode: the class (CW, PH, RY), the radio's own mode name or a digital mode.
struct TAdifMode {
    const char* Logged;
    const char* Mode;
    const char* Submode;
};
// Matched against the whole mode cell, ignoring case, first row first. An empty Submode writes no
// SUBMODE field, and a mode that is not listed here writes no MODE at all.
constexpr TAdifMode AdifModes[] = {
    {"CW", "CW", ""},
    {"PH", "SSB", ""},
    {"USB", "SSB", "USB"},
    {"LSB", "SSB", "LSB"},
    {"AM", "AM", ""},
    {"FM", "FM", ""},
    {"RY", "RTTY", ""},
    {"FSK", "RTTY", ""},
    {"FSR", "RTTY", ""},
    {"RTTY", "RTTY", ""},
    {"DATA", "PKT", ""},
    // Digital modes as the programs that send contacts over the network name them.
    {"FT8", "FT8", ""},
    {"FT4", "MFSK", "FT4"},
    {"JS8", "MFSK", "JS8"},
    {"FST4", "MFSK", "FST4"},
    {"Q65", "MFSK", "Q65"},
    {"MFSK16", "MFSK", "MFSK16"},
    {"MFSK", "MFSK", ""},
    {"JT65", "JT65", ""},
    {"JT9", "JT9", ""},
    {"MSK144", "MSK144", ""},
    {"WSPR", "WSPR", ""},
    {"PSK31", "PSK", "PSK31"},
    {"PSK63", "PSK", "PSK63"},
    {"PSK125", "PSK", "PSK125"},
    {"PSK", "PSK", ""},
    {"OLIVIA", "OLIVIA", ""},
};

enum TColonField {
    cfDate,
    cfFreq,
    cfMode,
    cfPower,
    cfTimeOn,
    cfCall,
    cfSent,
    cfRcvd,
    cfTimeOff,
    cfQth,
    cfName,
    cfOrgs
};

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "yyyy-mm-dd" as ADIF's "YYYYMMDD", only for a real date.
bool AdifDate(const std::string& text, std::string& date, platform::TDateTime& day)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    // The eight digits are also the ADIF date. Comparing them as strings against "19300101" works
    // because both have eight digits, so 1929-12-31 is refused.
    const std::string digits = text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
    if (!AllDigits(digits) || !platform::ParseDateTime("yyyy-mm-dd", text, day))
        return false;
    // The parser may roll 2024-02-30 over into March: only a date that reads back the same is a date.
    if (platform::FormatDateTime("yyyy-mm-dd", day) != text || digits < "19300101")
        return false;
    date = digits;
    return true;
}

// "hhnn" as ADIF's "HHMM".
bool AdifTime(const std::string& text, std::string& time)
{
    // AllDigits is checked first, so stoi only ever sees digits. "2359" passes, while "2400" fails
    // on the hour and "1260" on the minute.
    if (text.size() != 4 || !AllDigits(text) || std::stoi(text.substr(0, 2)) > 23 || std::stoi(text.substr(2)) > 59)
        return false;
    time = text;
    return true;
}

// kHz as the log row shows it ("14025", "14025.5"); 0 when it is no frequency.
double Kilohertz(const std::string& text)
{
    // For "14025.5" the whole part is "14025" and the fraction "5", giving 14025.5. "7074.12345"
    // keeps three fraction digits (7074.123). ".5", "14025." and "14 025" all give 0.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (!AllDigits(whole) || whole.size() > 7 || (point != std::string::npos && !AllDigits(fraction)))
        return 0;
    return std::stod(whole + (fraction.empty() ? "" : "." + fraction.substr(0, 3)));
}

const TAdifBand* BandOf(double khz)
{
    for (const TAdifBand& band : AdifBands)
        if (khz >= band.Lower && khz <= band.Upper)
            return &band;
    return nullptr;
}

// ADIF text fields are printable ASCII; anything else is shown as "?" so the byte counts stay right.
std::string AdifText(const std::string& text)
{
    std::string ascii;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Printable bytes pass. A UTF-8 lead byte (0xC0 and up) becomes one '?' and its
        // continuation bytes are skipped, so "Zoë" gives "Zo?". A control byte or a stray
        // continuation byte becomes a '?' of its own.
        if (c >= 0x20 && c < 0x7f) {
            ascii += static_cast<char>(c);
        } else if (c >= 0xc0) {
            ascii += '?';
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xc0) == 0x80)
                ++i;
        } else {
            ascii += '?';
        }
    }
    return Trim(ascii);
}

// A Maidenhead locator of 4, 6 or 8 characters ("FN42", "JO62qm", "IO91wm07"): the square of
// a contact logged from WSJT-X and friends, which the QTH cell carries.
bool IsLocator(const std::string& text)
{
    const std::string upper = UpperCase(text);
    auto within = [&](size_t at, char low, char high) {
        return upper[at] >= low && upper[at] <= high && upper[at + 1] >= low && upper[at + 1] <= high;
    };
    const size_t length = upper.size();
    // The length is checked before within is first called, since within reads two characters at
    // each offset. Letters are compared after upper-casing, so "jo62QM" passes.
    if (length != 4 && length != 6 && length != 8)
        return false;
    return within(0, 'A', 'R') && within(2, '0', '9') && (length < 6 || within(4, 'A', 'X')) &&
           (length < 8 || within(6, '0', '9'));
}

bool Defaulted(const std::string& text)
{
    return text.empty() || SameText(text, "N/A");
}

}   // namespace

std::string AdifField(const std::string& name, const std::string& value)
{
    // Dropping empty values means an empty SUBMODE or an absent optional cell leaves no field. For
    // "N0CALL" the field is "<CALL:6>N0CALL ", the length counting bytes.
    if (value.empty())
        return "";
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

std::string AdifHeader(const std::string& programVersion, platform::TDateTime utcNow)
{
    // PROGRAMVERSION goes through AdifText so its byte count matches the text written.
    return "Velmora Corvalt log in ADIF\n" + AdifField("ADIF_VER", AdifVersion) + AdifField("PROGRAMID", "Corvalt") +
           AdifField("PROGRAMVERSION", AdifText(programVersion)) +
           AdifField("CREATED_TIMESTAMP", platform::FormatDateTime("yyyymmdd hhnnss", utcNow)) + "<EOH>\n";
}

bool LooksLikeAdif(const std::string& text)
{
    return UpperCase(text).find("<EOH>") != std::string::npos;
}

std::string AdifRecord(const std::string& colonRecord)
{
    std::string text = colonRecord;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    // The receiver files what came over the line, its ":;" included.
    if (text.ends_with(":;"))
        text.resize(text.size() - 2);
    if (text.size() > LogRecordMaxLength)
        return "";
    std::vector<std::string> fields = SplitFields(text, LogFieldSeparator, false);
    if (fields.size() != LogFieldCount)
        return "";
    for (std::string& field : fields)
        field = Trim(field);

    std::string date, timeOn, timeOff;
    platform::TDateTime day = 0;
    const std::string call = UpperCase(fields[cfCall]);
    // The call must hold only letters, digits and '/' before IsCallSign is asked, so "N0CALL/P"
    // can reach it and "N0 CALL" cannot.
    const bool callOk = !call.empty() && std::all_of(call.begin(), call.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/';
    }) && IsCallSign(call.c_str());
    if (!callOk || !AdifDate(fields[cfDate], date, day) || !AdifTime(fields[cfTimeOn], timeOn))
        return "";
    // A time off that is missing or not "hhnn" only drops TIME_OFF; the record is still written.
    const bool hasTimeOff = AdifTime(fields[cfTimeOff], timeOff);

    std::string record = AdifField("CALL", call) + AdifField("QSO_DATE", date) + AdifField("TIME_ON", timeOn);
    if (hasTimeOff) {
        // A contact that ran past midnight UTC ends on the next day.
        if (timeOff < timeOn)
            record += AdifField("QSO_DATE_OFF", platform::FormatDateTime("yyyymmdd", day + 1));
        record += AdifField("TIME_OFF", timeOff);
    }
    const double khz = Kilohertz(fields[cfFreq]);
    if (khz > 0) {
        char mhz[32];
        // For 14025.5 kHz, "%.6f" gives "14.025500" and the zeros are cut to "14.0255". 14000 kHz
        // gives "14." and then "14.0". The point always remains, so the erase never empties the
        // string.
        std::snprintf(mhz, sizeof mhz, "%.6f", khz / 1000.0);
        std::string freq = mhz;
        freq.erase(freq.find_last_not_of('0') + 1);
        if (freq.back() == '.')
            freq += '0';
        record += AdifField("FREQ", freq);
        if (const TAdifBand* band = BandOf(khz))
            record += AdifField("BAND", band->Name);
    }
    for (const TAdifMode& mode : AdifModes)
        if (SameText(fields[cfMode], mode.Logged)) {
            record += AdifField("MODE", mode.Mode) + AdifField("SUBMODE", mode.Submode);
            break;
        }
    record += AdifField("RST_SENT", AdifText(fields[cfSent])) + AdifField("RST_RCVD", AdifText(fields[cfRcvd]));
    // Power counts only as plain digits above zero, so "100W" or "0" writes no TX_PWR.
    if (AllDigits(fields[cfPower]) && DecimalValue(fields[cfPower]) > 0)
        record += AdifField("TX_PWR", std::to_string(DecimalValue(fields[cfPower])));
    if (!Defaulted(fields[cfQth]))
        record += AdifField(IsLocator(fields[cfQth]) ? "GRIDSQUARE" : "QTH", AdifText(fields[cfQth]));
    if (!Defaulted(fields[cfName]))
        record += AdifField("NAME", AdifText(fields[cfName]));
    if (!Defaulted(fields[cfOrgs]))
        record += AdifField("COMMENT", AdifText(fields[cfOrgs]));
    return record + "<EOR>\n";
}

TAdifExport ConvertColonLog(const std::vector<std::string>& lines, const std::string& programVersion,
                            platform::TDateTime utcNow)
{
    TAdifExport result;
    result.Text = AdifHeader(programVersion, utcNow);
    for (const std::string& line : lines) {
        if (Trim(line).empty())
            continue;
        const std::string record = AdifRecord(line);
        if (record.empty()) {
            ++result.Skipped;
            continue;
        }
        result.Text += record;
        ++result.Written;
    }
    return result;
}

namespace {

// What a log file holds, read up to its header end.
enum class TLogContent { Missing, Empty, Adif, Other };

TLogContent ContentOf(const std::string& path)
{
    // A file that exists but will not open counts as Other, so nothing is appended to it. Only the
    // first 4096 bytes are read: an <EOH> lying further in is not seen, and whitespace alone
    // counts as Empty.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return platform::FileExists(path) ? TLogContent::Other : TLogContent::Missing;
    std::string start(4096, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(file.gcount()));
    if (Trim(start).empty())
        return TLogContent::Empty;
    return LooksLikeAdif(start) ? TLogContent::Adif : TLogContent::Other;
}

// "log.txt" gives "log.adi", then "log-2.adi" and on while those hold something else.
std::string AdifFileBeside(const std::string& path)
{
    const std::string folder = platform::FolderOf(path);
    std::string stem = path.substr(folder.size());
    // With no '.', rfind gives npos and the whole stem is kept. The loop tries the plain name and
    // then -2 to -99, and takes the first file that is missing, empty or already ADIF. It gives an
    // empty path when all 99 hold other text.
    stem = stem.substr(0, stem.rfind('.'));
    for (int number = 1; number < 100; ++number) {
        const std::string candidate = folder + stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".adi";
        if (ContentOf(candidate) != TLogContent::Other)
            return candidate;
    }
    return "";
}

}   // namespace

TAdifAppend AdifContactFile(const std::string& path)
{
    TAdifAppend result{platform::FindFileIgnoringCase(path)};
    if (ContentOf(result.Path) == TLogContent::Other) {
        result.Path = AdifFileBeside(result.Path);
        result.Moved = true;
    }
    return result;
}

TAdifAppend AppendAdifContact(const std::string& path, const std::string& colonRecord,
                              const std::string& programVersion, platform::TDateTime utcNow)
{
    TAdifAppend result = AdifContactFile(path);
    const std::string record = AdifRecord(colonRecord);
    if (result.Path.empty() || record.empty())
        return result;
    // ContentOf is read again for the chosen path. A missing or empty file gets the header before
    // the record; an ADIF file gets only the record.
    const std::string header = ContentOf(result.Path) == TLogContent::Adif ? "" : AdifHeader(programVersion, utcNow);
    result.Written = platform::AppendDurable(result.Path, header + record);
    return result;
}

TAdifExportResult ExportAdifFile(const std::string& logFile, const std::string& adifFile,
                                 const std::string& programVersion, platform::TDateTime utcNow, TAdifExport& result)
{
    std::vector<std::string> lines;
    if (!NamedFileExists(logFile) || !platform::ReadAllLines(platform::FindFileIgnoringCase(logFile), lines))
        return TAdifExportResult::CannotRead;
    result = ConvertColonLog(lines, programVersion, utcNow);
    // result is filled before writing, so its counts are there even when CannotWrite is returned.
    return platform::ReplaceFileText(adifFile, result.Text) ? TAdifExportResult::Done : TAdifExportResult::CannotWrite;
}
