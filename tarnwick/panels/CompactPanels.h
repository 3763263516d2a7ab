// The small K3 panels and the K2 panels of both radio slots: opened and refreshed by the
// display tick, closed by the operator or by the engine, released with their radio.
#pragma once
#include <map>
#include <memory>

#include "PanelActions.h"
#include "PanelHost.h"

namespace tarnwick {

class TSliderPanel;

class TCompactPanels {
public:
    explicit TCompactPanels(const TPanelHost& host);
    ~TCompactPanels();

    void OpenSmallPanel(IPanelActions& radio, bool titleBars);
    void OpenK2Panel(IPanelActions& radio);
    // The radio's one compact panel: its small K3 panel or its K2 panel.
    void Close(IPanelActions& radio);
    void Refresh(IPanelActions& radio, const TPanelSnapshot& shown);
    // After a host-started timed tune that the small panel's SWR button waited for.
    void EnableSmallPanelSwrButton(IPanelActions& radio);
    void ReleaseRadio(IPanelActions& radio);
    TSliderPanel* PanelOf(const IPanelActions& radio) const;

private:
    const TPanelHost host;
    std::map<const IPanelActions*, std::unique_ptr<TSliderPanel>> panels;
};

}   // namespace tarnwick
