#include "DriverPanels.h"

#include <cassert>

#include <velmora/UiThread.h>

#include "TfmMoreK3.h"

namespace tarnwick {

namespace {

void CheckUiThread()
{
    assert(platform::IsUiThread());
}

} // namespace

TDriverPanels::TDriverPanels(QObject* parent) : QObject(parent) {}

TDriverPanels::~TDriverPanels()
{
    if (DriverWindows() == this)
        InstallDriverWindows(nullptr);
    for (auto& [radio, panel] : largeK3Panels)
        if (panel)
            panel->Release();
}

TfmMoreK3* TDriverPanels::LargeK3Panel(IPanelActions& radio) const
{
    auto found = largeK3Panels.find(&radio);
    return found == largeK3Panels.end() ? nullptr : found->second.data();
}

void TDriverPanels::OpenLargePanel(IPanelActions& radio, bool titleBars)
{
    CheckUiThread();
    if (radio.Snapshot().model != ModelK3)
        return;
    if (TfmMoreK3* previous = LargeK3Panel(radio))
        previous->Release();
    auto* panel = new TfmMoreK3(radio, titleBars);
    largeK3Panels[&radio] = panel;
    panel->show();
}

void TDriverPanels::CloseLargePanel(IPanelActions& radio)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->close();
}

void TDriverPanels::OpenSmallPanel(IPanelActions&)
{
    CheckUiThread();
}

void TDriverPanels::CloseSmallPanel(IPanelActions&)
{
    CheckUiThread();
}

void TDriverPanels::RefreshLargePanel(IPanelActions& radio, const TPanelSnapshot& snapshot)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->Refresh(snapshot);
}

void TDriverPanels::RefreshSmallPanel(IPanelActions&, const TPanelSnapshot&)
{
    CheckUiThread();
}

void TDriverPanels::ReleaseRadio(IPanelActions& radio)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->Release();
    largeK3Panels.erase(&radio);
}

bool TDriverPanels::EditSettings(IPanelActions&, TDriverSettings&, TRadioLists&)
{
    CheckUiThread();
    return false;
}

void TDriverPanels::ShowAbout(IPanelActions&, const TAboutInfo&)
{
    CheckUiThread();
}

TSwrReadoutClose TDriverPanels::ShowSwrReadout(IPanelActions&, const std::string&)
{
    CheckUiThread();
    return TSwrReadoutClose::Normal;
}

void TDriverPanels::ShowSwrStrip(IPanelActions& radio, const std::string& caption, bool enable)
{
    CheckUiThread();
    if (TfmMoreK3* panel = LargeK3Panel(radio))
        panel->ShowSwrStrip(QString::fromLatin1(caption.c_str()), enable);
}

void TDriverPanels::EnableSmallPanelSwrButton(IPanelActions&)
{
    CheckUiThread();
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

} // namespace tarnwick
