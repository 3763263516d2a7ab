/*
 * Keeps one radio's lists behind a single mutex. Each public method takes listLock for its whole
 * body and returns copies. Operator text is parsed or cleaned before the lock is taken. The
 * private helpers assume the caller already holds the lock, which is why SetDefaultTabStops and
 * StoredLists lock before calling FillDefaultTabStops. The tab stops are re-sorted by order after
 * every bulk change. The band-limit queries find the first band that contains the frequency and
 * then pick the segment for the mode.
 */
#include "RadioLists.h"

#include <algorithm>

#include "DecimalText.h"
#include "ListFields.h"
#include "TextHelpers.h"

namespace {

// An operator's text becomes one field of a settings line: a separator in it would shift
// every later field when the line is read back.
std::string FieldText(std::string text)
{
    // "Contest, 40m" becomes "Contest  40m" so the stored line still splits into the same number
    // of fields.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == ',' || c == '='; }, ' ');
    return text;
}

}   // namespace

bool TRadioLists::StoreVfoMemory(const std::string& text)
{
    // The text is parsed before locking; a failed parse returns without touching the list.
    TVFOMemory memory;
    if (!memory.ReadText(text))
        return false;
    std::lock_guard lock(listLock);
    vfoMemories.push_back(memory);
    // A stable sort keeps entries that compare equal in the order they were stored, so re-sorting
    // after each append keeps the whole list ordered.
    std::stable_sort(vfoMemories.begin(), vfoMemories.end(), VfoMemoryBefore);
    return true;
}

int TRadioLists::VfoMemoryCount() const
{
    std::lock_guard lock(listLock);
    return int(vfoMemories.size());
}

std::string TRadioLists::VfoMemoryText(int index) const
{
    std::lock_guard lock(listLock);
    if (index < 0 || index >= int(vfoMemories.size()))
        return "CW,0";
    return vfoMemories[size_t(index)].Text();
}

void TRadioLists::VfoMemoryText(int index, char* buffer, int length) const
{
    // Goes through the string overload, so the lock is taken once, there, and not held while
    // copying into the caller's buffer.
    CopyText(buffer, VfoMemoryText(index).c_str(), length);
}

std::vector<TQuickMemory> TRadioLists::QuickMemories() const
{
    std::lock_guard lock(listLock);
    return quickMemories;
}

bool TRadioLists::FindQuickMemory(const std::string& id, TQuickMemory& memory) const
{
    std::lock_guard lock(listLock);
    for (const TQuickMemory& candidate : quickMemories)
        if (SameQuickMemoryId(candidate.id, id)) {
            memory = candidate;
            return true;
        }
    return false;
}

void TRadioLists::StoreQuickMemoryRow(const TQuickMemoryRow& row)
{
    // The caption is cleaned before locking; the id match below uses the row's raw id.
    const std::string caption = FieldText(row.caption);
    std::lock_guard lock(listLock);
    auto memory = std::find_if(quickMemories.begin(), quickMemories.end(),
                               [&](const TQuickMemory& m) { return SameQuickMemoryId(m.id, row.id); });
    // A new memory needs a caption that is not blank once trimmed, while an existing one is
    // skipped only on a fully empty caption. A caption of spaces therefore updates an existing
    // memory but adds no new one.
    if (memory == quickMemories.end()) {
        if (Trim(caption).empty())
            return;
        TQuickMemory added;
        SetField(added.id, FieldText(row.id));
        quickMemories.push_back(added);
        // After push_back the old end iterator no longer points at anything, so it is reset to the
        // memory just added.
        memory = quickMemories.end() - 1;
    } else if (caption.empty()) {
        return;
    }
    SetField(memory->caption, caption);
    memory->vfoAkHz = DecimalValue(row.vfoAkHz);
    memory->vfoBkHz = DecimalValue(row.vfoBkHz);
    SetField(memory->modeName, FieldText(row.modeName));
    // A blank antenna box stores antenna 1, the record's default.
    memory->antenna = Trim(row.antenna).empty() ? 1 : DecimalValue(row.antenna);
}

std::vector<TPrefPower> TRadioLists::PreferredPowers() const
{
    std::lock_guard lock(listLock);
    return prefPowers;
}

bool TRadioLists::PreferredPowerWatts(int32_t antenna, const std::string& modeName, int32_t& watts) const
{
    std::lock_guard lock(listLock);
    for (const TPrefPower& power : prefPowers)
        if (power.SameEntry(antenna, modeName)) {
            watts = power.watts;
            return true;
        }
    return false;
}

void TRadioLists::StorePreferredPower(int32_t antenna, const std::string& modeName, const std::string& wattsText)
{
    // The watts are parsed before locking; the first entry with the same antenna and case-blind
    // mode is updated in place.
    const int32_t watts = DecimalValue(Trim(wattsText));
    std::lock_guard lock(listLock);
    for (TPrefPower& power : prefPowers)
        if (power.SameEntry(antenna, modeName)) {
            power.watts = watts;
            return;
        }
    TPrefPower added;
    added.antenna = antenna;
    // Only a newly appended entry stores the mode name; an existing entry keeps its own spelling.
    SetField(added.modeName, FieldText(modeName));
    added.watts = watts;
    prefPowers.push_back(added);
}

std::vector<TTabStop> TRadioLists::TabStops() const
{
    std::lock_guard lock(listLock);
    return tabStops;
}

void TRadioLists::SetDefaultTabStops()
{
    std::lock_guard lock(listLock);
    FillDefaultTabStops();
}

void TRadioLists::ApplyTabOrder(const std::vector<std::string>& tickedCaptions)
{
    std::lock_guard lock(listLock);
    // Every tab stop is cleared first, so a caption that is not ticked ends at -1.
    for (TTabStop& tabStop : tabStops)
        tabStop.order = -1;
    int32_t order = 0;
    // Ticking ["Power", "Key Speed"] gives Power 0 and Key Speed 1. A caption ticked twice finds
    // the same first stop again and takes the later number, and the counter still advances.
    for (const std::string& caption : tickedCaptions) {
        auto tabStop = std::find_if(tabStops.begin(), tabStops.end(),
                                    [&](const TTabStop& t) { return SameText(t.caption, caption); });
        if (tabStop != tabStops.end())
            tabStop->order = order++;
    }
    // The -1 entries sort ahead of 0, 1, 2 and keep their relative order.
    SortTabStops();
}

TStoredLists TRadioLists::StoredLists(bool fillEmptyTabStops)
{
    std::lock_guard lock(listLock);
    // Filling happens under the same lock as the copy, so the saved lists and the live lists
    // agree.
    if (fillEmptyTabStops && tabStops.empty())
        FillDefaultTabStops();
    return {tabStops, quickMemories, prefPowers};
}

void TRadioLists::ReplaceStoredLists(TStoredLists lists)
{
    std::lock_guard lock(listLock);
    tabStops = std::move(lists.tabStops);
    quickMemories = std::move(lists.quickMemories);
    prefPowers = std::move(lists.prefPowers);
    // A loaded file's TAB= lines may arrive in any order; sorting restores the order the dialog
    // and panels expect.
    SortTabStops();
}

void TRadioLists::UpdateBandLimits(const std::string& value)
{
    // "20M,14000,14350,14000,14150,14150,14350,14070,14100" gives the name plus the eight limits;
    // extra fields are ignored.
    const std::vector<std::string> fields = SplitFields(value, ",");
    if (fields.size() < 9)
        return;
    int32_t kHz[8];
    for (size_t i = 0; i < 8; ++i)
        kHz[i] = DecimalValue(fields[i + 1]);
    std::lock_guard lock(listLock);
    auto band =
        std::find_if(bands.begin(), bands.end(), [&](const TRadioBand& b) { return SameText(b.name, fields[0]); });
    // A name is matched case-blind against the stored bands; an unknown name is appended with zero
    // limits, and SetLimits then fills them.
    if (band == bands.end()) {
        bands.emplace_back();
        band = bands.end() - 1;
        SetField(band->name, fields[0]);
    }
    band->SetLimits(kHz);
}

std::vector<TRadioBand> TRadioLists::Bands() const
{
    std::lock_guard lock(listLock);
    return bands;
}

int32_t TRadioLists::BandLimitLow(int32_t frequencyHz, int modeIndex) const
{
    std::lock_guard lock(listLock);
    int32_t low, high;
    // Outside every band the low limit is 0 and, below, the high limit is 100.
    return Segment(frequencyHz, modeIndex, low, high) ? low : 0;
}

int32_t TRadioLists::BandLimitHigh(int32_t frequencyHz, int modeIndex) const
{
    std::lock_guard lock(listLock);
    int32_t low, high;
    return Segment(frequencyHz, modeIndex, low, high) ? high : 100;
}

int32_t TRadioLists::BandLimitWidth(int32_t frequencyHz, int modeIndex) const
{
    std::lock_guard lock(listLock);
    int32_t low, high;
    if (!Segment(frequencyHz, modeIndex, low, high))
        return 100;
    // A segment stored reversed, such as CW low 14150 and high 14000, is 0 wide rather than
    // negative.
    return high > low ? high - low : 0;
}

const TRadioBand* TRadioLists::BandOf(int32_t frequencyHz) const
{
    // Both edges are inclusive, and where bands overlap the one earlier in the list wins.
    for (const TRadioBand& band : bands)
        if (frequencyHz >= band.bandLowHz && frequencyHz <= band.bandHighHz)
            return &band;
    return nullptr;
}

bool TRadioLists::Segment(int32_t frequencyHz, int modeIndex, int32_t& lowkHz, int32_t& highkHz) const
{
    const TRadioBand* band = BandOf(frequencyHz);
    if (!band)
        return false;
    TBandSegment segment = TBandSegment::WholeBand;
    // The loop does not stop at a match, so a later entry for the same index would win; a mode
    // index not in the table keeps WholeBand.
    for (const TModeSegment& entry : ModeSegments)
        if (entry.modeIndex == modeIndex)
            segment = entry.segment;
    switch (segment) {
    case TBandSegment::Phone:
        lowkHz = band->phoneLowkHz;
        highkHz = band->phoneHighkHz;
        break;
    case TBandSegment::Cw:
        lowkHz = band->cwLowkHz;
        highkHz = band->cwHighkHz;
        break;
    case TBandSegment::Data:
        lowkHz = band->dataLowkHz;
        highkHz = band->dataHighkHz;
        break;
    case TBandSegment::WholeBand:
        lowkHz = band->bandLowkHz;
        highkHz = band->bandHighkHz;
        break;
    }
    return true;
}

void TRadioLists::FillDefaultTabStops()
{
    // The existing stops are dropped so the defaults never mix with leftover entries.
    tabStops.clear();
    for (const TTabStopDefault& entry : DefaultTabStops)
        tabStops.push_back(entry.Record());
}

void TRadioLists::SortTabStops()
{
    // The sort is stable, so stops with equal order keep their list order.
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const TTabStop& a, const TTabStop& b) { return a.order < b.order; });
}
