// The five lists of one radio: VFO memories, quick memories, preferred powers, tab stops
// and band limits. The radio object owns one TRadioLists; entry points, settings loads,
// the dialog and the panels call it from any thread. Every call holds the list lock for
// its own duration only and hands out copies, so the engine copies what it needs and then
// sends its commands or waits without the lock.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "ListRecords.h"

// The three lists that the settings file keeps as TAB=, QMEM= and PREFPWR= lines.
struct TStoredLists {
    std::vector<TTabStop> tabStops;
    std::vector<TQuickMemory> quickMemories;
    std::vector<TPrefPower> prefPowers;
};

// One row of the settings dialog's quick memories, as its controls read.
struct TQuickMemoryRow {
    std::string id;
    std::string caption;
    std::string vfoAkHz;
    std::string vfoBkHz;
    std::string modeName;
    std::string antenna;
};

// Which part of a band a mode may use.
enum class TBandSegment { Phone, Cw, Data, WholeBand };
struct TModeSegment {
    int modeIndex;
    TBandSegment segment;
};
// By the engine's mode index; an index outside this table gets the whole band.
inline constexpr TModeSegment ModeSegments[] = {
    {0, TBandSegment::Phone}, {1, TBandSegment::Phone}, {2, TBandSegment::Data}, {3, TBandSegment::Cw},
    {4, TBandSegment::Phone}, {5, TBandSegment::Phone}, {6, TBandSegment::Cw},   {7, TBandSegment::Data},
};

class TRadioLists {
public:
    // STOREVFOMEMORY: a text without both mode and frequency stores nothing (false).
    bool StoreVfoMemory(const std::string& text);
    int VfoMemoryCount() const;
    // "CW,0" for an index outside the list.
    std::string VfoMemoryText(int index) const;
    // GETVFOMEMORYATINDEX: at most length characters and a terminating zero.
    void VfoMemoryText(int index, char* buffer, int length) const;

    std::vector<TQuickMemory> QuickMemories() const;
    // The first memory whose id matches (SameQuickMemoryId); false when none does.
    bool FindQuickMemory(const std::string& id, TQuickMemory& memory) const;
    // The dialog's OK for one row: updates the matching memory when the caption is not
    // empty, appends one when none matches and the trimmed caption is not empty.
    void StoreQuickMemoryRow(const TQuickMemoryRow& row);

    std::vector<TPrefPower> PreferredPowers() const;
    bool PreferredPowerWatts(int32_t antenna, const std::string& modeName, int32_t& watts) const;
    // The dialog's OK for one grid cell: a blank cell stores 0; updates or appends the entry.
    void StorePreferredPower(int32_t antenna, const std::string& modeName, const std::string& wattsText);

    std::vector<TTabStop> TabStops() const;
    void SetDefaultTabStops();
    // The dialog's OK for the tab list: every order becomes -1, then the ticked captions,
    // top to bottom, give 0, 1, 2 ... to the first tab stop of that caption; sorted again.
    void ApplyTabOrder(const std::vector<std::string>& tickedCaptions);

    // A copy for saving; with fillEmptyTabStops an empty tab-stop list first gets the defaults.
    TStoredLists StoredLists(bool fillEmptyTabStops);
    // A full settings load replaces the three lists; the tab stops are sorted by order.
    void ReplaceStoredLists(TStoredLists lists);

    // The value of one "BANDLIMIT=" line: nine comma-separated fields or it is ignored;
    // a band of a known name (case ignored) is updated in place, another is appended.
    void UpdateBandLimits(const std::string& value);
    std::vector<TRadioBand> Bands() const;
    // The panels' band-limit checks for a VFO's frequency and the mode index, in kHz.
    // Outside every band: low 0, high 100, width 100. A segment given the wrong way round
    // is 0 wide.
    int32_t BandLimitLow(int32_t frequencyHz, int modeIndex) const;
    int32_t BandLimitHigh(int32_t frequencyHz, int modeIndex) const;
    int32_t BandLimitWidth(int32_t frequencyHz, int modeIndex) const;

private:
    // Caller holds listLock.
    const TRadioBand* BandOf(int32_t frequencyHz) const;
    bool Segment(int32_t frequencyHz, int modeIndex, int32_t& lowkHz, int32_t& highkHz) const;
    void FillDefaultTabStops();
    void SortTabStops();

    mutable std::mutex listLock;
    std::vector<TVFOMemory> vfoMemories;
    std::vector<TQuickMemory> quickMemories;
    std::vector<TPrefPower> prefPowers;
    std::vector<TTabStop> tabStops;
    std::vector<TRadioBand> bands;
};
