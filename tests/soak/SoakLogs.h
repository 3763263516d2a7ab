// Reading back what the station wrote: the logs' records and the radio's command log, the
// latter from where it was last read so that a long run does not reread it all.
#pragma once
#include <string>
#include <vector>

std::vector<std::string> FileLines(const std::string& path);
std::string FileText(const std::string& path);
// The CALL fields of an ADIF log, in order.
std::vector<std::string> AdifCalls(const std::string& text);

// A log against the one it should copy, as sequences (a diff, not record by record): the
// records both hold in the same order, those only the copy lacks and those only it has.
struct TLogComparison {
    size_t same = 0, missing = 0, extra = 0;
    bool Equal() const { return missing == 0 && extra == 0; }
};
TLogComparison CompareLogs(const std::vector<std::string>& expected, const std::vector<std::string>& got);

// CW as the radio saw it: characters asked for with KY, characters its keyer started, and
// characters it threw away (emptied by RX; or @, or no room in its buffer).
struct TKeyingCount {
    long asked = 0, keyed = 0, dropped = 0;
    // Times the buffer was emptied; each may cut the character on the air, counted both as
    // keyed and as dropped.
    long stops = 0;
};

class TSimLogTail {
public:
    explicit TSimLogTail(std::string path) : path(std::move(path)) { }
    // The lines added since the last call; a half-written last line waits for the next.
    std::vector<std::string> NewLines();
    void Count(const std::vector<std::string>& lines);
    const TKeyingCount& Keying() const { return keying; }

private:
    std::string path;
    long long offset = 0;
    TKeyingCount keying;
};

// "<seconds> <kind> <text>" of the simulator's command log.
bool SimLogLine(const std::string& line, std::string& kind, std::string& text);
