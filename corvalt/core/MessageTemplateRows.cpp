/*
 * Turns a message template's lines into editor rows and back. MessageRowsFromLines splits each
 * "MSG=" line into a label and a text. MessageTemplateLines writes the rows back through
 * MessageFieldText, which blanks the separators so that a saved line reads back into the same two
 * fields.
 */
#include "MessageTemplateRows.h"

#include <algorithm>

std::vector<TMessageRow> MessageRowsFromLines(const std::vector<std::string>& lines)
{
    std::vector<TMessageRow> rows;
    for (const std::string& line : lines) {
        if (!line.starts_with("MSG="))
            continue;
        std::vector<std::string> fields;
        std::string field;
        // The appended "," flushes the last field through the same branch as every other
        // separator: "MSG=CQ,CQ TEST" gives the fields "MSG", "CQ" and "CQ TEST".
        for (const char c : line + ",") {
            if (c == '=' || c == ',') {
                if (!field.empty())
                    fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        // A message left empty keeps its row, so that it can be filled again and the rows
        // after it stay on their keys.
        if (fields.size() >= 2)
            rows.push_back({fields[1], fields.size() >= 3 ? fields[2] : ""});
    }
    return rows;
}

std::vector<std::string> MessageTemplateLines(const std::vector<TMessageRow>& rows, const std::string& autoCqDelay)
{
    std::vector<std::string> lines;
    for (const TMessageRow& row : rows)
        lines.push_back("MSG=" + MessageFieldText(row.Label) + "," + MessageFieldText(row.Text));
    if (!autoCqDelay.empty())
        lines.push_back("AUTOCQ_DELAY=" + autoCqDelay);
    return lines;
}

std::string MessageFieldText(const std::string& text)
{
    std::string field = text;
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == ',' || c == '=' || c == '\n' || c == '\r'; }, ' ');
    return field;
}
