// Where the receiver's window opens: apart from the operator's program at a first start, then
// where the operator left it, on the screen even when the screen shrank since.
#include <QScreen>

#include "WindowFixture.h"
#include "WindowPlace.h"

namespace {

// Worked numbers, with usual 900x400 and frame 10x40: on 1920x1080 the first start is at
// 1920-900-10 = 1010 and 1080-400-40 = 640. A panel on the left gives the same place because the
// right and bottom edges are unchanged. A shrunk 1280x1024 screen pulls the window back to
// 1280-700-10 = 570 and 1024-300-40 = 684. An oversized window is cut to 1270x984. On 800x600 the
// width is capped at 790 and y is 600-400-40 = 160.
TEST(ReceiverPlace, FirstStartRememberedAndShrunkScreens)
{
    const QSize usual(900, 400);
    const QSize frame(10, 40);
    const struct {
        const char* what;
        QRect remembered;
        QRect screen;
        QRect expected;
    } cases[] = {
        {"first start: lower right corner", {}, {0, 0, 1920, 1080}, {1010, 640, 900, 400}},
        {"first start beside a panel on the left", {}, {64, 0, 1856, 1080}, {1010, 640, 900, 400}},
        {"remembered and on the screen", {100, 200, 700, 300}, {0, 0, 1920, 1080}, {100, 200, 700, 300}},
        {"screen shrank: moved back on", {1500, 900, 700, 300}, {0, 0, 1280, 1024}, {570, 684, 700, 300}},
        {"left of the screen", {-300, -50, 700, 300}, {0, 0, 1280, 1024}, {0, 0, 700, 300}},
        {"larger than the screen", {0, 0, 2000, 1200}, {0, 0, 1280, 1024}, {0, 0, 1270, 984}},
        {"first start on a small screen", {}, {0, 0, 800, 600}, {0, 160, 790, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceiverPlace(c.remembered, usual, frame, c.screen), c.expected) << c.what;
}

TEST_F(HolliskWindow, OpensApartAtAFirstStartThenWhereTheOperatorLeftIt)
{
    // Any dialog shown during this start fails the test, and it is rejected so the start goes on.
    platform::SetModalRunner([](QDialog& dialog) {
        ADD_FAILURE() << "nothing is asked: " << dialog.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    Start("SIO_LOG_COMPORT=COM1\nSIO_LOG_BAUDRATE=9600\nWANTS_SIO_LOG=NO\n");
    // The screen is read before showing, so the gap below measures against the screen the window
    // opens on.
    const QRect screen = fmMain->screen()->availableGeometry();
    ShowAndActivate();
    // The lower right corner, with room for the window manager's frame.
    const QPoint gap = screen.bottomRight() - fmMain->geometry().bottomRight();
    // The window must lie inside the screen. Its distance from the corner may not exceed 60
    // pixels, which leaves room for the frame without letting it drift elsewhere.
    EXPECT_TRUE(gap.x() >= 0 && gap.y() >= 0 && gap.manhattanLength() <= 60) << gap.x() << "," << gap.y();

    const QRect left(screen.left() + 40, screen.top() + 60, 640, 300);
    fmMain->resize(left.size());
    fmMain->move(left.topLeft());
    // Serve keeps events flowing until the window manager has applied both the move and the
    // resize. Only then is the close sure to see the new place.
    ASSERT_TRUE(Serve([&] { return fmMain->pos() == left.topLeft() && fmMain->size() == left.size(); }));
    // Closing and destroying the window writes its size into the restart file, which the next
    // check reads as text.
    fmMain->close();
    fmMain.reset();
    EXPECT_NE(ReadText(folder.Path + "Hollisk_RESTART.txt").find("FORM_WIDTH=640\nFORM_HEIGHT=300\n"),
              std::string::npos);

    // A fresh app loads the same folder without Start, so the restart file is left as written. The
    // place and size must come back from it.
    app = std::make_unique<THolliskApp>(folder.Path);
    app->Load();
    fmMain = std::make_unique<TfmMain>(*app);
    ShowAndActivate();
    EXPECT_EQ(fmMain->pos(), left.topLeft());
    EXPECT_EQ(fmMain->size(), left.size());
}

}   // namespace
