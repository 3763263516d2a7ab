// Adding new operators to the names history: which calls are known, what the editor's
// status column says about a typed call, and which rows an Apply stores.
#pragma once
#include <string>
#include <vector>

inline constexpr char NewCallStatus[] = "NEW CALL";
inline constexpr char DupeCallStatus[] = "DUPE CALL";

struct TNameEntry {
    std::string Call;
    std::string Name;
    std::string Status;
};

// The calls at the start of the file's lines that pass the call-sign check, upper case,
// sorted, each once; empty when the file is missing.
std::vector<std::string> ReadKnownCalls(const std::string& path);
// "DUPE CALL" or "NEW CALL" for a call that passes the check; empty for one that fails.
std::string CallStatus(const std::string& call, const std::vector<std::string>& knownCalls);
// The lines an Apply appends, in row order: a new call with a name of two characters or
// more, each call once. Commas in a name become blanks, so the line keeps its two fields.
std::vector<std::string> NewNameLines(const std::vector<TNameEntry>& entries);
// Appends the lines and puts them on the disk; false when the file cannot be written.
bool AppendNameLines(const std::string& path, const std::vector<std::string>& lines);
