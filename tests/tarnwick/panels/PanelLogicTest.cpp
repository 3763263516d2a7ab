// The compact panels' session clock and VFO slider, as tables of cases.
#include <gtest/gtest.h>

#include <QRect>

#include "SessionClock.h"
#include "ShowBeside.h"
#include "VfoSlider.h"

using namespace tarnwick;

namespace {

// One minute as a fraction of a day, the unit a TDateTime counts in, so now + 9 * Minute lies nine
// minutes ahead.
constexpr double Minute = 1.0 / (24 * 60);

// The countdown runs to whichever end still lies ahead and is nearer. It turns Yellow within ten
// minutes and Red at one minute or less: 9 and 1.5 minutes give Yellow, 10.5 gives Normal, 1 gives
// Red. With both ends passed it shows 00:00:00 in Red. Before the start it shows the whole period
// from the start to the nearer end: 150 - 30 = 120 minutes, shown as 02:00:00.
TEST(SessionClock, CountsDownToTheNearerEndAndColoursTheLastMinutes)
{
    const platform::TDateTime now = platform::EncodeDateTime(2026, 11, 28, 12, 0, 0);
    struct Case {
        const char* what;
        double start, endA, endB;   // minutes from now
        const char* text;
        TClockColour colour;
    };
    const Case cases[] = {
        {"A in 9 minutes, B in 2 hours", -60, 9, 120, "00:09:00", TClockColour::Yellow},
        {"B nearer", -60, 120, 30, "00:30:00", TClockColour::Normal},
        {"only B ahead", -60, -5, 45, "00:45:00", TClockColour::Normal},
        {"last minute", -60, 1, -1, "00:01:00", TClockColour::Red},
        {"just over a minute", -60, 1.5, 0, "00:01:30", TClockColour::Yellow},
        {"just over ten minutes", -60, 10.5, 0, "00:10:30", TClockColour::Normal},
        {"both passed", -60, -1, -2, "00:00:00", TClockColour::Red},
        {"not started: the whole period", 30, 150, 300, "02:00:00", TClockColour::Normal},
    };
    for (const Case& c : cases) {
        const TClockReading reading =
            SessionCountdown(now, now + c.start * Minute, now + c.endA * Minute, now + c.endB * Minute);
        EXPECT_EQ(reading.text, c.text) << c.what;
        EXPECT_EQ(reading.colour, c.colour) << c.what;
    }
    EXPECT_EQ(UtcClockText(platform::EncodeDateTime(2026, 11, 28, 7, 5, 9)), "07:05:09");
}

// Limits are in kHz, the frequency in Hz, and the step in Hz per slider unit. At 100 Hz the
// maximum is (14350 - 14000) * 1000 / 100 = 3500, and the position is (14045000 - 14000000) / 100
// = 450. A frequency outside the segment is clamped to its nearer end. Equal or reversed limits
// make the slider unusable with zero maximum and position.
TEST(VfoSlider, SpansTheSegmentInSteps)
{
    struct Case {
        const char* what;
        int32_t low, high;
        int step;
        int32_t frequency;
        TVfoSlider expected;
    };
    const Case cases[] = {
        {"1 kHz steps", 14000, 14350, 1000, 14045000, {true, 350, 45}},
        {"100 Hz steps", 14000, 14350, 100, 14045000, {true, 3500, 450}},
        {"10 Hz steps", 14000, 14350, 10, 14045000, {true, 35000, 4500}},
        {"below the segment: its low end", 14000, 14150, 1000, 7030000, {true, 150, 0}},
        {"above the segment: its high end", 14000, 14150, 1000, 14200000, {true, 150, 150}},
        {"no span", 14000, 14000, 1000, 14000000, {false, 0, 0}},
        {"upside-down limits", 14150, 14000, 1000, 14050000, {false, 0, 0}},
    };
    for (const Case& c : cases) {
        const TVfoSlider slider = VfoSliderFor(c.low, c.high, c.step, c.frequency);
        EXPECT_EQ(slider.usable, c.expected.usable) << c.what;
        EXPECT_EQ(slider.maximum, c.expected.maximum) << c.what;
        EXPECT_EQ(slider.position, c.expected.position) << c.what;
    }
    // The inverse mapping, low * 1000 + position * step: 14000000 + 4501 * 10 = 14045010.
    EXPECT_EQ(VfoSliderFrequency(14000, 46, 1000), 14046000);
    EXPECT_EQ(VfoSliderFrequency(14000, 4501, 10), 14045010);
}

}   // namespace

namespace {

// An 810 by 380 panel on a 1280 by 1024 screen tries below, then right, then left, then above.
// Left of a host at x 850 gives 850 - 810 = 40, and above a host at y 700 gives 700 - 380 = 320.
// When nothing fits, it goes below and is pushed back up to 1024 - 380 = 644.
TEST(PlaceBeside, APanelWithoutAPlaceOfItsOwnNeverCoversTheHostsWindow)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize panel(810, 380);
    struct Case {
        const char* what;
        QRect host;
        QPoint expected;
    };
    const Case cases[] = {
        {"room below", QRect(200, 300, 900, 110), QPoint(200, 410)},
        {"no room below: to the right", QRect(0, 640, 400, 110), QPoint(400, 640)},
        {"no room below or right: to the left", QRect(850, 640, 430, 110), QPoint(40, 640)},
        {"only above", QRect(200, 700, 1000, 110), QPoint(200, 320)},
        {"nowhere: below, pushed onto the screen", QRect(0, 100, 1280, 900), QPoint(0, 644)},
    };
    for (const Case& c : cases) {
        const QPoint corner = PlaceBeside(panel, c.host, screen);
        EXPECT_EQ(corner, c.expected) << c.what;
        EXPECT_TRUE(screen.contains(QRect(corner, panel))) << c.what;
        // Only the pushed-on case at y 644 may overlap the host, so it is left out of the overlap
        // check.
        if (c.expected.y() != 644) {
            EXPECT_FALSE(QRect(corner, panel).intersects(c.host)) << c.what;
        }
    }
}

}   // namespace
