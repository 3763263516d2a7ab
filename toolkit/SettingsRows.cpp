/*
 * Converts between a settings row's member and its text through two visitors over TSettingField:
 * TApplyValue stores a read value into whichever member alternative the row points at, and
 * TValueText produces the text that is written back. SettingWritten decides whether a row's line
 * goes into the file at all.
 */
#include "SettingsRows.h"

#include <velmora/Files.h>

namespace {

struct TApplyValue {
    const std::string& value;
    size_t capacity;
    const TSettingsReading& reading;

    void operator()(bool* flag) const { *flag = YesValue(value); }
    // Trimmed again after the cut, so the next start reads back exactly what is kept.
    void operator()(std::string* text) const
    {
        *text = value.substr(0, capacity);
        // The cut comes first, so blanks it exposes are dropped too: "AB CD" with capacity 3 keeps
        // "AB".
        if (reading.trimValues)
            *text = Trim(*text);
    }
    void operator()(int32_t* number) const
    {
        // Without wholeNumbers, DecimalValue alone decides the number; with it, a value
        // ParseDecimal rejects becomes 0.
        if (!reading.wholeNumbers)
            *number = DecimalValue(value);
        else if (!ParseDecimal(value, *number))
            *number = 0;
    }
    // No file name is no file, not the folder.
    void operator()(const TSettingPath& file) const
    {
        *file.path = value.empty() ? std::string() : (*file.folder + value).substr(0, capacity);
    }
    void operator()(const TSettingBuffer& buffer) const
    {
        // The capacity argument is not used here; the last byte of the buffer is kept for the zero
        // that CopyText stores at [size - 1].
        CopyText(buffer.text, value.c_str(), static_cast<int>(buffer.size) - 1);
    }
    void operator()(const TSettingChoice& choice) const
    {
        *choice.index = choice.otherwise;
        // There is no break, so if two words match, the later position wins; no match leaves the
        // otherwise index.
        for (size_t i = 0; i < choice.words.size(); ++i)
            if (SameText(value, choice.words[i]))
                *choice.index = static_cast<uint8_t>(i);
    }
};

struct TValueText {
    std::string operator()(bool* flag) const { return YesNo(*flag); }
    std::string operator()(std::string* text) const { return *text; }
    std::string operator()(int32_t* number) const { return std::to_string(*number); }
    std::string operator()(const TSettingChoice& choice) const { return choice.words[*choice.index]; }
    std::string operator()(const TSettingPath& file) const { return *file.path; }
    std::string operator()(const TSettingBuffer& buffer) const { return buffer.text; }
};

}   // namespace

void ApplySettingValue(const TSettingField& field, const std::string& value, size_t capacity,
                       const TSettingsReading& reading)
{
    std::visit(TApplyValue{value, capacity, reading}, field);
}

std::string SettingValueText(const TSettingField& field)
{
    return std::visit(TValueText{}, field);
}

bool SettingWritten(const TSettingField& field, TSettingWrite write)
{
    if (write == TSettingWrite::Always)
        return true;
    // Only a std::string* alternative is checked against the file system; under WhenFileExists,
    // every other alternative gives false.
    const std::string* path = std::get_if<std::string*>(&field) ? *std::get_if<std::string*>(&field) : nullptr;
    return path && !path->empty() && platform::FileExists(*path);
}
