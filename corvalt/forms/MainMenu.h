// The main menu as the operator sees it, one row per item: where it sits, its caption and
// shortcut, the setting its check mark carries, whether it waits for radio 1, and what it does.
#pragma once
#include <span>

#include "RestartSettings.h"

class TfmCorvaltMain;

struct TMainMenuRow {
    const char* Menu;       // a new menu starts where this is set
    const char* MenuName;   // that menu's object name
    const char* Item;       // the item's object name; nullptr: a separator
    const char* Caption;
    const char* Shortcut;
    bool Checkable;
    bool TRestartSettings::*Setting;   // its check mark, or nullptr
    bool NeedsRadio;                   // offered once radio 1 is connected, and left offered
    // What choosing it does; nullptr: nothing (Check SWR is listed, and idle).
    void (*Handler)(TfmCorvaltMain& window, const TMainMenuRow& row);
};

// Every row, in menu order.
std::span<const TMainMenuRow> MainMenuRows();
