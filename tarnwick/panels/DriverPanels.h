// The driver's windows behind the engine's one window interface: each call is routed to
// the window of that radio. Lives on the application's thread and goes with the
// application; every call is checked to come on that thread.
#pragma once
#include <map>

#include <QObject>
#include <QPointer>

#include "CompactPanels.h"
#include "DriverDialogs.h"
#include "DriverWindows.h"
#include "PanelHost.h"

namespace tarnwick {

class TfmMoreK3;

class TDriverPanels : public QObject, public IDriverWindows {
    Q_OBJECT
public:
    explicit TDriverPanels(QObject* parent, const TPanelHost& host = {});
    ~TDriverPanels() override;

    void OpenLargePanel(IPanelActions& radio, bool titleBars) override;
    void CloseLargePanel(IPanelActions& radio) override;
    void OpenSmallPanel(IPanelActions& radio, bool titleBars) override;
    void CloseSmallPanel(IPanelActions& radio) override;
    void RefreshLargePanel(IPanelActions& radio, const TPanelSnapshot& snapshot) override;
    void RefreshSmallPanel(IPanelActions& radio, const TPanelSnapshot& snapshot) override;
    void ReleaseRadio(IPanelActions& radio) override;

    std::optional<TConfigDialogResult> EditSettings(IPanelActions& radio, const TDriverSettings& values,
                                                    const TRadioLists& lists) override;
    void ShowAbout(IPanelActions& radio, const TAboutInfo& info) override;
    TSwrReadoutClose ShowSwrReadout(IPanelActions& radio, const std::string& text) override;
    void ShowSwrStrip(IPanelActions& radio, const std::string& caption, bool enable) override;
    void EnableSmallPanelSwrButton(IPanelActions& radio) override;
    void ApplyTabStops(IPanelActions& radio) override;
    void FocusVfoAKnob(IPanelActions& radio) override;

    // The small K3 panels and K2 panels, and the driver's dialogs.
    TCompactPanels compactPanels;
    TDriverDialogs dialogs;

    // The radio's K3 front panel while it is open.
    TfmMoreK3* LargeK3Panel(IPanelActions& radio) const;

private:
    std::map<IPanelActions*, QPointer<TfmMoreK3>> largeK3Panels;
};

}   // namespace tarnwick
