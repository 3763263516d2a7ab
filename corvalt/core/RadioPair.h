// The left (1) and right (2) radio positions. Every operation takes a radio selector;
// selector 3 reaches both radios, left first, where the operation allows it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Radio.h"

class TRadioPair {
public:
    static constexpr int Left = 1, Right = 2, Both = 3;

    // Replaces the radio at the position with a new one and connects it.
    bool ConnectRadio(int selector, const std::string& model, const std::string& libraryPath,
                      const std::string& radioData, uintptr_t radioEvent, const std::string& portName, bool titleBars,
                      const std::string& radioFolder = "");
    // The radio stays in its position, unbound; paging moves to the other radio if it is connected.
    void DisconnectRadio(int selector);
    bool SetPagingRadio(int selector);
    bool IsConnected(int selector) const;
    // The radio at position 1 or 2, or nullptr.
    TRadio* Radio(int selector) const;
    // Calls fn on the selected radio; with Both (only where allowBoth) on each present radio.
    template <typename TFn> void ForRadios(int selector, bool allowBoth, TFn fn) const
    {
        for (int position : {Left, Right})
            if (TRadio* radio = Radio(position); radio && (selector == position || (allowBoth && selector == Both)))
                fn(*radio);
    }

    // Texts for the log line; "Idle ..." for an absent radio's frequency.
    std::string FrequencyText(int selector, size_t capacity) const;
    std::string PowerText(int selector) const;
    std::string ModeText(int selector) const;
    int32_t Frequency(int selector) const;
    int32_t TuningStep(int selector) const;
    int32_t ModeIndex(int selector) const;
    int32_t GetMsgId(int selector) const;
    // The code of that radio; otherwise the left radio's, or the right one's when the left is absent.
    std::string ControlLineCode(int selector) const;

    std::unique_ptr<TRadio> LeftRadio, RightRadio;
    uint8_t PagingRadio = 0;
};
