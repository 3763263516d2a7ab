/*
 * Checks OutlinePaintBox on a widget that fills itself blue. After the call the hidden box is
 * shown, its outermost ring of pixels has the frame colour and its inside stays blue. A second
 * call with another colour replaces the frame, and a null box throws nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "Drawing.h"
#include "TestApplication.h"

namespace {

// A paint box that fills itself, as the panels' boxes do.
class TFilledBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::blue); }
};

struct TOutlineTest : testing::Test {
    // One application for the whole suite, started before any test makes a widget.
    static void SetUpTestSuite() { StartTestApplication(); }
};

TEST_F(TOutlineTest, ShowsTheBoxWithAFrameJustInsideIt)
{
    QWidget window;
    window.resize(100, 60);
    TFilledBox* box = new TFilledBox;
    box->setParent(&window);
    box->setGeometry(10, 10, 40, 20);
    // Hidden first, so the test can see OutlinePaintBox show it.
    box->hide();
    window.show();

    OutlinePaintBox(box, QColor(Qt::green));
    EXPECT_TRUE(box->isVisible());
    QImage picture = box->grab().toImage();
    const QRgb lime = QColor(Qt::green).rgb();
    // Corners and edge midpoints of the 40 by 20 box must be the frame, while pixel (1,1) stays
    // blue, so the frame is one pixel wide.
    for (QPoint edge : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19), QPoint(20, 0), QPoint(0, 10)})
        EXPECT_EQ(picture.pixel(edge), lime) << edge.x() << "," << edge.y();
    EXPECT_EQ(picture.pixel(20, 10), QColor(Qt::blue).rgb());
    EXPECT_EQ(picture.pixel(1, 1), QColor(Qt::blue).rgb());

    // A new colour replaces the old frame.
    OutlinePaintBox(box, QColor(Qt::red));
    picture = box->grab().toImage();
    EXPECT_EQ(picture.pixel(0, 0), QColor(Qt::red).rgb());
}

TEST_F(TOutlineTest, NoBoxIsNoFault)
{
    EXPECT_NO_THROW(OutlinePaintBox(nullptr, QColor(Qt::green)));
}

}   // namespace
