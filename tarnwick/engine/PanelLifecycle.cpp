/*
 * The shown state and the request bits are atomics: requests are OR-ed in from any thread and
 * cleared one bit at a time by fetch_and when taken.
 */
#include "PanelLifecycle.h"

namespace tarnwick {

bool TPanelLifecycle::LargeShown() const
{
    // One load, so both comparisons see the same value.
    const TPanelShown now = shown;
    return now == TPanelShown::Large || now == TPanelShown::K2;
}

void TPanelLifecycle::RequestLarge()
{
    if (!LargeShown())
        requests |= LargeRequest;
}

void TPanelLifecycle::RequestSmall()
{
    if (!k2 && !SmallShown())
        requests |= SmallRequest;
}

void TPanelLifecycle::RequestReopenLarge()
{
    requests |= ReopenRequest;
}

void TPanelLifecycle::LargeOpened()
{
    shown = k2 ? TPanelShown::K2 : TPanelShown::Large;
}

void TPanelLifecycle::SmallOpened()
{
    if (!k2)
        shown = TPanelShown::Small;
}

void TPanelLifecycle::LargeClosed()
{
    Closed(k2 ? TPanelShown::K2 : TPanelShown::Large);
}

void TPanelLifecycle::SmallClosed()
{
    Closed(TPanelShown::Small);
}

void TPanelLifecycle::Closed(TPanelShown panel)
{
    TPanelShown expected = panel;
    // If Small was replaced by Large before the small window's close arrives, Large stays shown.
    shown.compare_exchange_strong(expected, TPanelShown::None);
}

}   // namespace tarnwick
