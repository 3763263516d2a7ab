#include "DriverPanels.h"

#include <cassert>

#include <velmora/UiThread.h>

#include "DriverLibrary.h"

namespace tarnwick {

namespace {

void CheckUiThread()
{
    assert(platform::IsUiThread());
}

// The compact panels and the pad work on the radio object itself.
TElecraftRadio& RadioOf(IPanelActions& radio)
{
    return static_cast<TElecraftRadio&>(radio);
}

bool IsK2(const IPanelActions& radio)
{
    return radio.Snapshot().model == ModelK2;
}

} // namespace

TDriverPanels::TDriverPanels(QObject* parent) : QObject(parent) {}

TDriverPanels::~TDriverPanels()
{
    if (DriverWindows() == this)
        InstallDriverWindows(nullptr);
}

void TDriverPanels::OpenLargePanel(IPanelActions& radio, bool)
{
    CheckUiThread();
    if (IsK2(radio))
        compactPanels.OpenK2Panel(RadioOf(radio));
}

void TDriverPanels::CloseLargePanel(IPanelActions& radio)
{
    CheckUiThread();
    if (IsK2(radio))
        compactPanels.Close(RadioOf(radio));
}

void TDriverPanels::OpenSmallPanel(IPanelActions& radio)
{
    CheckUiThread();
    compactPanels.OpenSmallPanel(RadioOf(radio));
}

void TDriverPanels::CloseSmallPanel(IPanelActions& radio)
{
    CheckUiThread();
    compactPanels.Close(RadioOf(radio));
}

void TDriverPanels::RefreshLargePanel(IPanelActions&, const TPanelSnapshot&)
{
    CheckUiThread();
}

void TDriverPanels::RefreshSmallPanel(IPanelActions& radio, const TPanelSnapshot&)
{
    CheckUiThread();
    compactPanels.Refresh(RadioOf(radio));
}

void TDriverPanels::ReleaseRadio(IPanelActions& radio)
{
    CheckUiThread();
    compactPanels.ReleaseRadio(RadioOf(radio));
    dialogs.ReleaseRadio(radio);
}

bool TDriverPanels::EditSettings(IPanelActions&, TDriverSettings& values, TRadioLists& lists)
{
    CheckUiThread();
    return dialogs.EditSettings(values, lists);
}

void TDriverPanels::ShowAbout(IPanelActions&, const TAboutInfo& info)
{
    CheckUiThread();
    dialogs.ShowAbout(info, TDriverLibrary::Instance().SettingsDirectory());
}

TSwrReadoutClose TDriverPanels::ShowSwrReadout(IPanelActions& radio, const std::string& text)
{
    CheckUiThread();
    return dialogs.ShowSwrReadout(radio, text);
}

void TDriverPanels::ShowSwrStrip(IPanelActions&, const std::string&, bool)
{
    CheckUiThread();
}

void TDriverPanels::EnableSmallPanelSwrButton(IPanelActions& radio)
{
    CheckUiThread();
    compactPanels.EnableSmallPanelSwrButton(RadioOf(radio));
}

void TDriverPanels::ApplyTabStops(IPanelActions&)
{
    CheckUiThread();
}

void TDriverPanels::FocusVfoAKnob(IPanelActions&)
{
    CheckUiThread();
}

} // namespace tarnwick
