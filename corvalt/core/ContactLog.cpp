/*
 * Turns colon-record log lines into contacts, keeps them with an index by upper-cased trimmed
 * call, and answers whether a call was worked before. TLoggedContact::Read splits a line at
 * LogFieldSeparator and records where each field starts. It keeps the line only when the call
 * passes IsCallSign and the date has the yyyy-mm-dd shape, and takes the band from the FREQ field.
 * TContactLog loads the file on a loader thread into a separate TLoaded store; TakeLoaded, on the
 * owning thread, swaps that store in and files the contacts added meanwhile after it. WorkedBefore
 * walks one call's positions newest first.
 */
#include "ContactLog.h"

#include <filesystem>
#include <fstream>
#include <pthread.h>

#include <BandHelpers.h>
#include <TextHelpers.h>

#include "LogLine.h"

namespace {

constexpr size_t DateLength = 10;   // "yyyy-mm-dd"

// Checks only the shape: ten characters, dashes at positions 4 and 7 and digits elsewhere, so
// "9999-99-99" passes while "2020-1-05" fails on its length.
bool IsLoggedDate(std::string_view text)
{
    if (text.size() != DateLength)
        return false;
    for (size_t i = 0; i < DateLength; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9'))
            return false;
    }
    return true;
}

// The one key form used both when indexing and when looking up, so " k1abc " and "K1ABC" meet
// under the same key.
std::string UpperTrimmed(std::string_view text)
{
    return UpperCase(Trim(std::string(text)));
}

}   // namespace

bool TLoggedContact::Read(const std::string& line)
{
    std::string_view text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    // Rejected before splitting; the field offsets below are stored as uint8_t.
    if (text.size() > LogRecordMaxLength)
        return false;
    // at[0] stays 0, and each separator or the line's end at index i sets the next entry to i + 1.
    // With LogFieldCount two, a three-character line with its separator at index 1 gives {0, 2,
    // 4}.
    std::array<uint8_t, LogFieldCount + 1> at{};
    int field = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == LogFieldSeparator) {
            // The line's end always counts as one boundary, so a line fits only with exactly
            // LogFieldCount - 1 separators; one more returns here before at is overrun.
            if (field == LogFieldCount)
                return false;
            at[++field] = static_cast<uint8_t>(i + 1);
        }
    if (field != LogFieldCount)
        return false;
    // Stored before the checks because Field reads from them. On a false return they hold the
    // rejected line, and callers do not add the contact.
    record.assign(text);
    starts = at;
    const std::string call = UpperTrimmed(Field(TLogLine::Station));
    if (!IsCallSign(call.c_str()) || !IsLoggedDate(Field(TLogLine::Date)))
        return false;
    // An unreadable FREQ or one in no band gives band 0; the contact is still kept.
    band = BandOfLoggedFrequency(Field(TLogLine::Freq));
    return true;
}

std::string_view TLoggedContact::Field(int field) const
{
    // The minus one drops the separator that ends the field; the last boundary is one past the
    // end, so the last field runs to the record's end.
    return std::string_view(record).substr(starts[field], starts[field + 1] - starts[field] - 1);
}

int BandOfLoggedFrequency(std::string_view khz)
{
    // At most "1296000.999": more digits are no frequency of a log line.
    constexpr size_t MaxWhole = 7, MaxFraction = 3;
    const size_t point = khz.find('.');
    const std::string_view whole = khz.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : khz.substr(point + 1);
    const auto digits = [](std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; };
    if (whole.empty() || whole.size() > MaxWhole || !digits(whole) || !digits(fraction))
        return 0;
    // Integer arithmetic only: "14025.5" gives 14025, then 140255 with scale 100, then 14025500
    // Hz; "7074" gives 7074 × 1000.
    int64_t hz = 0;
    for (char c : whole)
        hz = hz * 10 + (c - '0');
    // Cut after the digit check, so "14025.12345" is read as "14025.123".
    fraction = fraction.substr(0, MaxFraction);
    int64_t scale = 1000;
    for (char c : fraction) {
        scale /= 10;
        hz = hz * 10 + (c - '0');
    }
    hz *= scale;
    // Seven whole digits times 1000 can exceed INT32_MAX (9999999 kHz is about 1e10 Hz), which
    // gives no band.
    return hz > INT32_MAX ? 0 : BandOfFrequency(static_cast<int32_t>(hz));
}

std::string BandName(int band)
{
    return band == 0 ? "" : std::to_string(band) + "m";
}

std::string WorkedBeforeText(const TWorkedAnswer& answer)
{
    // A space goes between band and mode only when both are there: band 0 with mode "CW" gives
    // "CW".
    std::string where = BandName(answer.Band);
    if (!answer.Mode.empty())
        where += (where.empty() ? "" : " ") + answer.Mode;
    switch (answer.Kind) {
    case TWorked::Dupe: return "DUPE " + where;
    case TWorked::OtherBandOrMode: return "worked " + where + " " + answer.Date;
    case TWorked::New: break;
    }
    return "";
}

void TContactLog::TStore::Add(TLoggedContact contact)
{
    // Positions ascend in filing order; WorkedBefore relies on this to walk newest first.
    contacts.push_back(std::move(contact));
    byCall[UpperTrimmed(contacts.back().Field(TLogLine::Station))].push_back(
        static_cast<uint32_t>(contacts.size() - 1));
}

TContactLog::TContactLog() = default;

TContactLog::~TContactLog()
{
    // Joined so the loader thread, which uses this, never outlives the object.
    WaitForLoad();
}

void TContactLog::StartLoading(const std::string& path, std::function<void()> done)
{
    // A running load is joined first because its thread writes into loaded, which is replaced
    // below.
    WaitForLoad();
    // What was added before is in the file: read again, not kept twice.
    store = TStore{};
    skipped = 0;
    std::error_code error;
    // Only what is on the disk now: a contact filed from here on is added by its filing.
    const uintmax_t size = std::filesystem::file_size(path, error);
    loaded = std::make_unique<TLoaded>();
    loadEnded = false;
    loader = std::thread([this, path, size = error ? 0 : size, done = std::move(done)] {
        pthread_setname_np(pthread_self(), "log-loader");
        std::ifstream file(path, std::ios::binary);
        std::string line;
        uintmax_t read = 0;
        TLoggedContact contact;
        while (read < size && std::getline(file, line)) {
            // The + 1 counts the '\n' that getline removed; a CR stays in line and is counted too.
            // The loop stops once the bytes that existed at the start have been read.
            read += line.size() + 1;
            // Blank lines, including a lone CR from CRLF files, are neither contacts nor counted
            // as skipped.
            if (line.empty() || line == "\r")
                continue;
            if (contact.Read(line))
                loaded->store.Add(contact);
            else
                ++loaded->skipped;
        }
        // Set before done runs, so a TakeLoaded started from done finds it true.
        loadEnded = true;
        if (done)
            done();
    });
}

bool TContactLog::Loading() const
{
    // Stays true until TakeLoaded has taken the result, not merely until the thread ends.
    return loaded != nullptr;
}

bool TContactLog::TakeLoaded()
{
    if (!loaded || !loadEnded)
        return false;
    WaitForLoad();
    // The loading thread has indexed the log: only the few contacts filed meanwhile are left here.
    std::vector<TLoggedContact> added = std::move(store.contacts);
    store = std::move(loaded->store);
    skipped = loaded->skipped;
    loaded.reset();
    for (TLoggedContact& contact : added)
        store.Add(std::move(contact));
    return true;
}

void TContactLog::WaitForLoad()
{
    if (loader.joinable())
        loader.join();
}

bool TContactLog::Add(const std::string& record)
{
    TLoggedContact contact;
    if (!contact.Read(record))
        return false;
    store.Add(std::move(contact));
    return true;
}

TWorkedAnswer TContactLog::WorkedBefore(const std::string& call, int band, std::string_view mode) const
{
    TWorkedAnswer answer;
    const auto found = store.byCall.find(UpperTrimmed(call));
    if (found == store.byCall.end())
        return answer;
    const std::string wanted = UpperTrimmed(mode);
    const auto take = [&](TWorked kind, const TLoggedContact& contact) {
        answer.Kind = kind;
        answer.Band = contact.Band();
        answer.Mode = UpperTrimmed(contact.Field(TLogLine::Mode));
        answer.Date = std::string(contact.Field(TLogLine::Date));
    };
    // Newest first: the latest contact is the one the operator remembers.
    for (auto position = found->second.rbegin(); position != found->second.rend(); ++position) {
        const TLoggedContact& contact = store.contacts[*position];
        // A Dupe needs both the band and the upper-trimmed mode to match. The newest other contact
        // fills the answer once, because Kind is no longer New afterwards. For a call worked on
        // 40m SSB and later on 20m CW, asking 40m CW gives OtherBandOrMode with 20m CW.
        if (contact.Band() == band && UpperTrimmed(contact.Field(TLogLine::Mode)) == wanted) {
            take(TWorked::Dupe, contact);
            return answer;
        }
        if (answer.Kind == TWorked::New)
            take(TWorked::OtherBandOrMode, contact);
    }
    // Every byCall entry holds at least one position, so reaching here gives OtherBandOrMode.
    return answer;
}
