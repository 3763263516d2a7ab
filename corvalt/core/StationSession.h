// What connecting, disconnecting and turning off radio 1 hand to the window and get back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RestartSettings.h"

// The driver's events the window listens to: radio replies, F7 from the driver's keys,
// a message over and a message started.
struct TRadioEvents {
    uintptr_t Radio = 0, LogRequest = 0, MsgOver = 0, MsgStart = 0;
};

// What the window shows after a connect, a resumed connect, a disconnect or a turn-off.
struct TSessionResult {
    // The radio answers: its menu items and the message keys are offered.
    bool Connected = false;
    // The connection panel's text, and why a connect failed (empty otherwise).
    std::string Status;
    std::string Failure;
    // Settings now applied to the driver's windows: their menu check marks follow them.
    std::vector<bool TRestartSettings::*> Applied;
};
