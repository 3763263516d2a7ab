/*
 * Maps a VFO frequency onto a slider over the band segment from lowkHz to highkHz and back, with
 * 1000 / stepHz slider steps per kHz. VfoSliderFrequency is the inverse of the position
 * VfoSliderFor gives.
 */
#include "VfoSlider.h"

#include <algorithm>

namespace tarnwick {

TVfoSlider VfoSliderFor(int32_t lowkHz, int32_t highkHz, int stepHz, int32_t frequencyHz)
{
    const int64_t span = int64_t(highkHz) - lowkHz;
    if (span <= 0 || stepHz <= 0)
        return {false, 0, 0};
    const int64_t maximum = span * (1000 / stepHz);
    // The frequency is cut to whole kHz first. With 10 Hz steps on 14,000 to 14,350 kHz,
    // 14,060,123 Hz gives position 6000 of 35000, which maps back to 14,060,000 Hz.
    const int64_t frequencykHz = frequencyHz / 1000;
    // Integer arithmetic: floor(max x (f - L) / (H - L)), kept on the slider.
    int64_t position = maximum * (frequencykHz - lowkHz) / span;
    position = std::clamp<int64_t>(position, 0, maximum);
    return {true, int(maximum), int(position)};
}

int32_t VfoSliderFrequency(int32_t lowkHz, int position, int stepHz)
{
    return int32_t(int64_t(lowkHz) * 1000 + int64_t(position) * stepHz);
}

}   // namespace tarnwick
