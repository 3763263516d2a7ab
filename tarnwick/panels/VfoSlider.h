// The compact panels' slider over a VFO: it spans the part of the band the current mode
// may use (the station's band limits), in steps of 10 Hz, 100 Hz or 1 kHz.
#pragma once
#include <cstdint>

namespace tarnwick {

struct TVfoSlider {
    bool usable;   // false when the band limits give no span: the slider is left as it was
    int maximum;   // the slider runs 0 to maximum
    int position;
};

// lowkHz and highkHz: the band segment's edges for the VFO's frequency and mode.
TVfoSlider VfoSliderFor(int32_t lowkHz, int32_t highkHz, int stepHz, int32_t frequencyHz);
int32_t VfoSliderFrequency(int32_t lowkHz, int position, int stepHz);

}   // namespace tarnwick
