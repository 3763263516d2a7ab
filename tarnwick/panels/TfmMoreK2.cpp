/*
 * Lays out the K2's "More Controls" window on the controls TSliderPanel creates, adds a lock key
 * and eight message keys, and paints the window from radio snapshots. showEvent fills every box
 * and on/off picture pair from the snapshot at once. Refresh then repaints on each tick and
 * colours both VFO boxes red whenever the radio's lock state is 3. Selectable lets the slider take
 * the two VFOs, keyer speed and RIT only, and drops the VFOs while they are locked. Closing
 * reports the window's frame to the radio.
 */
#include "TfmMoreK2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "DecimalText.h"
#include "TPictureButton.h"

namespace tarnwick {

namespace {

// Sets the box's background through its palette and replaces its tooltip, so a red lock colour
// also gets a matching hint.
void Paint(QLineEdit* box, const QColor& colour, const QString& hint)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
    box->setToolTip(hint);
}

bool Locked(const TPanelSnapshot& shown)
{
    // Only a lock state of exactly 3 counts as locked here; every other value leaves the VFOs
    // tunable.
    return shown.radio.lockState == 3;
}

// The bandwidth box shows the radio's width figure over ten.
int TensOfHertz(const TPanelSnapshot& shown)
{
    // Integer division drops the last digit: a width figure of 2705 shows as 270.
    return DecimalValue(shown.radio.bandwidthText) / 10;
}

}   // namespace

TfmMoreK2::TfmMoreK2(IPanelActions& r, const TPanelHost& host, QWidget* parent) : TSliderPanel(r, host, true, parent)
{
    // A snapshot slot of 2 names the window for the right side; any other slot names it for the
    // left.
    setObjectName(r.Snapshot().slot == 2 ? "fmMoreRightK2" : "fmMoreLeftK2");
    setWindowTitle("K2 More Controls");
    setWindowFlag(Qt::Window);
    setFixedSize(PanelWidth, PanelHeight);
    // Click focus keeps Tab from landing in the VFO boxes. A focused box is not refreshed, so
    // tabbing through one would freeze its display.
    boxes[BoxVfoA]->setFocusPolicy(Qt::ClickFocus);
    boxes[BoxVfoB]->setFocusPolicy(Qt::ClickFocus);
    auto* bnLock = Key("bnLock", "Lck");

    bbFreq->setGeometry(4, 6, 22, 26);
    boxes[BoxVfoA]->setGeometry(28, 4, 134, 30);
    bbFreqB->setGeometry(172, 6, 22, 26);
    boxes[BoxVfoB]->setGeometry(196, 4, 134, 30);
    rb10Hz->setGeometry(4, 38, 60, 20);
    rb100Hz->setGeometry(64, 38, 60, 20);
    rbOneKHz->setGeometry(124, 38, 52, 20);
    bbCopyA2B->setGeometry(178, 37, 36, 22);
    bbExchAB->setGeometry(216, 37, 36, 22);
    bnBandDown->setGeometry(254, 36, 28, 24);
    bnBandUp->setGeometry(284, 36, 28, 24);
    bnLock->setGeometry(314, 36, 26, 24);

    // The on and off RIT pictures share one rectangle; ShowPair decides which of the two is
    // visible.
    bbRitOn->setGeometry(4, 64, 44, 24);
    bbRitOff->setGeometry(4, 64, 44, 24);
    boxes[BoxRit]->setGeometry(52, 64, 54, 24);
    bnCLR->setGeometry(110, 64, 38, 24);
    bnSpeed->setGeometry(154, 64, 38, 24);
    boxes[BoxSpeed]->setGeometry(196, 64, 34, 24);
    bnXfil->setGeometry(236, 64, 40, 24);
    lblBW->setGeometry(280, 64, 18, 24);
    boxes[BoxBandwidth]->setGeometry(298, 64, 41, 24);

    bbSliderMin->setGeometry(4, 94, 50, 24);
    tbAdjust->setGeometry(58, 94, 228, 24);
    bbSliderMax->setGeometry(289, 94, 50, 24);

    int x = 4;
    // Each on/off pair is stacked in one spot, 54 pixels apart. After three pairs x is 166, where
    // the three AGC pictures stack in their turn.
    for (auto [on, off] : {std::pair{bbPreOn, bbPreOff}, {bbAttOn, bbAttOff}, {bbNBOn, bbNBOff}}) {
        on->setGeometry(x, 124, 50, 24);
        off->setGeometry(x, 124, 50, 24);
        x += 54;
    }
    for (TPictureButton* agc : {bbAGC_Off, bbAGC_Slow, bbAGC_Fast})
        agc->setGeometry(x, 124, 56, 24);
    // Release fills the rest of the row: it starts at x 226 and is 339 - 226 = 113 pixels wide.
    bnRelease->setGeometry(x + 60, 124, 339 - x - 60, 24);

    static constexpr TPanelKey MessageKeys[] = {TPanelKey::Message1, TPanelKey::Message2, TPanelKey::Message3,
                                                TPanelKey::Message4, TPanelKey::Message5, TPanelKey::Message6,
                                                TPanelKey::Message7, TPanelKey::Message8};
    // The keys sit 42 pixels apart, so M8 starts at 298 and ends at 336, inside the 343-pixel
    // panel.
    for (int i = 0; i < 8; ++i) {
        const QString caption = QString("M%1").arg(i + 1);
        QPushButton* key = Key("bn" + caption, caption);
        key->setGeometry(4 + i * 42, 156, 38, 24);
        const TPanelKey message = MessageKeys[i];
        connect(key, &QPushButton::clicked, this, [this, message] {
            // MessageBank goes out first, and the numbered key follows MessageKeyGapMs later.
            SendKey(TPanelKey::MessageBank);
            // The wait runs on a timer, so the window stays live meanwhile.
            QTimer::singleShot(MessageKeyGapMs, this, [this, message] { SendKey(message); });
        });
    }
    ebClock->setGeometry(4, 192, 90, 26);
    rbNormClock->setGeometry(100, 186, 80, 18);
    rbSessionClock->setGeometry(100, 204, 80, 18);

    connect(bnLock, &QPushButton::clicked, this, [this] { SendKey(TPanelKey::Lock); });
    connect(bnXfil, &QPushButton::clicked, this, [this] { SendKey(TPanelKey::Xfil); });
    // Only the slow and fast pictures cycle the AGC; the off picture is hidden in showEvent and
    // never shown here.
    for (TPictureButton* agc : {bbAGC_Slow, bbAGC_Fast})
        connect(agc, &QAbstractButton::clicked, this, [this] { radio.CycleAgc(); });
    // bbRitOn is visible while RIT is on, so clicking it turns RIT off.
    connect(bbRitOn, &QAbstractButton::clicked, this, [this] { RitOff(); });
}

bool TfmMoreK2::Selectable(int value) const
{
    // A locked VFO cannot be tuned from here.
    if ((value == VfoA || value == VfoB) && Locked(radio.Snapshot()))
        return false;
    return value == VfoA || value == VfoB || value == Speed || value == Rit;
}

void TfmMoreK2::Refresh(const TPanelSnapshot& shown)
{
    RefreshClock(shown);
    // The normal colour and hint return only when RefreshVfo repainted the box; a box being edited
    // keeps its current colour.
    if (RefreshVfo(BoxVfoA, shown.radio.vfoAFrequency, pendingA))
        Paint(boxes[BoxVfoA], QPalette().color(QPalette::Base), "Click to Adjust VFO-A");
    if (RefreshVfo(BoxVfoB, shown.radio.vfoBFrequency, pendingB))
        Paint(boxes[BoxVfoB], QPalette().color(QPalette::Base), "Click to Adjust VFO-B");
    // Runs after the VFO repaint so that red overrides the normal colour; it also applies while a
    // box is being edited.
    if (Locked(shown)) {
        Paint(boxes[BoxVfoA], Qt::red, "VFO-A is Locked");
        Paint(boxes[BoxVfoB], Qt::red, "VFO-B is Locked");
    }
    RefreshValue(BoxSpeed, QString::number(shown.Level(TPanelLevel::KeySpeed)));
    RefreshValue(BoxRit, QString::number(shown.radio.ritOffset));
    RefreshPictures(shown);
    RefreshValue(BoxBandwidth, QString::number(TensOfHertz(shown)));
}

void TfmMoreK2::showEvent(QShowEvent* event)
{
    const TPanelSnapshot shown = radio.Snapshot();
    bbSliderMin->setText("");
    bbSliderMax->setText("");
    // The boxes are written directly instead of through RefreshValue, so each shows the radio's
    // value as soon as the window opens.
    boxes[BoxBandwidth]->setText(QString::number(TensOfHertz(shown)));
    boxes[BoxSpeed]->setText(QString::number(shown.Level(TPanelLevel::KeySpeed)));
    boxes[BoxRit]->setText(QString::number(shown.radio.ritOffset));
    // The return values are ignored: the VFO colours and hints wait for the first Refresh.
    RefreshVfo(BoxVfoA, shown.radio.vfoAFrequency, pendingA);
    RefreshVfo(BoxVfoB, shown.radio.vfoBFrequency, pendingB);
    ShowPair(bbPreOn, bbPreOff, shown.radio.preamp);
    ShowPair(bbAttOn, bbAttOff, shown.radio.attenuator);
    ShowPair(bbNBOn, bbNBOff, shown.radio.noiseBlanker);
    bbAGC_Off->hide();
    // The fast picture shows when agcFast is true, otherwise the slow one.
    ShowPair(bbAGC_Fast, bbAGC_Slow, shown.radio.agcFast);
    ShowPair(bbRitOn, bbRitOff, shown.radio.ritOn);
    TSliderPanel::showEvent(event);
    // The slider takes focus only after the base show, when the window can accept it.
    tbAdjust->setFocus();
    editMode[BoxVfoA] = false;
}

void TfmMoreK2::closeEvent(QCloseEvent* event)
{
    const QRect frame = frameGeometry();
    // QRect's right() and bottom() are the last pixels inside the frame, so adding 1 gives an
    // exclusive edge: a frame at x 100 that is 343 wide passes 443.
    radio.LargePanelClosed({frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1});
    TSliderPanel::closeEvent(event);
}

void TfmMoreK2::keyPressEvent(QKeyEvent* event)
{
    // Esc always closes the K2's panel; the host's choice is for the K3's.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Keys other than Esc get the base class's handling.
    TSliderPanel::keyPressEvent(event);
}

}   // namespace tarnwick
