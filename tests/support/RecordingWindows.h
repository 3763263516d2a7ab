// Driver windows that only note what the engine asked of them, in order, with the texts
// the SWR windows were given, so driver tests see every window call without a screen.
#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "DriverWindows.h"

namespace tarnwick::test {

class TRecordingWindows : public IDriverWindows {
public:
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls;
    }
    size_t Count(const std::string& call)
    {
        size_t n = 0;
        for (const std::string& c : Calls())
            n += c == call;
        return n;
    }

    // What the settings dialog does when the engine opens it.
    bool MaintainModeOnEdit = true;
    // How the operator closes the SWR readout.
    TSwrReadoutClose SwrReadoutClose = TSwrReadoutClose::Normal;

    void OpenLargePanel(IPanelActions&, bool) override { Note("OpenLargePanel"); }
    void CloseLargePanel(IPanelActions&) override { Note("CloseLargePanel"); }
    void OpenSmallPanel(IPanelActions&, bool) override { Note("OpenSmallPanel"); }
    void CloseSmallPanel(IPanelActions&) override { Note("CloseSmallPanel"); }
    void RefreshLargePanel(IPanelActions&, const TPanelSnapshot&) override { }
    void RefreshSmallPanel(IPanelActions&, const TPanelSnapshot&) override { }
    void ReleaseRadio(IPanelActions&) override { Note("ReleaseRadio"); }
    // The dialog accepted as it was shown, but for maintain-mode.
    std::optional<TConfigDialogResult> EditSettings(IPanelActions&, const TDriverSettings& values,
                                                    const TRadioLists& lists) override
    {
        Note("EditSettings");
        TConfigDialogResult result;
        result.maintainMode = MaintainModeOnEdit;
        result.cwTuneAlwaysOn = values.cwTuneAlwaysOn;
        result.prefPowerEnabled = values.prefPowerEnabled;
        for (const TTabStop& stop : lists.TabStops())
            if (stop.order >= 0)
                result.tickedTabCaptions.push_back(stop.caption);
        return result;
    }
    void ShowAbout(IPanelActions&, const TAboutInfo& info) override { Note("ShowAbout " + info.model); }
    TSwrReadoutClose ShowSwrReadout(IPanelActions&, const std::string& text) override
    {
        Note("ShowSwrReadout " + text);
        return SwrReadoutClose;
    }
    void ShowSwrStrip(IPanelActions&, const std::string& caption, bool enable) override
    {
        Note("ShowSwrStrip " + caption + (enable ? " enabled" : " disabled"));
    }
    void EnableSmallPanelSwrButton(IPanelActions&) override { Note("EnableSmallPanelSwrButton"); }
    void ApplyTabStops(IPanelActions&) override { Note("ApplyTabStops"); }
    void FocusVfoAKnob(IPanelActions&) override { Note("FocusVfoAKnob"); }

private:
    void Note(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(lock);
        calls.push_back(call);
    }
    std::mutex lock;
    std::vector<std::string> calls;
};

}   // namespace tarnwick::test
