// Where the knobs, their edit boxes, the LEDs and the small buttons sit on the K3 front
// panel picture (797 x 295), for the artwork and the window alike.
#pragma once
#include <string_view>

namespace tarnwick {

struct TPanelRect {
    int x, y, width, height;
};

struct TPanelKnob {
    std::string_view caption;
    int centreX, centreY, radius;
    bool captionBelow;
};

inline constexpr TPanelRect K3DisplayArea{192, 32, 361, 97};

inline constexpr TPanelKnob K3Knobs[] = {
    {"AF  SUB", 46, 238, 30, false},   {"RF  SUB", 130, 238, 30, false}, {"SPD  MIC", 228, 208, 18, false},
    {"PWR", 306, 208, 18, false},      {"VFO A", 410, 232, 44, true},    {"VFO B", 486, 214, 18, false},
    {"RIT / XIT", 752, 254, 22, true},
};

// Knob edit boxes, the level boxes in the order of TPanelLevel, then the RIT box.
inline constexpr TPanelRect K3KnobBoxes[] = {
    {14, 168, 30, 18},  {48, 168, 30, 18},  {98, 168, 30, 18},  {132, 168, 30, 18},
    {196, 150, 30, 18}, {288, 150, 36, 18}, {230, 150, 30, 18}, {668, 252, 50, 18},
};

inline constexpr TPanelRect K3FreqAKnobBox{334, 152, 160, 30};
inline constexpr TPanelRect K3FreqStepBox{186, 236, 140, 42};
inline constexpr TPanelRect K3PercentAfGain{20, 272, 52, 16};
inline constexpr TPanelRect K3PercentRfGain{104, 272, 52, 16};

// LEDs: transmit, split, and the RIT/XIT offset's sign.
inline constexpr TPanelRect K3TxLed{182, 58, 7, 7};
inline constexpr TPanelRect K3DeltaFreqLed{558, 58, 7, 7};
inline constexpr TPanelRect K3RitMinusLed{707, 214, 11, 11};
inline constexpr TPanelRect K3RitZeroLed{731, 214, 11, 11};
inline constexpr TPanelRect K3RitPlusLed{755, 214, 11, 11};
inline constexpr TPanelRect K3MetersButton{560, 108, 17, 17};

// Small buttons on the picture.
inline constexpr TPanelRect K3InfoButton{192, 132, 44, 16};
inline constexpr TPanelRect K3ConfigButton{240, 132, 50, 16};
inline constexpr TPanelRect K3SwrButton{294, 132, 66, 16};
inline constexpr TPanelRect K3SmallButton{364, 132, 50, 16};
inline constexpr TPanelRect K3CloseButton{778, 0, 19, 13};
inline constexpr TPanelRect K3TestWarning{192, 14, 361, 16};

inline constexpr int K3PanelWidth = 797;
inline constexpr int K3PanelHeight = 295;
inline constexpr int MessageColumnWidth = 101;
inline constexpr int MessageColumnHeight = 297;
inline constexpr int KeyboardBarHeight = 56;

}   // namespace tarnwick
