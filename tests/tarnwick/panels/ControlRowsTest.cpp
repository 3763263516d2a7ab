// The front panel's control rows against what reads them: the K3 panel's boxes and tab
// stops, the settings file's tab-stop lines, the hot zones and the radio's own ranges.
#include <gtest/gtest.h>

#include "K3PanelFixture.h"

#include <QLineEdit>

#include "K3HotZones.h"
#include "ListRecords.h"
#include "PanelControls.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

QString Name(std::string_view text)
{
    return QString::fromLatin1(text);
}

// The simulator's field for each knob box whose value it keeps as sent; the power box
// reaches beyond a K3 without its amplifier, and the sub boxes send scaled values.
const char* const SimFields[PanelLevelCount] = {"afgain", nullptr, "rfgain", nullptr, "keyspeed", nullptr, "micgain"};

TEST_F(K3PanelTest, EachKnobBoxHoldsItsRowsRangeAndTheRadioTakesItsEnds)
{
    for (int level = 0; level < PanelLevelCount; ++level) {
        const TPanelControlRow& row = ControlRow(static_cast<TPanelLevel>(level));
        SCOPED_TRACE(std::string(row.objectName));
        auto* box = Find<QLineEdit>(std::string(row.objectName).c_str());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->accessibleName(), Name(row.caption));
        struct TArrow {
            int start;
            Qt::Key key;
            int end;
        };
        for (const TArrow& arrow :
             {TArrow{row.high - 1, Qt::Key_Up, row.high}, TArrow{row.low + 1, Qt::Key_Down, row.low}}) {
            box->setText(QString::number(arrow.start));
            QTest::keyClick(box, arrow.key);
            QTest::keyClick(box, arrow.key);
            EXPECT_EQ(box->text(), QString::number(arrow.end));
            if (SimFields[level]) {
                const std::string expected = "ok " + std::to_string(arrow.end);
                EXPECT_TRUE(Pump([&] { return SimValue(SimFields[level]) == expected; })) << SimValue(SimFields[level]);
            }
        }
    }
}

TEST_F(K3PanelTest, EachTabStopOfTheRowsTakesItsControlIntoTheTabSequence)
{
    for (const TPanelControlRow& row : PanelControls) {
        if (row.tabStopId.empty())
            continue;
        SCOPED_TRACE(std::string(row.tabStopId));
        TTabStop stop;
        std::string(row.tabStopId).copy(stop.controlName, sizeof stop.controlName - 1);
        stop.order = 0;
        Panel()->ApplyTabStops({stop});
        auto* control = Find(std::string(row.objectName).c_str());
        ASSERT_TRUE(control);
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(control->accessibleName(), Name(row.caption));
        Panel()->ApplyTabStops({});
        EXPECT_EQ(control->focusPolicy(), Qt::ClickFocus);
    }
}

TEST(ControlRows, TheSettingsFilesTabStopsNameTheRowsWithTheirCaptions)
{
    for (const auto* list : {&NewFileTabStops, &DefaultTabStops})
        for (const TTabStopDefault& stop : *list) {
            const TPanelControlRow* row = ControlByTabStop(stop.controlName);
            ASSERT_TRUE(row) << stop.controlName;
            EXPECT_EQ(row->caption, stop.caption) << stop.controlName;
        }
}

TEST(ControlRows, EachK3SwitchIsOneHotZone)
{
    for (const TPanelKeyRow& key : PanelKeys) {
        if (key.k3.empty())
            continue;
        int zones = 0;
        for (const THotZone& zone : K3HotZones)
            zones += zone.code == key.k3;
        EXPECT_EQ(zones, 1) << "SWT" << key.k3;
    }
}

}   // namespace
