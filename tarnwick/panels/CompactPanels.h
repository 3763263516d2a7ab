// The small K3 panels and the K2 panels of both radio slots: opened and refreshed by the
// display tick, closed by the operator or by the engine, released with their radio.
#pragma once
#include <map>
#include <memory>

#include "ElecraftRadio.h"

namespace tarnwick {

class TSliderPanel;

class TCompactPanels {
public:
    TCompactPanels();
    ~TCompactPanels();

    void OpenSmallPanel(TElecraftRadio& radio);
    void OpenK2Panel(TElecraftRadio& radio);
    // The radio's one compact panel: its small K3 panel or its K2 panel.
    void Close(TElecraftRadio& radio);
    void Refresh(TElecraftRadio& radio);
    // After a host-started timed tune that the small panel's SWR button waited for.
    void EnableSmallPanelSwrButton(TElecraftRadio& radio);
    void ReleaseRadio(TElecraftRadio& radio);
    TSliderPanel* PanelOf(const TElecraftRadio& radio) const;

private:
    std::map<const TElecraftRadio*, std::unique_ptr<TSliderPanel>> panels;
};

} // namespace tarnwick
