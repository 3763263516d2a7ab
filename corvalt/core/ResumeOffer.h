// What the resume dialog offers at start: one line per choice of the last run, with its
// caption, whether it can be resumed at all and whether it is ticked.
#pragma once
#include <array>
#include <string>

class TCorvaltApp;

enum TResumeItem { riRadioPort, riMsgButtons, riKeyboard, riAutoCq, riTitleBars, riSioLog, riUserLog, riCount };

struct TResumeLine {
    std::string Caption;
    bool Enabled = true;
    bool Checked = false;
};

struct TResumeOffer {
    std::array<TResumeLine, riCount> Lines;
    std::string LocalFile;   // the user log file shown under its line
};

// Built from the settings and serial ports as loaded at start.
TResumeOffer BuildResumeOffer(const TCorvaltApp& app);
