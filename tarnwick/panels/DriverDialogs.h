// The driver's dialogs for each radio: the configuration dialog, about the radio, the SWR
// readout of a host-started check and the quick-memory pad. The windows' router calls
// these on the user-interface thread.
#pragma once
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "DriverWindows.h"
#include "PanelHost.h"

class QWidget;

namespace tarnwick {

class TfmSWR;

class TDriverDialogs {
public:
    explicit TDriverDialogs(const TPanelHost& host);
    ~TDriverDialogs();

    // Fills the dialog from values and the radio's lists; on Apply returns the operator's choices.
    std::optional<TConfigDialogResult> EditSettings(const TDriverSettings& values, const TRadioLists& lists);
    void ShowAbout(const TAboutInfo& info);
    TSwrReadoutClose ShowSwrReadout(const IPanelActions& radio, const std::string& text);
    // The pad over the radio's quick memories, centred on the top of the panel it was asked
    // from; the memory picked is recalled off this thread, as the radio needs half a second
    // between its VFO commands.
    void ShowNumPad(IPanelActions& radio, const QWidget& panel);
    // The radio is going: its readout window goes, and a recall on it finishes first.
    void ReleaseRadio(const IPanelActions& radio);

private:
    void WaitForRecall();

    const TPanelHost host;

    std::map<const IPanelActions*, std::unique_ptr<TfmSWR>> readouts;
    std::mutex recallLock;
    std::future<void> recall;
};

}   // namespace tarnwick
