// A null-modem cable made of two pseudo-terminals joined by socat, linked into a ports
// folder under two port names, and the programs pointed at that folder (VELMORA_PORTS).
#pragma once
#include <sys/types.h>

#include <string>

class TNullModem {
public:
    TNullModem(const std::string& portsFolder, const std::string& nearEnd = "COM1", const std::string& farEnd = "COM2");
    ~TNullModem();
    TNullModem(const TNullModem&) = delete;
    TNullModem& operator=(const TNullModem&) = delete;

    // Both ends are in the ports folder.
    bool Ready() const { return ready; }

    // The test talks on the far end, opened at its first write or read: a cable between two
    // programs leaves both ends to them.
    // Writes at once.
    bool Write(const std::string& bytes);
    // Writes paced as a line at the given baud rate would carry them (10 bits a byte).
    bool WritePaced(const std::string& bytes, int baud);
    // Waits up to ms for one byte; -1 when none came.
    int ReadByte(int ms);

private:
    int FarEnd();

    std::string farPath;
    pid_t socat = -1;
    bool ready = false;
    int farFd = -1;
};
