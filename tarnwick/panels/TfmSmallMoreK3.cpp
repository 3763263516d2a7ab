/*
 * Shows the compact K3 panel on top of TSliderPanel. The constructor adds gain keys, gain boxes,
 * an NR pair, four message keys, SWR and Full keys, two key-help lines and a tune timer. It then
 * places every widget at fixed coordinates and wires the widgets up. showEvent loads the
 * small-panel settings, restores the saved position and refreshes the panel, and closeEvent
 * reports the window's bounds. An SWR check disables its button, hides the clock, starts a timed
 * tune and polls every 250 ms until the tune time passes or the tune has ended elsewhere. An event
 * filter on the window and its children handles F1 to F12 and Esc.
 */
#include "TfmSmallMoreK3.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "TPictureButton.h"

namespace tarnwick {

namespace {

// The window's icon, red on black, drawn here rather than read from a file.
QIcon RedOnBlackIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setPen(Qt::red);
    QFont bold;
    bold.setPixelSize(18);
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(picture.rect(), Qt::AlignCenter, "K3");
    return QIcon(picture);
}

}   // namespace

TfmSmallMoreK3::TfmSmallMoreK3(IPanelActions& r, const TPanelHost& host, bool titleBars, QWidget* parent)
    : TSliderPanel(r, host, false, parent)
{
    // The panel for slot 2 gets the "Right" name. Every other slot gets the "Left" name.
    setObjectName(r.Snapshot().slot == 2 ? "fmSmallMoreRightK3" : "fmSmallMoreLeftK3");
    setWindowTitle("Small K3 Control Subset");
    setWindowFlag(Qt::Window);
    if (!titleBars)
        setWindowFlag(Qt::FramelessWindowHint);
    setWindowIcon(RedOnBlackIcon());
    setFixedSize(PanelWidth, PanelHeight);

    bnAFG = Key("bnAFG", "AFG");
    bnRFG = Key("bnRFG", "RFG");
    Box(BoxAfGain, "ebAFG", "AFG");
    Box(BoxRfGain, "ebRFG", "RFG");
    bbNROn = new TPictureButton("NR", "bbNROn", this, QColor(0x30, 0xE0, 0x30));
    bbNROff = new TPictureButton("NR", "bbNROff", this, QColor(0x60, 0x60, 0x60));
    const TPanelKey messageKeyIds[] = {TPanelKey::Message1, TPanelKey::Message2, TPanelKey::Message3,
                                       TPanelKey::Message4};
    QPushButton* messageKeys[4];
    for (int i = 0; i < 4; ++i) {
        const QString caption = QString("M%1").arg(i + 1);
        messageKeys[i] = Key("bn" + caption, caption);
        const TPanelKey key = messageKeyIds[i];
        // Each lambda captures its own key by value, so M1 to M4 send Message1 to Message4.
        connect(messageKeys[i], &QPushButton::clicked, this, [this, key] { SendKey(key); });
    }
    bnSWR = Key("bnSWR", "SWR");
    bnFull = Key("bnFull", "Full");
    auto* sbarKeys = new QLabel("F1-AFG, F2-RFG, F3-SPD, F4-BW, F5-VFOA,  F6-VFOB, SHF+F7-SWR", this);
    sbarKeys->setObjectName("sbarKeys");
    auto* sbarKeys2 = new QLabel("       F7-Tune Step,  F8-RIT,  F9-CLR,  F10-NB,  F11-NR,  F12-AGC", this);
    sbarKeys2->setObjectName("sbarKeys2");
    for (QLabel* line : {sbarKeys, sbarKeys2}) {
        QFont small = line->font();
        small.setPixelSize(10);
        line->setFont(small);
        line->setFrameShape(QFrame::StyledPanel);
        line->setAccessibleName(line->text());
    }
    tmTune = new QTimer(this);
    tmTune->setObjectName("tmTune");
    // The timer only polls. tuneClock measures how long the tune has actually run.
    tmTune->setInterval(250);

    // Where everything sits: VFOs on top, the slider in the middle, keys and the clock below.
    bbFreq->setGeometry(4, 6, 22, 26);
    boxes[BoxVfoA]->setGeometry(28, 4, 140, 30);
    bbFreqB->setGeometry(182, 6, 22, 26);
    boxes[BoxVfoB]->setGeometry(206, 4, 140, 30);
    rb10Hz->setGeometry(4, 38, 62, 20);
    rb100Hz->setGeometry(68, 38, 62, 20);
    rbOneKHz->setGeometry(132, 38, 54, 20);
    bbCopyA2B->setGeometry(190, 37, 38, 22);
    bbExchAB->setGeometry(232, 37, 38, 22);
    bnBandDown->setGeometry(274, 36, 38, 24);
    bnBandUp->setGeometry(316, 36, 38, 24);

    // The On and Off buttons of a pair share the same rectangle.
    bbRitOn->setGeometry(4, 64, 44, 24);
    bbRitOff->setGeometry(4, 64, 44, 24);
    boxes[BoxRit]->setGeometry(52, 64, 56, 24);
    bnCLR->setGeometry(112, 64, 40, 24);
    bnSpeed->setGeometry(160, 64, 40, 24);
    boxes[BoxSpeed]->setGeometry(204, 64, 36, 24);
    bnXfil->setGeometry(248, 64, 44, 24);
    lblBW->setGeometry(296, 64, 18, 24);
    boxes[BoxBandwidth]->setGeometry(314, 64, 42, 24);

    bnAFG->setGeometry(4, 92, 40, 24);
    boxes[BoxAfGain]->setGeometry(48, 92, 40, 24);
    bnRFG->setGeometry(96, 92, 40, 24);
    boxes[BoxRfGain]->setGeometry(140, 92, 40, 24);
    bnRelease->setGeometry(188, 92, 168, 24);

    bbSliderMin->setGeometry(4, 124, 50, 24);
    tbAdjust->setGeometry(58, 124, 244, 24);
    bbSliderMax->setGeometry(306, 124, 50, 24);

    const int pairTop = 154;
    int x = 4;
    // The row ends inside the window: Full whole at the right edge, as the rows above end.
    for (auto [on, off] : {std::pair{bbPreOn, bbPreOff}, {bbAttOn, bbAttOff}, {bbNBOn, bbNBOff}, {bbNROn, bbNROff}}) {
        on->setGeometry(x, pairTop, 48, 24);
        off->setGeometry(x, pairTop, 48, 24);
        x += 51;
    }
    for (TPictureButton* agc : {bbAGC_Off, bbAGC_Slow, bbAGC_Fast})
        agc->setGeometry(x, pairTop, 52, 24);
    bnSWR->setGeometry(x + 56, pairTop, 42, 24);
    bnFull->setGeometry(x + 102, pairTop, 46, 24);

    for (int i = 0; i < 4; ++i)
        messageKeys[i]->setGeometry(4 + i * 44, 184, 40, 24);
    ebClock->setGeometry(184, 184, 70, 24);
    rbNormClock->setGeometry(258, 178, 96, 18);
    rbSessionClock->setGeometry(258, 196, 96, 18);
    sbarKeys->setGeometry(0, 216, PanelWidth, 26);
    sbarKeys2->setGeometry(0, 242, PanelWidth, 27);

    for (auto [button, value] : {std::pair{bnAFG, int(AfGain)}, {bnRFG, int(RfGain)}, {bnXfil, int(Xfil)}}) {
        const int selected = value;
        // Pressing clears the current selection, and the click then selects this button's value.
        connect(button, &QPushButton::pressed, this, [this] { selection = NoSelection; });
        connect(button, &QPushButton::clicked, this, [this, selected] { Select(selected); });
    }
    for (TPictureButton* nr : {bbNROn, bbNROff})
        connect(nr, &QAbstractButton::clicked, this, [this] {
            TogglePair(bbNROn, bbNROff, TPanelMirror::NoiseReduction, &TRadioState::noiseReduction,
                       TPanelKey::NoiseReduction, false);
        });
    for (TPictureButton* agc : {bbAGC_Off, bbAGC_Slow, bbAGC_Fast})
        connect(agc, &QAbstractButton::clicked, this, [this] { radio.CycleAgc(); });
    connect(bnSWR, &QPushButton::clicked, this, [this] { StartSwrCheck(); });
    // Requests the large panel, then closes, so closeEvent still reports the bounds.
    connect(bnFull, &QPushButton::clicked, this, [this] {
        radio.RequestLargePanel();
        close();
    });
    connect(tmTune, &QTimer::timeout, this, [this] { EndSwrCheck(); });
    // The window sees the function keys first, wherever the focus is.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

int TfmSmallMoreK3::RitLine() const
{
    return radio.Snapshot().ritIncrementHz;
}

void TfmSmallMoreK3::Refresh(const TPanelSnapshot& shown)
{
    RefreshPictures(shown);
    ShowPair(bbNROn, bbNROff, shown.radio.noiseReduction);
    ShowPair(bbRitOn, bbRitOff, shown.radio.ritOn);
    RefreshClock(shown);
    RefreshVfo(BoxVfoA, shown.radio.vfoAFrequency, pendingA);
    RefreshVfo(BoxVfoB, shown.radio.vfoBFrequency, pendingB);
    RefreshValue(BoxAfGain, QString::number(shown.Level(TPanelLevel::AfGain)));
    RefreshValue(BoxRfGain, QString::number(shown.Level(TPanelLevel::RfGain)));
    RefreshValue(BoxRit, QString::number(shown.radio.ritOffset));
    RefreshValue(BoxSpeed, QString::number(shown.Level(TPanelLevel::KeySpeed)));
    RefreshValue(BoxBandwidth, QString::fromStdString(shown.radio.bandwidthText));
}

void TfmSmallMoreK3::showEvent(QShowEvent* event)
{
    // The settings are loaded before the snapshot, so the bounds reflect them. A negative top
    // means the panel is left where it was placed.
    radio.LoadSmallSettings();
    const TPanelSnapshot shown = radio.Snapshot();
    const TPanelBounds bounds = shown.smallPanelBounds;
    if (bounds.top >= 0)
        move(bounds.left, bounds.top);
    bbSliderMin->setText("");
    bbSliderMax->setText("");
    NormalColours();
    // Clears every edit mode, so an edit left in progress when the panel was closed does not carry
    // over.
    std::fill(std::begin(editMode), std::end(editMode), false);
    Refresh(shown);
    TSliderPanel::showEvent(event);
}

void TfmSmallMoreK3::closeEvent(QCloseEvent* event)
{
    // Bounds are left, top, right and bottom, where right is x plus the width.
    radio.SmallPanelClosed({x(), y(), x() + width(), y() + height()});
    TSliderPanel::closeEvent(event);
}

void TfmSmallMoreK3::StartSwrCheck()
{
    // The disabled button stops Shift+F7 or a second click from restarting a check that is already
    // running.
    if (!bnSWR->isEnabled())
        return;
    radio.SetClockShown(false);
    bnSWR->setEnabled(false);
    radio.StartSwrTuneTimedByPanel();
    tuneClock.start();
    // For example, tuneSeconds 3 gives 3000 ms.
    tuneLengthMs = int64_t(radio.Snapshot().tuneSeconds) * 1000;
    tmTune->start();
}

void TfmSmallMoreK3::EndSwrCheck()
{
    // Someone else (the host) may already have ended the tune.
    const bool tuning = radio.Snapshot().swrTuneActive;
    // With a 3 s tune, the ticks before about 3000 ms return here. A tune that has already stopped
    // ends the check on the next tick.
    if (tuning && tuneClock.elapsed() < tuneLengthMs)
        return;
    tmTune->stop();
    if (tuning)
        radio.StopSwrTune();
    EnableSwrButton();
}

void TfmSmallMoreK3::EnableSwrButton()
{
    bnSWR->setEnabled(true);
    radio.SetClockShown(true);
}

void TfmSmallMoreK3::ToggleSelection(int key, int value)
{
    // Each toggling key has its own state: the first press selects its value, and the next press
    // releases it.
    bool& down = functionKeyDown[key - 1];
    if (down)
        Release();
    else
        Select(value);
    down = !down;
}

void TfmSmallMoreK3::FunctionKey(QKeyEvent* event)
{
    // F1 maps to 1 and F12 to 12, the index base that ToggleSelection and the table below use.
    const int key = event->key() - Qt::Key_F1 + 1;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    static constexpr int Toggles[][2] = {{1, AfGain}, {2, RfGain}, {3, Speed}, {4, Xfil},
                                         {5, VfoA},   {6, VfoB},   {8, Rit}};
    for (const auto& toggle : Toggles)
        if (toggle[0] == key)
            ToggleSelection(key, toggle[1]);
    if (key == 7) {
        if (modifiers & Qt::ShiftModifier)
            StartSwrCheck();
        else if (!(modifiers & (Qt::AltModifier | Qt::ControlModifier)))
            SetStep(stepHz == 10 ? 100 : stepHz == 100 ? 1000 : 10);
    }
    if (key == 9)
        bnCLR->click();
    if (key == 10)
        bbNBOn->click();
    // Clicking the buttons runs the same handlers a mouse click would.
    if (key == 11)
        bbNROff->click();
    if (key == 12)
        radio.CycleAgc();
}

bool TfmSmallMoreK3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) {
            // F-keys are consumed on both press and release, so no child sees them. Only a release
            // that is not an auto-repeat acts, so holding a key acts once.
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                FunctionKey(key);
            return true;
        }
        // Esc presses are always consumed, but they close the panel only when the host allows it.
        // Esc releases pass through.
        if (key->key() == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
            if (radio.Snapshot().hostOptions.escCloses)
                close();
            return true;
        }
    }
    return TSliderPanel::eventFilter(watched, event);
}

}   // namespace tarnwick
