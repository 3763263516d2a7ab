// Files the contacts other programs logged through the logging step of F7, each contact
// once: WSJT-X sends two messages for one contact, and a program may send one again.
#pragma once
#include <deque>
#include <set>
#include <string>

#include <velmora/DateTime.h>

#include "ContactFiling.h"
#include "OtherProgramContact.h"

class TCorvaltApp;
class TSerialIoLog;

enum class TOtherFiling {
    Filed,
    SerialIoLogLost,   // filed; the serial I/O log's port failed and is stopped
    NotOnDisk,         // the default log could not be written
    Duplicate,         // filed before
    NoCall,            // the station fails the call-sign check that F7 asks for too
};

class TOtherProgramLog {
public:
    static constexpr size_t RememberedContacts = 256;

    TOtherFiling File(const TOtherContact& contact, TCorvaltApp& app, TSerialIoLog& sioLog, platform::TDateTime utcNow);

private:
    std::deque<std::string> order;
    std::set<std::string> filed;
};

// What the operator reads in the status area: "Logged K1ABC FT8 from WSJT-X".
std::string FiledStatusText(const TOtherContact& contact);
