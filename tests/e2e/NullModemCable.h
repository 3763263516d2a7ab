// The serial I/O log cable of the simulated station: two pseudo-terminals joined by socat,
// linked into the ports folder under two port names.
#pragma once
#include <sys/types.h>

#include <string>

class TNullModemCable {
public:
    TNullModemCable(const std::string& portsFolder, const std::string& nearEnd, const std::string& farEnd);
    ~TNullModemCable();
    TNullModemCable(const TNullModemCable&) = delete;
    TNullModemCable& operator=(const TNullModemCable&) = delete;

    // Both ends are in the ports folder.
    bool Ready() const { return ready; }

private:
    pid_t socat = -1;
    bool ready = false;
};
