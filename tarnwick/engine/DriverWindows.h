// Everything the engine asks of a window goes through this one interface; the panels
// install their implementation when they are built into the driver. Without one, the
// engine keeps the operator's requests (a panel asked for stays asked for) and shows
// nothing; no other behaviour waits for a window.
//
// Every call comes on the user-interface thread.
#pragma once
#include <functional>
#include <string>

#include "DriverSettings.h"

namespace tarnwick {

class TElecraftRadio;

// What the about window shows for a radio.
struct TAboutInfo {
    std::string model;          // "K3", "K2" or "Unrecognized"
    std::string libraryFile;    // "Tarnwick.dll"
    std::string libraryDate;    // "dd-mmm-yyyy hh:nn:ss"
    std::string baud, dataBits, stopBits, parity;
    std::string webSite;
    std::string manualFile;
    std::string picturePath;    // the radio's picture, read by the window
};

enum class TSwrReadoutClose { Normal, AskAtuTune };

class IDriverWindows {
public:
    virtual ~IDriverWindows() = default;

    // The large panel (a K3's front panel or the K2 panel): create, bind, show. The window
    // sets largePanelBound while its controls are bound and clears it when it closes (on
    // this thread, so no reply is being processed meanwhile), with SetLargePanelShowing(false).
    virtual void OpenLargePanel(TElecraftRadio& radio) = 0;
    virtual void CloseLargePanel(TElecraftRadio& radio) = 0;
    virtual void OpenSmallPanel(TElecraftRadio& radio) = 0;
    virtual void CloseSmallPanel(TElecraftRadio& radio) = 0;
    // After every processed reply while the large K3 panel is bound.
    virtual void RefreshLargePanel(TElecraftRadio& radio) = 0;
    // Once a second while the small K3 panel or the K2 panel is open.
    virtual void RefreshSmallPanel(TElecraftRadio& radio) = 0;
    // The radio is about to be destroyed: unbind and close its windows, drop every reference.
    virtual void ReleaseRadio(TElecraftRadio& radio) = 0;

    // Modal; fills the dialog from values and the radio's lists, stores the operator's
    // choices back into both and returns true when the dialog was accepted.
    virtual bool EditSettings(TElecraftRadio& radio, TDriverSettings& values) = 0;
    virtual void ShowAbout(TElecraftRadio& radio, const TAboutInfo& info) = 0;
    // Modal SWR window of a timed tune with no panel open.
    virtual TSwrReadoutClose ShowSwrReadout(TElecraftRadio& radio, const std::string& text) = 0;
    // The large panel's SWR strip: its caption, and whether it is enabled again.
    virtual void ShowSwrStrip(TElecraftRadio& radio, const std::string& caption, bool enable) = 0;
    virtual void EnableSmallPanelSwrButton(TElecraftRadio& radio) = 0;
    // The large panel's top-menu box.
    virtual void ShowTopMenuText(TElecraftRadio& radio, const std::string& text) = 0;
    virtual void ShowKeySpeed(TElecraftRadio& radio, int wordsPerMinute) = 0;
    virtual void ApplyTabStops(TElecraftRadio& radio) = 0;
    virtual void FocusVfoAKnob(TElecraftRadio& radio) = 0;
};

// nullptr removes the windows again.
void InstallDriverWindows(IDriverWindows* windows);
IDriverWindows* DriverWindows();

} // namespace tarnwick

namespace tarnwick {

// Runs the action on the user-interface thread and waits, when windows are installed.
void WithWindows(const std::function<void(IDriverWindows&)>& action);

} // namespace tarnwick
