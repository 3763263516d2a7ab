// A pseudo-terminal standing in for the radio's serial cable, and a private ports folder
// that names it COMn for the port under test.
#pragma once
#include <chrono>
#include <string>

class TPseudoTerminal {
public:
    TPseudoTerminal();
    ~TPseudoTerminal();
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    // The device path the port opens.
    const std::string& DevicePath() const { return devicePath; }
    // The radio's end: what it sends reaches the port, what the port sends is read here.
    int RadioEnd() const { return radio; }
    void Send(const std::string& bytes);
    // Reads until count bytes arrived or the deadline passed.
    std::string Receive(size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // The cable is pulled: the port's device goes away.
    void Hangup();

private:
    int radio = -1;
    std::string devicePath;
};

class TPortsFolder {
public:
    // Creates a fresh folder and points VELMORA_PORTS at it for this process.
    TPortsFolder();
    ~TPortsFolder();
    TPortsFolder(const TPortsFolder&) = delete;
    TPortsFolder& operator=(const TPortsFolder&) = delete;

    void Link(const std::string& portName, const std::string& devicePath);
    void Unlink(const std::string& portName);
    void AddFile(const std::string& name);
    const std::string& Path() const { return path; }

private:
    std::string path;
};
