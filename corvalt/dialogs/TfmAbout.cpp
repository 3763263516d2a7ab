/*
 * Builds the fixed-size about box: a painted radio, the version caption with its hint, a
 * build-tool line, the driver's build time and an OK button. ShowFor is the usual entry point: it
 * trims the version, gets the driver time text, places the box over the main window and runs it
 * modally.
 */
#include "TfmAbout.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <velmora/ModalRunner.h>

#include "AboutTexts.h"
#include "DialogPlacement.h"

namespace {

// A small front view of the radio: display window, two knobs and a row of keys.
class TRadioPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Everything is drawn inside a 4-pixel margin; the 220 by 90 picture gives a body 212 by
        // 82 starting at (4, 4).
        const QRectF body = QRectF(rect()).adjusted(4, 4, -4, -4);
        painter.setBrush(QColor(40, 40, 40));
        painter.setPen(Qt::black);
        painter.drawRoundedRect(body, 6, 6);
        painter.setBrush(QColor(250, 190, 60));
        // The display spans the middle 40 percent of the body's width, 10 pixels below its top and
        // 30 percent of its height tall: x 67.6, width 84.8, height 24.6 at the fixed size.
        painter.drawRect(
            QRectF(body.left() + body.width() * 0.3, body.top() + 10, body.width() * 0.4, body.height() * 0.3));
        painter.setBrush(QColor(90, 90, 90));
        // The knob size scales with the body's height: 82 gives 28.7, so the large knob has a
        // radius of about 14.4 and the small one about 9.6, both centred about 20 pixels above the
        // bottom.
        const double knob = body.height() * 0.35;
        painter.drawEllipse(QPointF(body.center().x(), body.bottom() - knob * 0.7), knob / 2, knob / 2);
        painter.drawEllipse(QPointF(body.left() + knob * 0.8, body.bottom() - knob * 0.7), knob / 3, knob / 3);
        painter.setBrush(QColor(170, 170, 170));
        // Four 12 by 7 keys step 16 pixels leftwards from 18 pixels inside the right edge: x 198,
        // 182, 166 and 150 for a body ending at 216.
        for (int i = 0; i < 4; ++i)
            painter.drawRect(QRectF(body.right() - 18 - i * 16, body.bottom() - 16, 12, 7));
    }
};

}   // namespace

TfmAbout::TfmAbout(const std::string& version, const std::string& driverTime, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("fmAbout");
    setWindowTitle("About Velmora de Dravic");

    pnPicture = new TRadioPicture(this);
    pnPicture->setObjectName("pnPicture");
    pnPicture->setFixedSize(220, 90);
    pnPicture->setAccessibleName("Velmora");
    // This text is replaced below by the caption built from the version.
    pnVersion = new QLabel("Version 1.0.0.0", this);
    pnVersion->setObjectName("pnVersion");
    QFont large = pnVersion->font();
    large.setPointSize(16);
    large.setBold(true);
    large.setItalic(true);
    pnVersion->setFont(large);
    pnVersion->setAlignment(Qt::AlignCenter);
    lblTool = new QLabel("Built with C++20 and Qt 6", this);
    lblTool->setObjectName("lblTool");
    lblTool->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    bnOK = new QPushButton("OK", this);
    bnOK->setObjectName("bnOK");
    bnOK->setAccessibleName("OK");
    bnOK->setDefault(true);
    connect(bnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnPicture, 0, Qt::AlignHCenter);
    layout->addWidget(pnVersion);
    layout->addWidget(lblTool);
    layout->addWidget(Label1);
    layout->addWidget(bnOK, 0, Qt::AlignHCenter);
    setFixedSize(360, 250);

    // The accessible names are set after the texts so a screen reader reads the final caption and
    // build time.
    const TVersionTexts texts = VersionTexts(version);
    pnVersion->setText(QString::fromStdString(texts.Caption));
    pnVersion->setToolTip(QString::fromStdString(texts.Hint));
    pnVersion->setAccessibleName(pnVersion->text());
    Label1->setText(QString::fromStdString(driverTime));
    Label1->setAccessibleName(Label1->text());
    lblTool->setAccessibleName(lblTool->text());
}

void TfmAbout::ShowFor(const std::string& version, const std::string& libraryPath, QWidget* mainWindow)
{
    // The version is cut to its first 14 characters before the caption is built.
    TfmAbout box(version.substr(0, 14), DriverBuiltText(libraryPath), mainWindow);
    PlaceOnMainWindow(box, mainWindow);
    platform::RunModal(box);
}
