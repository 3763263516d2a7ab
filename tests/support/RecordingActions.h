// A radio for window tests that shows a snapshot the test sets and only notes, in order,
// what the window does to it: a panel tested against this needs no engine and no port.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "PanelActions.h"

namespace tarnwick::test {

// Each action is recorded in calls as its name followed by its detail, so SetLevel with level 2
// and value 40 becomes "SetLevel 2 40". Queries answer from the public fields, or with empty or
// zero values.
class TRecordingActions : public IPanelActions {
public:
    // What the window paints from; a test changes it between refreshes.
    TPanelSnapshot Shown;
    // QuickMemories returns a copy of this on each call.
    std::vector<TQuickMemory> Memories;
    // BandLimitLow and BandLimitHigh return these whatever frequency and band they are given.
    int32_t BandLow = 0, BandHigh = 0;

    const std::vector<std::string>& Calls() const { return calls; }
    // Matches whole entries only, so a test must include the detail: "SetVfoA 7025000" matches,
    // while "SetVfoA" alone does not.
    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
    // Empties the record only; Shown, Memories and the band limits are kept.
    void Clear() { calls.clear(); }

    TPanelSnapshot Snapshot() const override { return Shown; }
    // No message texts, no tab stops, and a page target of 0 in both directions.
    std::string MessageText(int) const override { return {}; }
    std::vector<TTabStop> TabStopList() const override { return {}; }
    int32_t PageTarget(bool) const override { return 0; }
    int32_t BandLimitLow(int32_t, int) const override { return BandLow; }
    int32_t BandLimitHigh(int32_t, int) const override { return BandHigh; }
    std::vector<TQuickMemory> QuickMemories() const override { return Memories; }

    // hold picks SWH, otherwise SWT, and the code follows with no space between.
    void SendSwitch(bool hold, std::string_view code) override { Note(hold ? "SWH" : "SWT", code); }
    void SendK2Switch(std::string_view code) override { Note("SW", code); }
    void SendPanelCommand(std::string_view text) override { Note("Command ", text); }
    // The mirror is cast to int and written as a number.
    void ToggleMirror(TPanelMirror mirror) override { Note("ToggleMirror ", static_cast<int>(mirror)); }
    void SetLevel(TPanelLevel level, int value) override
    {
        Note("SetLevel ", std::to_string(static_cast<int>(level)) + " " + std::to_string(value));
    }
    void EditingLevel(TPanelLevel level, bool editing) override
    {
        // true records "EditingLevel n", false records "EditedLevel n".
        Note(editing ? "EditingLevel " : "EditedLevel ", static_cast<int>(level));
    }
    void SetVfoADirect(int32_t hz) override { Note("SetVfoADirect ", hz); }
    void SetRitOffsetHz(int32_t hz) override { Note("SetRitOffsetHz ", hz); }
    void ClearRit() override { Note("ClearRit"); }
    void SetKnobStep(int hz) override { Note("SetKnobStep ", hz); }
    // A bool goes through the int64_t overload, so this records "SetPaging 1" or "SetPaging 0".
    void SetPaging(bool paging) override { Note("SetPaging ", paging); }
    void SetMenuMode(bool on) override { Note("SetMenuMode ", on); }
    void SetMenuDisplay(bool on) override { Note("SetMenuDisplay ", on); }
    void ClearDisplayText() override { Note("ClearDisplayText"); }
    void SetMenu(std::string_view menuId) override { Note("SetMenu ", menuId); }
    void StartStoredMessage(int slot) override { Note("StartStoredMessage ", slot); }
    void StopAllMessages() override { Note("StopAllMessages"); }
    void StopAllCw() override { Note("StopAllCw"); }
    void SignalLogRequest() override { Note("SignalLogRequest"); }
    // The char is wrapped in a string; passed as it stands, it would reach the int64_t overload
    // and be written as its character code.
    void SendKeyboardChar(char c) override { Note("SendKeyboardChar ", std::string(1, c)); }
    void ClearKeyboard() override { Note("ClearKeyboard"); }
    void StartSwrCheck() override { Note("StartSwrCheck"); }
    // Ticks are not recorded, so repeated ticks add nothing to calls.
    void TickSwrCheck() override { }
    void ReloadSettings() override { Note("ReloadSettings"); }
    void EditSettings() override { Note("EditSettings"); }
    // Only the fact of the call is kept, not the list.
    void ApplyTabOrder(const std::vector<std::string>&) override { Note("ApplyTabOrder"); }
    void RequestSmallPanel() override { Note("RequestSmallPanel"); }
    void RequestLargePanel() override { Note("RequestLargePanel"); }
    void LargePanelClosed(const TPanelBounds& r) override { Note("LargePanelClosed ", Rectangle(r)); }
    // Notes the call and always reports success.
    bool SetVfoA(int32_t hz) override
    {
        Note("SetVfoA ", hz);
        return true;
    }
    bool SetVfoB(int32_t hz) override
    {
        Note("SetVfoB ", hz);
        return true;
    }
    void SetRit(bool on) override { Note("SetRit ", on); }
    void SetXit(bool on) override { Note("SetXit ", on); }
    void SetKeyerSpeedLimited(int wpm) override { Note("SetKeyerSpeedLimited ", wpm); }
    void SetBandwidth(int value) override { Note("SetBandwidth ", value); }
    void CycleAgc() override { Note("CycleAgc"); }
    void StartSwrTuneTimedByPanel() override { Note("StartSwrTuneTimedByPanel"); }
    void StopSwrTune() override { Note("StopSwrTune"); }
    void SetClockShown(bool clockShown) override { Note("SetClockShown ", clockShown); }
    void LoadSmallSettings() override { Note("LoadSmallSettings"); }
    void SmallPanelClosed(const TPanelBounds& r) override { Note("SmallPanelClosed ", Rectangle(r)); }
    void RecallQuickMemory(const std::string& id) override { Note("RecallQuickMemory ", id); }

private:
    // Bounds written as "left,top,right,bottom", e.g. "10,20,300,400".
    static std::string Rectangle(const TPanelBounds& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    }
    // The detail is appended directly, which is why every name that carries one ends in a space.
    void Note(const char* call, std::string_view detail = {}) { calls.push_back(call + std::string(detail)); }
    // Takes int32_t, int, bool and enum values cast to int, writing each in decimal.
    void Note(const char* call, int64_t value) { Note(call, std::to_string(value)); }

    // Kept in the order of the calls; no lock guards it.
    std::vector<std::string> calls;
};

}   // namespace tarnwick::test
