// The default log in memory: every contact filed, in the order of the file, with an index by
// call, so the log line can tell at each keystroke whether and where a call was worked and
// the log window can list and count the contacts. A log of a lifetime is read at start on a
// thread of its own; the contacts filed meanwhile are kept and follow the loaded ones.
// Everything but the loading itself runs on one thread (the user-interface thread).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <LogRecord.h>

// One filed contact: its record and where each field starts in it.
class TLoggedContact {
public:
    // False when the line is no contact: not twelve fields, a call that fails the call-sign
    // check, or a date that is not "yyyy-mm-dd".
    bool Read(const std::string& line);
    std::string_view Field(int field) const;
    int Band() const { return band; }

private:
    std::string record;
    std::array<uint8_t, LogFieldCount + 1> starts{};
    int band = 0;
};

enum class TWorked { New, OtherBandOrMode, Dupe };

struct TWorkedAnswer {
    TWorked Kind = TWorked::New;
    // The contact that says so: on this band and mode, else the latest one.
    int Band = 0;
    std::string Mode, Date;
};

// The band of a log line's FREQ text (kHz, "14025" or "14025.5"); 0 when it is in no band.
int BandOfLoggedFrequency(std::string_view khz);
// "20m"; empty for no band.
std::string BandName(int band);
// What the sending panel says: "DUPE 20m CW", "worked 40m SSB 2026-12-16", or nothing.
std::string WorkedBeforeText(const TWorkedAnswer& answer);

class TContactLog {
public:
    TContactLog();
    ~TContactLog();
    TContactLog(const TContactLog&) = delete;
    TContactLog& operator=(const TContactLog&) = delete;

    // Reads the file as it is now on a thread of its own, in place of what the log held;
    // done runs on that thread at the end. Contacts added meanwhile are kept apart until TakeLoaded.
    void StartLoading(const std::string& path, std::function<void()> done = {});
    bool Loading() const;
    // Once done has run: the loaded contacts go before those added since. False before that.
    bool TakeLoaded();
    // Blocks until the loading thread has ended (tests, benchmarks, shut-down).
    void WaitForLoad();

    // A contact just filed; false when the record is no contact.
    bool Add(const std::string& record);

    TWorkedAnswer WorkedBefore(const std::string& call, int band, std::string_view mode) const;

    size_t Size() const { return store.contacts.size(); }
    const TLoggedContact& Contact(size_t position) const { return store.contacts[position]; }
    // Lines of the loaded file that were no contact (empty lines are not counted).
    size_t Skipped() const { return skipped; }

private:
    // The contacts in order and, by call, where each call's contacts are.
    struct TStore {
        std::vector<TLoggedContact> contacts;
        std::unordered_map<std::string, std::vector<uint32_t>> byCall;
        void Add(TLoggedContact contact);
    };
    struct TLoaded {
        TStore store;
        size_t skipped = 0;
    };

    TStore store;
    size_t skipped = 0;

    std::unique_ptr<TLoaded> loaded;
    std::thread loader;
    std::atomic<bool> loadEnded{true};
};
