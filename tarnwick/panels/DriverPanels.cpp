#include "DriverPanels.h"

#include <cassert>

#include <velmora/UiThread.h>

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
}

void TDriverPanels::OpenLargePanel(IPanelActions&, bool)
{
    CheckUiThread();
}

void TDriverPanels::CloseLargePanel(IPanelActions&)
{
    CheckUiThread();
}

void TDriverPanels::OpenSmallPanel(IPanelActions&)
{
    CheckUiThread();
}

void TDriverPanels::CloseSmallPanel(IPanelActions&)
{
    CheckUiThread();
}

void TDriverPanels::RefreshLargePanel(IPanelActions&, const TPanelSnapshot&)
{
    CheckUiThread();
}

void TDriverPanels::RefreshSmallPanel(IPanelActions&, const TPanelSnapshot&)
{
    CheckUiThread();
}

void TDriverPanels::ReleaseRadio(IPanelActions&)
{
    CheckUiThread();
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

void TDriverPanels::ShowSwrStrip(IPanelActions&, const std::string&, bool)
{
    CheckUiThread();
}

void TDriverPanels::EnableSmallPanelSwrButton(IPanelActions&)
{
    CheckUiThread();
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
