// A band-limit set as the band limits dialog shows it: per band its name and eight cell
// texts (the edges, then CW, PH and RY minimum and maximum), "N/A" for a mode the licence lacks.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "RadioBand.h"

inline constexpr char NotAvailableCell[] = "N/A";
inline constexpr size_t BandLimitRowCount = 11;

struct TBandLimitRow {
    std::string Name;
    std::array<std::string, 8> Cells;
};
using TBandLimitRows = std::array<TBandLimitRow, BandLimitRowCount>;

// The rows as the application's bands hold them, found by each row's band name.
void FillRowsFromBands(TBandLimitRows& rows, const TRadioBandList& bands);
// Fills the rows in turn from the file's "BANDLIMIT=" lines (at most eleven); a missing
// field leaves its cell; a negative mode limit shows as "N/A".
void FillRowsFromSetLines(TBandLimitRows& rows, const std::vector<std::string>& lines);
// The set file: one "BANDLIMIT=" line per row, "N/A" written as -1.
std::vector<std::string> BandLimitSetLines(const TBandLimitRows& rows);
// Empty when every row can be stored; otherwise what is wrong with the first bad cell:
// a cell that is not a whole number, a negative number other than -1 (or "N/A") for a
// mode limit, a negative or missing edge, a minimum above its maximum.
std::string CheckBandLimitRows(const TBandLimitRows& rows);
