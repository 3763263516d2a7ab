/*
 * Moves band limits between the dialog's text cells, the application's bands and the set file's
 * lines, and checks the cells before they are stored. Edge cells always hold numbers. The six mode
 * cells may read N/A, which the file keeps as -1.
 */
#include "BandLimitSet.h"

#include <TextHelpers.h>

#include "TextFields.h"

namespace {

// Indexed like Cells, so error messages name the column of the bad cell.
constexpr const char* CellHeadings[8] = {"FCC Min",  "FCC Max",  "OpMin CW", "OpMax CW",
                                         "OpMin PH", "OpMax PH", "OpMin RY", "OpMax RY"};

bool NotAvailable(const std::string& cell)
{
    // The file's -1 and the dialog's N/A both mean the licence lacks the mode.
    return SameText(Trim(cell), NotAvailableCell) || Trim(cell) == "-1";
}

std::string SetCellText(const std::string& cell)
{
    return SameText(Trim(cell), NotAvailableCell) ? "-1" : Trim(cell);
}

}   // namespace

void FillRowsFromBands(TBandLimitRows& rows, const TRadioBandList& bands)
{
    for (TBandLimitRow& row : rows) {
        // A row whose name matches no band keeps its cells as they were.
        const TRadioBand* band = FindBand(bands, row.Name);
        if (!band)
            continue;
        const int32_t values[8] = {band->BandMin, band->BandMax, band->CwMin, band->CwMax,
                                   band->PhMin,   band->PhMax,   band->RyMin, band->RyMax};
        for (size_t i = 0; i < 8; ++i)
            row.Cells[i] = std::to_string(values[i]);
    }
}

void FillRowsFromSetLines(TBandLimitRows& rows, const std::vector<std::string>& lines)
{
    // Rows are filled in the order the lines come, not by band name. Lines past the last row are
    // ignored.
    size_t next = 0;
    for (const std::string& line : lines) {
        if (next >= rows.size())
            break;
        if (!line.starts_with(BandLimitKey))
            continue;
        std::vector<std::string> fields;
        // After splitting at '=' and then at ',', field 0 is the key, field 1 the band name and
        // fields 2 to 9 the eight cells.
        for (const std::string& piece : SplitFields(line, '=', true))
            for (const std::string& field : SplitFields(piece, ',', true))
                fields.push_back(field);
        TBandLimitRow& row = rows[next++];
        if (fields.size() > 1)
            row.Name = CutText(Trim(fields[1]), TRadioBand::NameCapacity);
        for (size_t i = 0; i < 8 && i + 2 < fields.size(); ++i) {
            const int32_t value = DecimalValue(fields[i + 2]);
            // The two edges keep a negative number as it is; only a negative mode limit shows as
            // N/A.
            row.Cells[i] = i >= 2 && value < 0 ? NotAvailableCell : std::to_string(value);
        }
    }
}

std::vector<std::string> BandLimitSetLines(const TBandLimitRows& rows)
{
    std::vector<std::string> lines;
    for (const TBandLimitRow& row : rows) {
        std::string line = BandLimitKey + Trim(row.Name);
        for (const std::string& cell : row.Cells)
            line += "," + SetCellText(cell);
        lines.push_back(line);
    }
    return lines;
}

std::string CheckBandLimitRows(const TBandLimitRows& rows)
{
    for (const TBandLimitRow& row : rows) {
        const std::string where = Trim(row.Name) + " ";
        if (Trim(row.Name).empty() || row.Name.find_first_of(",=") != std::string::npos)
            return "A band has no usable name: \"" + row.Name + "\"";
        int32_t values[8] = {};
        bool available[8] = {};
        for (size_t i = 0; i < 8; ++i) {
            const std::string cell = Trim(row.Cells[i]);
            // Edges are always parsed, so N/A in an edge cell fails as not a number.
            available[i] = !(i >= 2 && NotAvailable(cell));
            if (!available[i])
                continue;
            if (!ParseDecimal(cell, values[i]) || values[i] < 0)
                return where + CellHeadings[i] + " must be a number of kHz" + (i >= 2 ? " or N/A" : "") + ", not \"" +
                       row.Cells[i] + "\"";
        }
        // Pairs are compared only when both cells are available, so an N/A minimum never fails
        // against its maximum.
        for (size_t i = 0; i < 8; i += 2)
            if (available[i] && available[i + 1] && values[i] > values[i + 1])
                return where + CellHeadings[i] + " " + std::to_string(values[i]) + " is above " + CellHeadings[i + 1] +
                       " " + std::to_string(values[i + 1]);
    }
    return "";
}
