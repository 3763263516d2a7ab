// One row type for every key=value settings file of the suite: a file's keys are a table
// of rows (key, member, capacity, default, when written), in the order they are written.
// A new key is one row.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "DecimalText.h"
#include "KeyValueLines.h"
#include "TextHelpers.h"

// A setting chosen from a few words, kept as the word's position.
struct TSettingChoice {
    uint8_t* index;
    std::span<const char* const> words;
    uint8_t otherwise;   // what any other word reads as
};

// A file named in a known folder: the folder goes in front of the file's value.
struct TSettingPath {
    std::string* path;
    const std::string* folder;
};

// A text in a fixed character buffer, zero-terminated within its size.
struct TSettingBuffer {
    char* text;
    size_t size;
};

using TSettingField = std::variant<bool*, std::string*, int32_t*, TSettingChoice, TSettingPath, TSettingBuffer>;

enum class TSettingWrite : uint8_t {
    Always,
    WhenFileExists,   // a path written back only while it names an existing file
};

template <class TOwner> struct TSettingRow {
    const char* key;
    TSettingField (*member)(TOwner&);
    size_t capacity;            // characters a text keeps; std::string::npos for all
    const char* defaultValue;   // as it would stand in the file
    TSettingWrite write;
};

// How one file reads its lines.
struct TSettingsReading {
    bool skipEmptyFields;   // "KEY==VALUE" gives VALUE, not nothing
    bool trimValues;        // blanks around a value are dropped before it is used
    bool wholeNumbers;      // a number with anything after its digits reads as 0
};

// Stores a value's text into the member, as the file's reading says.
void ApplySettingValue(const TSettingField& field, const std::string& value, size_t capacity,
                       const TSettingsReading& reading);
// The member as it is written.
std::string SettingValueText(const TSettingField& field);

// Every member from its row's default.
template <class TOwner> void ApplySettingDefaults(std::span<const TSettingRow<TOwner>> rows, TOwner& owner)
{
    for (const TSettingRow<TOwner>& row : rows)
        ApplySettingValue(row.member(owner), row.defaultValue, row.capacity, {false, false, false});
}

// Applies each line to the rows whose key it names (keys ignore case; a later line wins);
// lines without a value are skipped.
template <class TOwner>
void ApplySettingLines(std::span<const TSettingRow<TOwner>> rows, const TSettingsReading& reading,
                       const std::vector<std::string>& lines, TOwner& owner)
{
    std::string key, value;
    for (const std::string& line : lines) {
        const bool split =
            reading.skipEmptyFields ? SplitKeyValueSkippingEmpty(line, key, value) : SplitKeyValue(line, key, value);
        if (!split)
            continue;
        if (reading.trimValues && (value = Trim(value)).empty())
            continue;
        for (const TSettingRow<TOwner>& row : rows)
            if (SameText(key, row.key))
                ApplySettingValue(row.member(owner), value, row.capacity, reading);
    }
}

// Each row from the first line of its key, as files read whole at a time do; a key that
// is absent reads as an empty value (a flag off, a number 0, a text empty).
template <class TOwner>
void ReadSettingRows(std::span<const TSettingRow<TOwner>> rows, const std::vector<std::string>& lines, TOwner& owner)
{
    for (const TSettingRow<TOwner>& row : rows) {
        std::string value;
        FindKeyValue(lines, row.key, value, false);
        ApplySettingValue(row.member(owner), value, row.capacity, {false, false, false});
    }
}

bool SettingWritten(const TSettingField& field, TSettingWrite write);

// The file's lines, in row order.
template <class TOwner>
std::vector<std::string> SettingLines(std::span<const TSettingRow<TOwner>> rows, const TOwner& owner)
{
    TOwner values = owner;   // the rows hand out writable members
    std::vector<std::string> lines;
    for (const TSettingRow<TOwner>& row : rows) {
        const TSettingField field = row.member(values);
        if (SettingWritten(field, row.write))
            lines.push_back(std::string(row.key) + "=" + SettingValueText(field));
    }
    return lines;
}
