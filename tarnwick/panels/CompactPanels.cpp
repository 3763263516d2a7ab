/*
 * Keeps at most one compact panel per radio, in a map keyed by the radio's address: a small K3
 * panel or a K2 panel, each opened only when the radio's snapshot shows the matching model.
 * Opening a panel stores it over any earlier entry for that radio. Close only closes the window
 * and keeps the entry; Refresh reaches only visible panels; ReleaseRadio hides the panel and
 * removes its entry, which destroys it.
 */
#include "CompactPanels.h"

#include "ShowBeside.h"
#include "TfmMoreK2.h"
#include "TfmSmallMoreK3.h"

namespace tarnwick {

TCompactPanels::TCompactPanels(const TPanelHost& host) : host(host) { }
TCompactPanels::~TCompactPanels() = default;

TSliderPanel* TCompactPanels::PanelOf(const IPanelActions& radio) const
{
    auto found = panels.find(&radio);
    return found == panels.end() ? nullptr : found->second.get();
}

void TCompactPanels::OpenSmallPanel(IPanelActions& radio, bool titleBars)
{
    if (radio.Snapshot().model != ModelK3)
        return;
    // The panel reads its own settings file and finds its place as it is shown.
    auto panel = std::make_unique<TfmSmallMoreK3>(radio, host, titleBars);
    ShowBesideTheActiveWindow(*panel, true);
    // Assigning into the map destroys any panel this radio had before.
    panels[&radio] = std::move(panel);
}

void TCompactPanels::OpenK2Panel(IPanelActions& radio)
{
    if (radio.Snapshot().model != ModelK2)
        return;
    // Settings are reloaded before the panel is built, so the saved bounds read below are current.
    radio.ReloadSettings();
    auto panel = std::make_unique<TfmMoreK2>(radio, host);
    const TPanelBounds bounds = radio.Snapshot().largePanelBounds;
    // A top of zero or less counts as no saved place, and the panel is shown at the default place
    // beside the active window.
    if (bounds.top > 0)
        panel->setGeometry(bounds.left, bounds.top, panel->width(), panel->height());
    ShowBesideTheActiveWindow(*panel, bounds.top > 0);
    panels[&radio] = std::move(panel);
}

void TCompactPanels::Close(IPanelActions& radio)
{
    if (TSliderPanel* panel = PanelOf(radio))
        panel->close();
}

void TCompactPanels::Refresh(IPanelActions& radio, const TPanelSnapshot& shown)
{
    if (TSliderPanel* panel = PanelOf(radio); panel && panel->isVisible())
        panel->Refresh(shown);
}

void TCompactPanels::EnableSmallPanelSwrButton(IPanelActions& radio)
{
    // The dynamic_cast gives null for a K2 panel or for no panel, so only a small K3 panel is
    // touched.
    if (auto* small = dynamic_cast<TfmSmallMoreK3*>(PanelOf(radio)))
        small->EnableSwrButton();
}

void TCompactPanels::ReleaseRadio(IPanelActions& radio)
{
    if (TSliderPanel* panel = PanelOf(radio)) {
        // Going with its radio: nothing is saved or flagged on a radio being destroyed.
        panel->hide();
        panels.erase(&radio);
    }
}

}   // namespace tarnwick
