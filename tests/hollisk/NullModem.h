// A null-modem cable made of two pseudo-terminals joined by socat, linked into a ports
// folder as COM1 (the receiver's end) and COM2 (the sender's end).
#pragma once
#include <sys/types.h>

#include <string>

class TNullModem {
public:
    // Creates portsFolder and sets VELMORA_PORTS to it so the programs find the two ends by name.
    explicit TNullModem(const std::string& portsFolder);
    ~TNullModem();
    TNullModem(const TNullModem&) = delete;
    TNullModem& operator=(const TNullModem&) = delete;

    bool Ready() const { return senderFd >= 0; }
    // Writes into the sender's end at once.
    bool Write(const std::string& bytes);
    // Writes paced as a line at the given baud rate would carry them (10 bits a byte).
    bool WritePaced(const std::string& bytes, int baud);
    // Waits up to ms for one byte from the receiver's end; -1 when none came.
    int ReadByte(int ms);

private:
    pid_t socat = -1;
    int senderFd = -1;
};
