// Everything the engine asks of a window goes through this one interface; the panels
// install their implementation when the driver runs inside a Qt application. Without one,
// the engine keeps the operator's requests (a panel asked for stays asked for) and shows
// nothing; no other behaviour waits for a window.
//
// Thread rule: every call is made on the user-interface thread. Engine code on that thread
// takes the windows from WindowsOnUiThread (checked in debug builds); a host thread goes
// through WithWindows, which hands the call over and waits. A window reads the radio
// through snapshots and acts on it through IPanelActions.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ConfigDialogResult.h"
#include "DriverSettings.h"
#include "PanelActions.h"
#include "PanelSnapshot.h"

namespace tarnwick {

// What the about window shows for a radio.
struct TAboutInfo {
    std::string model;         // "K3", "K2" or "Unrecognized"
    std::string libraryFile;   // "Tarnwick.dll"
    std::string libraryDate;   // "dd-mmm-yyyy hh:nn:ss"
    std::string baud, dataBits, stopBits, parity;
    std::string webSite;
    std::string manualFile;
    std::string picturePath;   // the radio's picture, read by the window
    std::string folder;        // where the manual is looked for
};

enum class TSwrReadoutClose { Normal, AskAtuTune };

class IDriverWindows {
public:
    virtual ~IDriverWindows() = default;

    // The large panel (a K3's front panel or the K2 panel). Once it is open the engine
    // refreshes it after every processed reply until the window reports itself closed
    // (IPanelActions::LargePanelClosed) or the engine closes it.
    virtual void OpenLargePanel(IPanelActions& radio, bool titleBars) = 0;
    virtual void CloseLargePanel(IPanelActions& radio) = 0;
    virtual void OpenSmallPanel(IPanelActions& radio, bool titleBars) = 0;
    virtual void CloseSmallPanel(IPanelActions& radio) = 0;
    virtual void RefreshLargePanel(IPanelActions& radio, const TPanelSnapshot& snapshot) = 0;
    // Once a second while the small K3 panel or the K2 panel is open.
    virtual void RefreshSmallPanel(IPanelActions& radio, const TPanelSnapshot& snapshot) = 0;
    // The radio is about to be destroyed: close its windows, drop every reference.
    virtual void ReleaseRadio(IPanelActions& radio) = 0;

    // Modal; fills the dialog from values and the radio's lists and returns the operator's
    // choices when the dialog was accepted, for the engine to apply.
    virtual std::optional<TConfigDialogResult> EditSettings(IPanelActions& radio, const TDriverSettings& values,
                                                            const TRadioLists& lists) = 0;
    virtual void ShowAbout(IPanelActions& radio, const TAboutInfo& info) = 0;
    // Modal SWR window of a timed tune with no panel open.
    virtual TSwrReadoutClose ShowSwrReadout(IPanelActions& radio, const std::string& text) = 0;
    // The large panel's SWR strip: its caption, and whether it is enabled again.
    virtual void ShowSwrStrip(IPanelActions& radio, const std::string& caption, bool enable) = 0;
    virtual void EnableSmallPanelSwrButton(IPanelActions& radio) = 0;
    // The tab stop list changed: the large panel applies it.
    virtual void ApplyTabStops(IPanelActions& radio) = 0;
    virtual void FocusVfoAKnob(IPanelActions& radio) = 0;
};

// nullptr removes the windows again.
void InstallDriverWindows(IDriverWindows* windows);
IDriverWindows* DriverWindows();

// The installed windows for engine code already on the user-interface thread.
IDriverWindows* WindowsOnUiThread();

// Runs the action on the user-interface thread and waits, when windows are installed.
void WithWindows(const std::function<void(IDriverWindows&)>& action);

}   // namespace tarnwick
