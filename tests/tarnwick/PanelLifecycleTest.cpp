// Which panel a radio has open and what was asked for: the steps the entry points, the
// windows and the display manager take, one case a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelLifecycle.h"

using namespace tarnwick;

namespace {

// One value per TPanelLifecycle call: Ask steps make requests, Take steps serve them, Opened and
// Closed report windows.
enum class TStep {
    AskLarge,
    AskSmall,
    AskReopen,
    TakeLarge,
    TakeSmall,
    LargeOpened,
    SmallOpened,
    LargeClosed,
    SmallClosed
};

// Each step maps to exactly one call. The results of the Take calls are dropped here;
// ARequestIsTakenOnlyOnce checks them.
void Take(TPanelLifecycle& panels, TStep step)
{
    switch (step) {
    case TStep::AskLarge: panels.RequestLarge(); break;
    case TStep::AskSmall: panels.RequestSmall(); break;
    case TStep::AskReopen: panels.RequestReopenLarge(); break;
    case TStep::TakeLarge: panels.TakeLargeRequest(); break;
    case TStep::TakeSmall: panels.TakeSmallRequest(); break;
    case TStep::LargeOpened: panels.LargeOpened(); break;
    case TStep::SmallOpened: panels.SmallOpened(); break;
    case TStep::LargeClosed: panels.LargeClosed(); break;
    case TStep::SmallClosed: panels.SmallClosed(); break;
    }
}

// k2 goes to the constructor; shown, largeAsked and smallAsked are the state and the requests
// still waiting once every step has run.
struct TCase {
    std::string what;
    bool k2;
    std::vector<TStep> steps;
    TPanelShown shown;
    bool largeAsked, smallAsked;
};

using S = TStep;
using P = TPanelShown;

// Traced examples: AskLarge, AskSmall, TakeLarge leaves only the small request waiting.
// LargeOpened, SmallOpened, LargeClosed leaves Small shown, because the large window's close comes
// after it was replaced. On a K2, AskSmall is not kept and SmallOpened shows nothing.
const TCase Cases[] = {
    {"nothing asked", false, {}, P::None, false, false},
    {"asked while none is open", false, {S::AskLarge}, P::None, true, false},
    {"small asked while none is open", false, {S::AskSmall}, P::None, false, true},
    {"a request served once", false, {S::AskLarge, S::TakeLarge}, P::None, false, false},
    {"opened", false, {S::AskLarge, S::TakeLarge, S::LargeOpened}, P::Large, false, false},
    {"the open panel asked again", false, {S::LargeOpened, S::AskLarge}, P::Large, false, false},
    {"small asked while large is open", false, {S::LargeOpened, S::AskSmall}, P::Large, false, true},
    {"small opened in the large one's place", false, {S::LargeOpened, S::SmallOpened}, P::Small, false, false},
    {"large opened in the small one's place", false, {S::SmallOpened, S::LargeOpened}, P::Large, false, false},
    {"the replaced window's late close",
     false,
     {S::LargeOpened, S::SmallOpened, S::LargeClosed},
     P::Small,
     false,
     false},
    {"closed", false, {S::LargeOpened, S::LargeClosed}, P::None, false, false},
    {"small closed", false, {S::SmallOpened, S::SmallClosed}, P::None, false, false},
    {"the open small panel asked again", false, {S::SmallOpened, S::AskSmall}, P::Small, false, false},
    {"a K2 opens its own panel", true, {S::AskLarge, S::TakeLarge, S::LargeOpened}, P::K2, false, false},
    {"a K2 has no small panel", true, {S::AskSmall, S::SmallOpened}, P::None, false, false},
    {"the K2 panel asked again", true, {S::LargeOpened, S::AskLarge}, P::K2, false, false},
    {"the K2 panel closed", true, {S::LargeOpened, S::LargeClosed}, P::None, false, false},
    {"a request outlives another's service", false, {S::AskLarge, S::AskSmall, S::TakeLarge}, P::None, false, true},
};

TEST(PanelLifecycle, StepsLeaveOneStateAndTheRequestsStillWaiting)
{
    for (const TCase& c : Cases) {
        // A new object for each case, so no request or panel carries over from the case before.
        TPanelLifecycle panels(c.k2);
        for (TStep step : c.steps)
            Take(panels, step);
        EXPECT_EQ(panels.Shown(), c.shown) << c.what;
        // LargeShown covers both the large panel and the K2 panel, so it is derived from shown
        // rather than stored in the case.
        EXPECT_EQ(panels.LargeShown(), c.shown == P::Large || c.shown == P::K2) << c.what;
        EXPECT_EQ(panels.SmallShown(), c.shown == P::Small) << c.what;
        EXPECT_EQ(panels.LargeRequested(), c.largeAsked) << c.what;
        EXPECT_EQ(panels.SmallRequested(), c.smallAsked) << c.what;
    }
}

// A reopen request is not served by TakeLargeRequest; it waits for TakeReopenRequest. Each Take
// call returns true once and false after that.
TEST(PanelLifecycle, ARequestIsTakenOnlyOnce)
{
    TPanelLifecycle panels(false);
    panels.RequestSmall();
    panels.RequestReopenLarge();
    EXPECT_TRUE(panels.TakeSmallRequest());
    EXPECT_FALSE(panels.TakeSmallRequest());
    EXPECT_FALSE(panels.TakeLargeRequest());
    // A new title-bar choice reopens even an open front panel.
    panels.LargeOpened();
    EXPECT_TRUE(panels.TakeReopenRequest());
    EXPECT_FALSE(panels.TakeReopenRequest());
}

}   // namespace
