#include "ReleasedRadio.h"

namespace tarnwick {

namespace {

// The class holds no state, so every panel that has let go of its radio can share one instance.
class TReleasedRadio final : public IPanelActions {
public:
    // A default-constructed snapshot carries no radio values, so a refresh made from it sees an
    // empty radio.
    TPanelSnapshot Snapshot() const override { return {}; }
    std::string MessageText(int) const override { return {}; }
    std::vector<TTabStop> TabStopList() const override { return {}; }
    void SendSwitch(bool, std::string_view) override { }
    void SendPanelCommand(std::string_view) override { }
    void ToggleMirror(TPanelMirror) override { }
    void SetLevel(TPanelLevel, int) override { }
    void EditingLevel(TPanelLevel, bool) override { }
    void SetVfoADirect(int32_t) override { }
    void SetRitOffsetHz(int32_t) override { }
    void ClearRit() override { }
    // The band limits here and below are zero whatever the frequency.
    int32_t PageTarget(bool) const override { return 0; }
    void SetKnobStep(int) override { }
    void SetPaging(bool) override { }
    void SetMenuMode(bool) override { }
    void SetMenuDisplay(bool) override { }
    void ClearDisplayText() override { }
    void SetMenu(std::string_view) override { }
    void StartStoredMessage(int) override { }
    void StopAllMessages() override { }
    void SignalLogRequest() override { }
    void SendKeyboardChar(char) override { }
    void ClearKeyboard() override { }
    void StopAllCw() override { }
    void StartSwrCheck() override { }
    void TickSwrCheck() override { }
    void ReloadSettings() override { }
    void EditSettings() override { }
    void ApplyTabOrder(const std::vector<std::string>&) override { }
    void RequestSmallPanel() override { }
    void RequestLargePanel() override { }
    void LargePanelClosed(const TPanelBounds&) override { }
    // These return false, so in TSliderPanel::Commit a typed frequency is neither held as pending
    // nor rewritten in the box.
    bool SetVfoA(int32_t) override { return false; }
    bool SetVfoB(int32_t) override { return false; }
    void SetRit(bool) override { }
    void SetXit(bool) override { }
    void SetKeyerSpeedLimited(int) override { }
    void SetBandwidth(int) override { }
    void CycleAgc() override { }
    void SendK2Switch(std::string_view) override { }
    int32_t BandLimitLow(int32_t, int) const override { return 0; }
    int32_t BandLimitHigh(int32_t, int) const override { return 0; }
    void StartSwrTuneTimedByPanel() override { }
    void StopSwrTune() override { }
    void SetClockShown(bool) override { }
    void LoadSmallSettings() override { }
    void SmallPanelClosed(const TPanelBounds&) override { }
    std::vector<TQuickMemory> QuickMemories() const override { return {}; }
    void RecallQuickMemory(const std::string&) override { }
};

}   // namespace

IPanelActions& ReleasedRadio()
{
    // A function-local static is built on the first call, with initialisation that C++ makes
    // thread-safe. It lives until the program exits, so the returned reference outlives any window
    // holding it.
    static TReleasedRadio radio;
    return radio;
}

}   // namespace tarnwick
