// WSJT-X itself (Debian's wsjtx) as a test starts it: a home of its own with its settings file,
// a configuration name of its own (which also keeps its shared memory and its decoder, jt9,
// apart from any other WSJT-X on the machine), and everything it started ended with it.
#pragma once
#include <string>

#include "ProgramProcess.h"
#include "TempFolder.h"

class TWsjtxProgram {
public:
    // `path`: the program; `settings`: lines of its [Configuration] section beyond the
    // operator's callsign (N0CALL) and grid (FN31).
    TWsjtxProgram(const std::string& path, const std::string& settings);
    ~TWsjtxProgram();
    TWsjtxProgram(const TWsjtxProgram&) = delete;
    TWsjtxProgram& operator=(const TWsjtxProgram&) = delete;

    bool Start() { return process.Start(); }
    // Captions: the main window's starts with the configuration's name and the version.
    std::string MainWindow() const;
    std::string LogQsoDialog() const;
    // What it logged itself, its ADIF log file.
    std::string Adif() const;

private:
    TTempFolder home;
    std::string name;
    TProgramProcess process;
};
