/*
 * Parses ADIF text in one pass. Each '<' starts a tag, a field's value is the next length bytes
 * after its '>', and fields gather in a map until <EOH> makes them the header or <EOR> a record.
 * Text outside tags is passed over, and a repeated name keeps its last value.
 */
#include "AdifRead.h"

#include <TextHelpers.h>

namespace {

// More digits than this is no field length an ADIF record can carry.
constexpr size_t MaxLengthDigits = 6;

bool ReadLength(const std::string& digits, size_t& length)
{
    if (digits.empty() || digits.size() > MaxLengthDigits)
        return false;
    length = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

}   // namespace

bool ReadAdifText(const std::string& text, TAdifText& adif)
{
    TAdifFields fields;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos)
            return false;
        const std::string tag = UpperCase(text.substr(at + 1, close - at - 1));
        at = close + 1;
        if (tag == "EOH") {
            adif.Header = std::move(fields);
            fields.clear();
            continue;
        }
        if (tag == "EOR") {
            adif.Records.push_back(std::move(fields));
            fields.clear();
            continue;
        }
        const size_t colon = tag.find(':');
        const size_t typeColon = colon == std::string::npos ? colon : tag.find(':', colon + 1);
        size_t length = 0;
        // In "<CALL:5:S>N0CALL" the length is the "5" between the colons. The read stops on a tag
        // with no colon or an empty name, on a length that is not one to six digits, or on a
        // length that runs past the end.
        if (colon == 0 || colon == std::string::npos ||
            !ReadLength(tag.substr(colon + 1, typeColon - colon - 1), length) || length > text.size() - at)
            return false;
        fields[tag.substr(0, colon)] = text.substr(at, length);
        at += length;
    }
    return true;
}
