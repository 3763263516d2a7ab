// What a program sharing the radio over a network port may do: Hamlib's rigctld protocol,
// flrig's XML-RPC and cwdaemon hold this, never the radio itself. Every call may come from
// any thread; the state is a whole copy taken under one lock.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "CommandTable.h"
#include "ReplyTable.h"
#include "RadioState.h"

namespace tarnwick {

// Milliseconds of a clock that never jumps: the link-health figure, tune times and the
// time base of LastReplyMs.
int64_t SteadyClockMs();

// How a wait for the radio's answer ended.
enum class TReplyWait {
    Settled,    // the radio's answer to the question shows what was asked
    Answered,   // the radio answered but shows something else: it ignored or limited the setting
    Silent,     // nothing came back in time
};

class IRigControl {
public:
    // The longest text SendCwText keys whole.
    static constexpr int CwTextCapacity = 100;
    virtual ~IRigControl() = default;

    virtual int Model() const = 0;   // ModelK2 or ModelK3
    virtual bool LinkOpen() const = 0;
    virtual TRadioState State() const = 0;
    // Steady-clock milliseconds of the last complete reply.
    virtual int64_t LastReplyMs() const = 0;
    // Asks the radio for a value and blocks until a reply of the kind that answers it, read
    // after the question went out, leaves the state `settled`, or `timeoutMs` passes.
    virtual TReplyWait Ask(TQuery query, int timeoutMs, const std::function<bool(const TRadioState&)>& settled) = 0;

    // False, with nothing sent, for a frequency the radio cannot take.
    virtual bool SetVfoA(int32_t frequencyHz) = 0;
    virtual bool SetVfoB(int32_t frequencyHz) = 0;
    // A mode index of the mode table, and DATA's sub-mode.
    virtual void SetMode(int modeIndex) = 0;
    virtual void SetDataMode(TDataMode dataMode) = 0;
    // The filter width in tens of hertz.
    virtual void SetBandwidth(int value) = 0;
    // "TX;" keys the transmitter, "RX;" returns it to receive.
    virtual void SetTransmit(bool on) = 0;
    virtual void SetSplit(bool on) = 0;
    virtual void SetRit(bool on) = 0;
    virtual void SetXit(bool on) = 0;
    // The K3 has one offset for RIT and XIT.
    virtual void SetRitOffset(bool minus, int value) = 0;
    virtual void SetKeyerSpeed(int wordsPerMinute) = 0;
    virtual void SetPower(int watts) = 0;
    virtual void SetAfGain(int value) = 0;
    virtual void SetRfGain(int value) = 0;
    virtual void SetMicGain(int value) = 0;

    // Text for the radio's keyer, queued behind what is already waiting and keyed gap-free.
    virtual void SendCwText(const std::string& text) = 0;
    // Stops the radio's keyer at once and drops what is still waiting.
    virtual void StopCw() = 0;
    // Text is still waiting in the driver or in the radio's keyer buffer.
    virtual bool CwBusy() const = 0;
    // A raw CAT command, for the passthrough an operator allows.
    virtual void SendCommand(std::string_view text) = 0;
};

}   // namespace tarnwick
