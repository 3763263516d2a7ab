/*
 * Splits text at each separator character into pieces and copies text into fixed-size record
 * fields, cut to their capacity.
 */
#include "ListFields.h"

std::vector<std::string> SplitFields(const std::string& text, const char* separators)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find_first_of(separators, start);
        // Every pass pushes one piece, so empty text yields one empty piece and a trailing
        // separator yields a trailing empty piece.
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}
