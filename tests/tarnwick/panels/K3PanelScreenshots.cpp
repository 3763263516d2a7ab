// Pictures of the K3 front panel in its typical states, for the operator's eye and the
// README; one of them with every key's zone drawn over the artwork.
#include <gtest/gtest.h>

#include "K3PanelFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "K3HotZones.h"
#include "K3PanelArt.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// The folder sits beside the stage directory; mkpath creates it when it is missing and leaves it
// when it exists.
QString ScreenshotFolder()
{
    QString folder = QString(VELMORA_STAGE_DIR) + "/../screenshots";
    QDir().mkpath(folder);
    return folder;
}

TEST_F(K3PanelTest, Screenshots)
{
    // Each picture is taken after 100 ms of events, so replies still queued have been drawn first.
    auto save = [&](const char* name) {
        Pump([] { return false; }, 100ms);
        EXPECT_TRUE(Panel()->grab().save(ScreenshotFolder() + "/" + name + ".png")) << name;
    };
    // The simulator answers a control that it accepted with a reply that starts with "ok".
    ASSERT_EQ(sim.Control("set vfoa 14045000").substr(0, 2), "ok");
    ASSERT_EQ(sim.Control("mode a CW").substr(0, 2), "ok");
    ASSERT_EQ(sim.Control("set smeter 12").substr(0, 2), "ok");
    ASSERT_TRUE(Pump([&] { return Find<QLineEdit>("ebFreqA")->text() == "14.045.000" && Find("pbCW")->isVisible(); }));
    save("k3-panel-20m-cw");

    sim.Control("set vfob 14047000");
    sim.Control("set split 1");
    sim.Control("set rit 1");
    sim.Control("set offset 120");
    ASSERT_TRUE(Pump([&] { return Find("pbSplit")->isVisible() && Find<QLineEdit>("ebRit")->text() == "120"; }));
    save("k3-panel-split-rit");

    // The meters view is shown for one picture and clicked off again, so the later pictures start
    // from the normal view.
    QTest::mouseClick(Find("shMeters"), Qt::LeftButton);
    save("k3-panel-meters");
    QTest::mouseClick(Find("shMeters"), Qt::LeftButton);

    QTest::mouseClick(Find("pbMenu"), Qt::LeftButton);
    auto* types = Find<QListWidget>("lbMenuType");
    QListWidgetItem* cw = types->findItems("CW", Qt::MatchExactly).front();
    // The CW entry is clicked at the centre of its rectangle in the viewport, the way a hand would
    // select it.
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(cw).center());
    // Waits at most three seconds for the top menu line; the result is not checked, and the
    // picture is taken either way.
    Pump([&] { return !Find<QLineEdit>("ebTopMenu")->text().isEmpty(); }, 3s);
    save("k3-panel-menu");
    QTest::mouseClick(Find("bnHelp"), Qt::LeftButton);
    save("k3-panel-menu-help");
    QTest::mouseClick(Find("pbMenu"), Qt::LeftButton);

    QTest::mouseClick(Find("pnMore"), Qt::LeftButton);
    ASSERT_TRUE(Pump([&] { return Find("pnInfo")->isVisible(); }));
    save("k3-panel-info");
    QTest::mouseClick(Find("bnHideInfo"), Qt::LeftButton);

    // Test mode raises the warning strip; the test waits for it to hide again before going on.
    sim.Control("test on");
    ASSERT_TRUE(Pump([&] { return Find("pnWarn")->isVisible(); }));
    save("k3-panel-test-mode");
    sim.Control("test off");
    ASSERT_TRUE(Pump([&] { return Find("pnWarn")->isHidden(); }));

    // Both the keyboard bar and the message column are switched on for the last panel picture.
    radio->ChangeHostPanelOptions([](THostPanelOptions& host) { host.showKeyboard = host.showMsgButtons = true; });
    ASSERT_TRUE(Pump([&] { return Find("pnKeyboard")->isVisible() && Find("pnMsg")->isVisible(); }));
    Find<QLineEdit>("ebKeyboard")->setText("CQ CQ DE N0CALL");
    save("k3-panel-strips");

    // Every key drawn exactly under its zone.
    QImage art = K3PanelImage();
    QPainter p(&art);
    p.setPen(QColor(0, 255, 0));
    // Each hot zone's widget must sit exactly on its zone rectangle. The outline is drawn one
    // pixel smaller because a one-pixel pen on drawRect covers width + 1 columns; a zone at (10,
    // 10) 40 by 20 is outlined from (10, 10) to (49, 29).
    for (const THotZone& zone : K3HotZones) {
        QWidget* box = Find(std::string(zone.name).c_str());
        EXPECT_EQ(box->geometry(), QRect(zone.x, zone.y, zone.width, zone.height)) << zone.name;
        p.drawRect(box->geometry().adjusted(0, 0, -1, -1));
    }
    p.end();
    EXPECT_TRUE(art.save(ScreenshotFolder() + "/k3-panel-zones.png"));
}

}   // namespace
