/*
 * Routes each window call of the engine to the window of one radio. K3 front panels are kept here
 * in a map keyed by the radio's address, while K2 panels and small panels go to compactPanels and
 * dialogs go to dialogs. Every method first asserts that it runs on the user-interface thread.
 * OpenLargePanel wires the new panel's configuration and memory-pad requests back to the radio and
 * the dialogs, and ReleaseRadio clears the radio from the map, the compact panels and the dialogs.
 */
#include "DriverPanels.h"

#include <cassert>

#include "ShowBeside.h"

#include <velmora/UiThread.h>

#include "TfmMoreK3.h"

namespace tarnwick {

namespace {

void CheckUiThread()
{
    assert(platform::IsUiThread());
}

bool IsK2(const IPanelActions& radio)
{
    return radio.Snapshot().model == ModelK2;
}

}   // namespace

TDriverPanels::TDriverPanels(QObject* parent, const TPanelHost& host)
    : QObject(parent), compactPanels(host), dialogs(host)
{
}

TDriverPanels::~TDriverPanels()
{
    // Clears the installed window interface only when it is this object, so another one installed
    // later stays in place.
    if (DriverWindows() == this)
        InstallDriverWindows(nullptr);
    // Panels still open when this object goes are released here; a null QPointer entry means that
    // panel was already destroyed.
    for (auto& [radio, panel] : largeK3Panels)
        if (panel)
            panel->Release();
}

TfmMoreK3* TDriverPanels::LargeK3Panel(IPanelActions& radio) const
{
    auto found = largeK3Panels.find(&radio);
    // QPointer reads null once the panel object is destroyed, so a destroyed panel counts as not
    // open even while its map entry remains.
    return found == largeK3Panels.end() ? nullptr : found->second.data();
}

// A K3 gets its front panel; a K2 its own panel in the same place.
void TDriverPanels::OpenLargePanel(IPanelActions& radio, bool titleBars)
{
    CheckUiThread();
    if (IsK2(radio)) {
        compactPanels.OpenK2Panel(radio);
        return;
    }
    if (radio.Snapshot().model != ModelK3)
        return;
    // A repeated open releases the old panel before its entry is replaced, so one radio keeps at
    // most one tracked front panel.
    if (TfmMoreK3* previous = LargeK3Panel(radio))
        previous->Release();
    auto* panel = new TfmMoreK3(radio, titleBars);
    // Both callbacks hold the radio by reference, so the radio has to stay alive while the panel
    // can still fire them.
    panel->configRequested = [&radio] { radio.EditSettings(); };
    panel->memoryPadRequested = [this, &radio, panel] { dialogs.ShowNumPad(radio, *panel); };
    largeK3Panels[&radio] = panel;
    ShowBesideTheActiveWindow(*panel, radio.Snapshot().largePanelBounds.top > 0);
}

void TDriverPanels::CloseLargePanel(IPanelActions& radio)
{
    CheckUiThread();
    // A K2's large panel lives in compactPanels, so closing it goes through the same Close as a
    // small panel.
    if (IsK2(radio))
        compactPanels.Close(radio);
    else if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->close();
}

void TDriverPanels::OpenSmallPanel(IPanelActions& radio, bool titleBars)
{
    CheckUiThread();
    compactPanels.OpenSmallPanel(radio, titleBars);
}

void TDriverPanels::CloseSmallPanel(IPanelActions& radio)
{
    CheckUiThread();
    compactPanels.Close(radio);
}

void TDriverPanels::RefreshLargePanel(IPanelActions& radio, const TPanelSnapshot& snapshot)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->Refresh(snapshot);
}

void TDriverPanels::RefreshSmallPanel(IPanelActions& radio, const TPanelSnapshot& snapshot)
{
    CheckUiThread();
    compactPanels.Refresh(radio, snapshot);
}

void TDriverPanels::ReleaseRadio(IPanelActions& radio)
{
    CheckUiThread();
    // Release has to come before the erase, because the lookup goes through the map entry.
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->Release();
    largeK3Panels.erase(&radio);
    compactPanels.ReleaseRadio(radio);
    dialogs.ReleaseRadio(radio);
}

std::optional<TConfigDialogResult> TDriverPanels::EditSettings(IPanelActions&, const TDriverSettings& values,
                                                               const TRadioLists& lists)
{
    CheckUiThread();
    return dialogs.EditSettings(values, lists);
}

void TDriverPanels::ShowAbout(IPanelActions&, const TAboutInfo& info)
{
    CheckUiThread();
    dialogs.ShowAbout(info);
}

TSwrReadoutClose TDriverPanels::ShowSwrReadout(IPanelActions& radio, const std::string& text)
{
    CheckUiThread();
    return dialogs.ShowSwrReadout(radio, text);
}

void TDriverPanels::ShowSwrStrip(IPanelActions& radio, const std::string& caption, bool enable)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->ShowSwrStrip(QString::fromLatin1(caption.c_str()), enable);
}

void TDriverPanels::EnableSmallPanelSwrButton(IPanelActions& radio)
{
    CheckUiThread();
    compactPanels.EnableSmallPanelSwrButton(radio);
}

void TDriverPanels::ApplyTabStops(IPanelActions& radio)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->ApplyTabStops(radio.TabStopList());
}

void TDriverPanels::FocusVfoAKnob(IPanelActions& radio)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->FocusVfoAKnob();
}

}   // namespace tarnwick
