/*
 * Keeps one band's edges and mode ranges and converts them to and from the text form "BANDLIMIT="
 * name followed by eight comma-separated numbers. A band starts with every mode range open across
 * its edges. ApplyBandLimitLine parses a line, finds the band by name in the list and hands the
 * eight limit texts to SetLimits, which clamps them; Line and LimitsText write the same order
 * back.
 */
#include "RadioBand.h"

#include <TextHelpers.h>

#include "TextFields.h"

TRadioBand::TRadioBand(const std::string& name, int32_t bandMin, int32_t bandMax)
    : Name(CutText(name, NameCapacity)),
      BandMin(bandMin),
      BandMax(bandMax),
      CwMin(bandMin),
      CwMax(bandMax),
      PhMin(bandMin),
      PhMax(bandMax),
      RyMin(bandMin),
      RyMax(bandMax)
{
}

void TRadioBand::SetLimits(const std::vector<std::string>& texts)
{
    int32_t* const fields[] = {&BandMin, &BandMax, &CwMin, &CwMax, &PhMin, &PhMax, &RyMin, &RyMax};
    // Texts the list lacks read as 0, and for the two edges that 0 stands unclamped.
    for (size_t i = 0; i < 8; ++i)
        *fields[i] = i < texts.size() ? DecimalValue(texts[i]) : 0;
    // The edges stand as given; a mode range may never reach outside them ("-1" for a
    // mode the licence lacks lands on the lower edge).
    for (size_t i = 2; i < 8; ++i) {
        // For 40M at 7000 to 7300, a CW minimum of -1 becomes 7000 and a phone maximum of 7400
        // becomes 7300.
        if (*fields[i] < BandMin)
            *fields[i] = BandMin;
        if (*fields[i] > BandMax)
            *fields[i] = BandMax;
    }
}

std::string TRadioBand::LimitsText(size_t capacity) const
{
    std::string text;
    for (const int32_t value : {BandMin, BandMax, CwMin, CwMax, PhMin, PhMax, RyMin, RyMax}) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return CutText(text, capacity);
}

std::string TRadioBand::Line() const
{
    return BandLimitKey + Name + "," + LimitsText(std::string::npos);
}

TRadioBandList DefaultBandList()
{
    TRadioBandList bands;
    for (const TBandDefault& band : DefaultBands)
        bands.emplace_back(band.Name, band.BandMin, band.BandMax);
    return bands;
}

const TRadioBand* FindBand(const TRadioBandList& bands, const std::string& name)
{
    for (const TRadioBand& band : bands)
        if (SameText(band.Name, name))
            return &band;
    return nullptr;
}

TRadioBand* FindBand(TRadioBandList& bands, const std::string& name)
{
    // Reuses the const search; removing the constness is sound here because the list passed in is
    // itself modifiable.
    return const_cast<TRadioBand*>(FindBand(static_cast<const TRadioBandList&>(bands), name));
}

bool ApplyBandLimitLine(TRadioBandList& bands, const std::string& line)
{
    const std::string key = BandLimitKey;
    if (line.compare(0, key.size(), key) != 0)
        return false;
    const std::vector<std::string> fields = SplitFields(line.substr(key.size()), ',', false);
    // Needs the name plus eight limits; any fields past the ninth are ignored.
    if (fields.size() < 9)
        return false;
    TRadioBand* band = FindBand(bands, fields[0]);
    if (!band)
        return false;
    band->SetLimits(std::vector<std::string>(fields.begin() + 1, fields.begin() + 9));
    return true;
}
