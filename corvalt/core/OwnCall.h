// The shipped message template signs as N0CALL, a call that is nobody's: the operator's own
// call takes its place at the first start.
#pragma once
#include <string>
#include <vector>

inline constexpr const char* PlaceholderCall = "N0CALL";

// True when a message line still signs with the placeholder call.
bool TemplateSignsAsPlaceholder(const std::vector<std::string>& lines);
// The lines with the placeholder call, wherever it stands as a word of a message line,
// replaced by the operator's call.
std::vector<std::string> TemplateWithOwnCall(std::vector<std::string> lines, const std::string& call);
// The call as typed, without blanks and in capitals, when it passes the log line's call-sign
// check; empty otherwise.
std::string OwnCallFromText(const std::string& text);
