// The message editor's rows: each "MSG=" line of a template as a label and the text keyed.
#pragma once
#include <string>
#include <vector>

struct TMessageRow {
    std::string Label;
    std::string Text;
};

// One row per "MSG=" line with a label, and its text (empty when there is none); the line is
// cut at every "=" and "," (empty pieces skipped), so a text never carries either into the driver.
std::vector<TMessageRow> MessageRowsFromLines(const std::vector<std::string>& lines);
// "MSG=" lines in row order; with a delay, the "AUTOCQ_DELAY=" line after them.
std::vector<std::string> MessageTemplateLines(const std::vector<TMessageRow>& rows, const std::string& autoCqDelay);
// The operator's text as one template field: commas and "=" would cut the message short
// when the template is read back, so they become blanks.
std::string MessageFieldText(const std::string& text);
