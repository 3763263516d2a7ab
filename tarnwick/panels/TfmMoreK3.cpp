// The K3 front panel: composition, host options and the window's lifecycle.
#include "TfmMoreK3.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "Drawing.h"
#include "HotZoneBox.h"
#include "K3PanelArt.h"
#include "K3PanelLayout.h"
#include "KnobEdit.h"
#include "PaintBox.h"
#include "PanelControls.h"
#include "ReleasedRadio.h"

namespace tarnwick {

namespace {

// Turns a layout table rectangle into a QRect with the same corner and size.
QRect Place(const TPanelRect& r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

QPushButton* SmallButton(QWidget* parent, const char* name, const char* caption, const TPanelRect& place,
                         const char* hint, const QColor& colour)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(Place(place));
    button->setToolTip(hint);
    button->setAccessibleName(caption);
    // With no focus the small buttons never take the keyboard away from a knob box that the
    // operator is typing into.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QString("QPushButton { background: %1; color: white; font: bold 10px; border: 1px solid #111; }"
                "QPushButton:disabled { color: #bbb; }")
            .arg(colour.name()));
    return button;
}

}   // namespace

TfmMoreK3::TfmMoreK3(IPanelActions& radio, bool titleBars) : radio(&radio)
{
    setObjectName("fmMoreK3");
    setWindowTitle("Velmora by Dravic");
    setAttribute(Qt::WA_DeleteOnClose);
    TPanelSnapshot snapshot = radio.Snapshot();
    Qt::WindowFlags flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint;
    // The window is frameless when the caller asks for no title bars or when the host option
    // removes the caption; mousePressEvent then lets the operator drag it.
    if (!titleBars || snapshot.hostOptions.removeCaption)
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);

    // ApplyHostOptions shows or hides pnKeyboard and pnMsg, so it has to run after the message
    // column and keyboard bar exist.
    BuildFrontPanel();
    BuildMessageColumn();
    BuildKeyboardBar();
    ApplyHostOptions(snapshot);

    // None of these timers starts here. FinishActivation starts the test-mode and tune timers,
    // Activated starts the one-second activation wait, and infoWait is started elsewhere.
    tmTestMode.setInterval(500);
    tmTune.setInterval(250);
    activationWait.setSingleShot(true);
    activationWait.setInterval(1000);
    infoWait.setSingleShot(true);
    infoWait.setInterval(1000);
    connect(&tmTestMode, &QTimer::timeout, this, [this] { Housekeeping(); });
    // this->radio names the member pointer, which Release and closeEvent swap. The bare name here
    // is the constructor's reference parameter, which this lambda does not capture.
    connect(&tmTune, &QTimer::timeout, this, [this] { this->radio->TickSwrCheck(); });
    connect(&activationWait, &QTimer::timeout, this, [this] { FinishActivation(); });
    connect(&infoWait, &QTimer::timeout, this, [this] { FillInfo(); });

    const TPanelBounds& bounds = snapshot.largePanelBounds;
    // A saved top of 0 or less leaves the window where the system places it.
    if (bounds.top > 0)
        move(bounds.left, bounds.top);
    // This application-wide filter is removed in the destructor; the two calls must stay paired or
    // a deleted window would keep receiving events.
    qApp->installEventFilter(this);
    // Paints once before any timer runs, so the window never opens blank.
    Refresh(snapshot);
    Housekeeping();
}

TfmMoreK3::~TfmMoreK3()
{
    qApp->removeEventFilter(this);
}

void TfmMoreK3::BuildFrontPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, K3PanelWidth, K3PanelHeight);
    imK3Panel = new QLabel(Panel1);
    imK3Panel->setObjectName("imK3Panel");
    imK3Panel->setGeometry(0, 0, K3PanelWidth, K3PanelHeight);
    imK3Panel->setPixmap(QPixmap::fromImage(K3PanelImage()));
    // The artwork lets mouse events through to the widgets beneath it. Hot zones, built last, are
    // created after the artwork and so sit above it in Qt's sibling order.
    imK3Panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    BuildDisplayArea();
    BuildKnobBoxes();
    BuildSmallButtons();
    BuildOverlays();
    BuildHotZones();
}

void TfmMoreK3::BuildDisplayArea()
{
    pnFPanel = new QFrame(Panel1);
    pnFPanel->setObjectName("pnFPanel");
    pnFPanel->setGeometry(Place(K3DisplayArea));
    pnFPanel->setStyleSheet("#pnFPanel { background: #f5d83a; }");

    // Each text box gets its own pixel size and framing before its caption is set.
    auto text = [this](const char* name, QRect place, const char* caption, int pixels, bool framed = false) {
        auto* box = new TPaintBox(pnFPanel, name, place);
        box->pixelSize = pixels;
        box->framed = framed;
        box->SetText(caption);
        return box;
    };
    pbVfoA = text("pbVfoA", {4, 10, 12, 13}, "A", 9, true);
    pbFreqA = text("pbFreqA", {20, 4, 190, 36}, "", 28);
    pbFreqA->origin = {0, 0};
    // The edit box covers pbFreqA exactly and starts hidden. Enter hands its text to
    // EnterFrequency.
    ebFreqA = new QLineEdit(pnFPanel);
    ebFreqA->setObjectName("ebFreqA");
    ebFreqA->setGeometry(20, 4, 190, 36);
    ebFreqA->setStyleSheet("font: bold 28px; background: #fff8c0;");
    ebFreqA->setAccessibleName("VFO A");
    ebFreqA->hide();
    connect(ebFreqA, &QLineEdit::returnPressed, this, [this] { EnterFrequency(); });
    pbVfoB = text("pbVfoB", {222, 10, 12, 13}, "B", 9, true);
    pbFreqB = text("pbFreqB", {238, 8, 122, 28}, "", 20);
    pbFreqB->hide();
    imLockVfoA = new TPaintBox(pnFPanel, "imLockVfoA", {4, 28, 11, 13});
    imLockVfoA->SetPicture(PadlockPicture());
    imLockVfoB = new TPaintBox(pnFPanel, "imLockVfoB", {222, 28, 11, 13});
    imLockVfoB->SetPicture(PadlockPicture());
    imTXAIndicator = new TPaintBox(pnFPanel, "imTXAIndicator", {198, 48, 11, 9});
    // The A arrow is the B arrow mirrored left to right.
    imTXAIndicator->SetPicture(TxArrowPicture().transformed(QTransform().scale(-1, 1)));
    imTXBIndicator = new TPaintBox(pnFPanel, "imTXBIndicator", {212, 48, 11, 9});
    imTXBIndicator->SetPicture(TxArrowPicture());

    // Second row: transmit, split and the mode texts.
    pbTX = text("pbTX", {4, 45, 22, 14}, "TX", 10);
    pbSplit = text("pbSplit", {230, 44, 38, 15}, "SPLT", 10, true);
    const int modeY = 45;
    // All six mode texts share one spot at modeY, so which of them is visible decides the mode
    // shown.
    pbLsb = text("pbLsb", {30, modeY, 28, 14}, "LSB", 10);
    pbUsb = text("pbUsb", {30, modeY, 28, 14}, "USB", 10);
    pbCW = text("pbCW", {30, modeY, 28, 14}, "CW", 10);
    pbData = text("pbData", {30, modeY, 36, 14}, "DATA", 10);
    pbAM = text("pbAM", {30, modeY, 28, 14}, "AM", 10);
    pbFM = text("pbFM", {30, modeY, 28, 14}, "FM", 10);
    pbRev = text("pbRev", {68, modeY, 30, 14}, "REV", 10);
    pbText = text("pbText", {100, modeY, 12, 14}, "T", 10);
    pbSubDisp = text("pbSubDisp", {120, 44, 30, 15}, "SUB", 10, true);
    pbRitDisp = text("pbRitDisp", {154, 44, 26, 15}, "RIT", 10, true);
    pbXitDisp = text("pbXitDisp", {272, 44, 26, 15}, "XIT", 10, true);
    pbDualPB = text("pbDualPB", {302, 45, 30, 14}, "DPB", 10);

    // Third row: the radio's icons.
    const int iconY = 64;
    pbAtuDisp = text("pbAtuDisp", {2, iconY, 28, 14}, "ATU", 10);
    pbRXicon = text("pbRXicon", {30, iconY, 22, 14}, "RX", 10);
    // ANT1 and ANT2 share one rectangle, as do the three AGC texts below.
    pbANT1 = text("pbANT1", {52, iconY, 34, 14}, "ANT1", 10);
    pbANT2 = text("pbANT2", {52, iconY, 34, 14}, "ANT2", 10);
    pbPRE = text("pbPRE", {88, iconY, 28, 14}, "PRE", 10);
    pbATT = text("pbATT", {116, iconY, 28, 14}, "ATT", 10);
    pbNBicon = text("pbNBicon", {144, iconY, 22, 14}, "NB", 10);
    pbNRicon = text("pbNRicon", {166, iconY, 22, 14}, "NR", 10);
    pbAgcOff = text("pbAgcOff", {190, iconY, 42, 14}, "AGC-O", 10);
    pbAgcSlow = text("pbAgcSlow", {190, iconY, 42, 14}, "AGC-S", 10);
    pbAgcFast = text("pbAgcFast", {190, iconY, 42, 14}, "AGC-F", 10);
    pbVox = text("pbVox", {234, iconY, 28, 14}, "VOX", 10);
    pbQsk = text("pbQsk", {264, iconY, 28, 14}, "QSK", 10);
    imCWT = new TPaintBox(pnFPanel, "imCWT", {296, iconY + 1, 24, 12});
    imCWT->SetPicture(CwTunePicture());
    imNTCH = new TPaintBox(pnFPanel, "imNTCH", {322, iconY + 1, 24, 12});
    imNTCH->SetPicture(NotchPicture(false));
    // The manual-notch picture sits on the automatic one and starts hidden.
    imMANNOTCH = new TPaintBox(pnFPanel, "imMANNOTCH", {322, iconY + 1, 24, 12});
    imMANNOTCH->SetPicture(NotchPicture(true));
    imMANNOTCH->hide();

    // Bottom row: bandwidth and the S-meter reading.
    pbBandWidth = text("pbBandWidth", {2, 80, 80, 15}, "", 10);
    pbBandWidth->hide();
    pbMainSMValue = text("pbMainSMValue", {280, 78, 80, 19}, "", 15);
    pbMainSMValue->hide();
}

void TfmMoreK3::BuildKnobBoxes()
{
    const QString boxStyle = "background: #6a6d72; color: white; font: bold 11px; border: none;";
    // K3KnobBoxes holds one rectangle per level plus one more, which is used for RIT below.
    for (int i = 0; i < PanelLevelCount; ++i) {
        const TPanelRect& place = K3KnobBoxes[i];
        const TPanelControlRow& row = ControlRow(static_cast<TPanelLevel>(i));
        const std::string name(row.objectName);
        auto* outline = new QWidget(Panel1);
        // The outline's name swaps the box name's first two characters for "pb" and adds
        // "Outline": "ebXyz" becomes "pbXyzOutline".
        outline->setObjectName(QString::fromStdString("pb" + name.substr(2) + "Outline"));
        outline->setGeometry(place.x - 2, place.y - 2, place.width + 4, place.height + 4);
        outline->hide();
        levelOutlines[i] = outline;
        auto* box = new TKnobEdit(Panel1, name.c_str(), Place(place));
        box->setAccessibleName(QString::fromLatin1(row.caption));
        box->setStyleSheet(boxStyle);
        box->setAlignment(Qt::AlignCenter);
        // keyDown passes on LevelKey's answer for this level's index; releasing a key tells the
        // radio that this level is no longer being edited.
        box->keyDown = [this, i](QKeyEvent* event) { return LevelKey(i, event); };
        box->keyUp = [this, i](QKeyEvent*) { radio->EditingLevel(static_cast<TPanelLevel>(i), false); };
        // Focus draws a green outline around the box, and losing focus hides it.
        box->focusChanged = [outline](bool focused) {
            if (focused)
                OutlinePaintBox(outline, QColor(0x00, 0xff, 0x00));
            else
                outline->hide();
        };
        levelBoxes[i] = box;
    }

    const TPanelRect& ritPlace = K3KnobBoxes[PanelLevelCount];
    const TPanelControlRow& ritRow = ControlRow(TPanelControl::RitOffset);
    pbRitOutline = new QWidget(Panel1);
    pbRitOutline->setObjectName("pbRitOutline");
    pbRitOutline->setGeometry(Place(ritPlace).adjusted(-2, -2, 2, 2));
    pbRitOutline->hide();
    ebRit = new TKnobEdit(Panel1, std::string(ritRow.objectName).c_str(), Place(ritPlace));
    ebRit->setStyleSheet(boxStyle);
    ebRit->setAlignment(Qt::AlignCenter);
    ebRit->setAccessibleName(QString::fromLatin1(ritRow.caption));
    ebRit->keyDown = [this](QKeyEvent* event) { return RitKey(event); };
    ebRit->focusChanged = [this](bool focused) {
        if (focused)
            OutlinePaintBox(pbRitOutline, QColor(0x00, 0xff, 0x00));
        else
            pbRitOutline->hide();
    };
    ebRit->hide();

    pbFreqAKnobOutline = new QWidget(Panel1);
    pbFreqAKnobOutline->setObjectName("pbFreqAKnobOutline");
    pbFreqAKnobOutline->setGeometry(Place(K3FreqAKnobBox).adjusted(-2, -2, 2, 2));
    pbFreqAKnobOutline->hide();
    const TPanelControlRow& knobRow = ControlRow(TPanelControl::VfoAKnob);
    ebFreqAKnob = new TKnobEdit(Panel1, std::string(knobRow.objectName).c_str(), Place(K3FreqAKnobBox));
    ebFreqAKnob->setStyleSheet("background: #6a6d72; color: white; font: bold 24px; border: 1px solid #222;");
    ebFreqAKnob->setAlignment(Qt::AlignCenter);
    ebFreqAKnob->setAccessibleName(QString::fromLatin1(knobRow.caption));
    ebFreqAKnob->keyDown = [this](QKeyEvent* event) { return FreqKnobKey(event); };
    ebFreqAKnob->focusChanged = [this](bool focused) {
        if (focused) {
            OutlinePaintBox(pbFreqAKnobOutline, QColor(0x00, 0xff, 0x00));
            return;
        }
        pbFreqAKnobOutline->hide();
        // Leaving the VFO knob box also turns paging off on the radio.
        radio->SetPaging(false);
    };

    pbFreqIncrOutline = new QWidget(Panel1);
    pbFreqIncrOutline->setObjectName("pbFreqIncrOutline");
    pbFreqIncrOutline->setGeometry(Place(K3FreqStepBox).adjusted(-2, -2, 2, 2));
    pbFreqIncrOutline->hide();
    pnFreqStep = new QFrame(Panel1);
    const TPanelControlRow& stepRow = ControlRow(TPanelControl::FreqStep);
    pnFreqStep->setObjectName(QString::fromLatin1(stepRow.objectName));
    pnFreqStep->setGeometry(Place(K3FreqStepBox));
    pnFreqStep->setAccessibleName(QString::fromLatin1(stepRow.caption));
    pnFreqStep->setStyleSheet(
        "QFrame#pnFreqStep { background: #6a6d72; } QRadioButton { color: white; font: bold 10px; }");
    // The step panel takes focus itself while its radio buttons cannot. Its keys go through this
    // window's event filter.
    pnFreqStep->setFocusPolicy(Qt::StrongFocus);
    pnFreqStep->installEventFilter(this);
    freqStepGroup = new QButtonGroup(pnFreqStep);
    const struct {
        const char* name;
        const char* caption;
        int hz;
    } steps[] = {{"rb1Hz", "1 Hz", 1}, {"rb10Hz", "10 Hz", 10}, {"rb100Hz", "100 Hz", 100}, {"rb1KHz", "1 kHz", 1000}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(steps[i].caption, pnFreqStep);
        button->setObjectName(steps[i].name);
        button->setAccessibleName(steps[i].caption);
        // The buttons fill a 2×2 grid: i = 3 gives column 1 and row 1, at x 72 and y 22.
        button->setGeometry(4 + (i % 2) * 68, 3 + (i / 2) * 19, 66, 17);
        button->setFocusPolicy(Qt::NoFocus);
        // Each button's id is its step in hertz, so idClicked passes the step itself, and
        // Activated can find the button from knobStepHz.
        freqStepGroup->addButton(button, steps[i].hz);
    }
    connect(freqStepGroup, &QButtonGroup::idClicked, this, [this](int hz) { radio->SetKnobStep(hz); });

    pnPercentAFGain = new QLabel(Panel1);
    pnPercentAFGain->setObjectName("pnPercentAFGain");
    pnPercentAFGain->setGeometry(Place(K3PercentAfGain));
    pnPercentRFGain = new QLabel(Panel1);
    pnPercentRFGain->setObjectName("pnPercentRFGain");
    pnPercentRFGain->setGeometry(Place(K3PercentRfGain));
    for (QLabel* percent : {pnPercentAFGain, pnPercentRFGain}) {
        percent->setAlignment(Qt::AlignCenter);
        percent->setStyleSheet("color: white; font: bold 10px;");
    }
    connect(levelBoxes[0], &QLineEdit::textChanged, this, [this](const QString& text) {
        // Box 0's text as a percent, truncated: 255 × 0.3922 = 100.01 shows as 100%. A text that
        // is not a number counts as 0.
        pnPercentAFGain->setText(QString::number(static_cast<int>(text.toInt() * 0.3922)) + "%");
    });
    connect(levelBoxes[2], &QLineEdit::textChanged, this, [this](const QString& text) {
        // Box 2 uses 0.4, so 250 shows as 100%.
        pnPercentRFGain->setText(QString::number(static_cast<int>(text.toInt() * 0.4)) + "%");
    });

    const QColor gray(0x80, 0x80, 0x80);
    // Every LED but the meters one starts gray; only shMeters has this window filtering its
    // events.
    shTX = new TLed(Panel1, "shTX", Place(K3TxLed), gray);
    shDeltaFreq = new TLed(Panel1, "shDeltaFreq", Place(K3DeltaFreqLed), gray);
    shRitXitMinus = new TLed(Panel1, "shRitXitMinus", Place(K3RitMinusLed), gray);
    shRitGreen = new TLed(Panel1, "shRitGreen", Place(K3RitZeroLed), gray);
    shRitXitPlus = new TLed(Panel1, "shRitXitPlus", Place(K3RitPlusLed), gray);
    shMeters = new TLed(Panel1, "shMeters", Place(K3MetersButton), QColor(Qt::yellow));
    shMeters->setToolTip("Toggle separate meters display ");
    shMeters->setAccessibleName("Meters");
    shMeters->installEventFilter(this);
}

void TfmMoreK3::BuildSmallButtons()
{
    const QColor gray(0x55, 0x58, 0x5c);
    pnMore = SmallButton(Panel1, "pnMore", "Info", K3InfoButton, "", gray);
    pnTabs = SmallButton(Panel1, "pnTabs", "Config", K3ConfigButton, "Click to set/order tabs", gray);
    pnAntSwr = SmallButton(Panel1, "pnAntSwr", "SWR", K3SwrButton, "Click to read Antenna SWR", gray);
    pnSmall = SmallButton(Panel1, "pnSmall", "Small", K3SmallButton,
                          "Closes this display and calls the small control display", gray);
    pnClose = SmallButton(Panel1, "pnClose", "X", K3CloseButton, "Close the Velmora", QColor(0xc0, 0x10, 0x10));
    connect(pnMore, &QPushButton::clicked, this, [this] { ToggleInfo(); });
    // Settings are reloaded before the host's callback runs. Release clears the callback, so after
    // that only the reload happens.
    connect(pnTabs, &QPushButton::clicked, this, [this] {
        radio->ReloadSettings();
        if (configRequested)
            configRequested();
    });
    connect(pnAntSwr, &QPushButton::clicked, this, [this] { StartSwrCheck(); });
    connect(pnSmall, &QPushButton::clicked, this, [this] {
        // The radio is asked for the small panel first; the close then runs the usual teardown.
        radio->RequestSmallPanel();
        close();
    });
    connect(pnClose, &QPushButton::clicked, this, [this] { close(); });
    pnWarn = new QLabel("Warning: K3 Test Mode - No RF", Panel1);
    pnWarn->setObjectName("pnWarn");
    pnWarn->setGeometry(Place(K3TestWarning));
    pnWarn->setAlignment(Qt::AlignCenter);
    pnWarn->setStyleSheet("background: #d01010; color: white; font: bold 11px;");
    // The warning starts hidden; ApplyHostOptions shows it from the radio's test-mode flag.
    pnWarn->hide();
}

void TfmMoreK3::BuildHotZones()
{
    for (const THotZone& zone : K3HotZones) {
        auto* box = new THotZoneBox(Panel1, zone);
        // holdMs is read on every use, so a new value cached by Activated reaches boxes that were
        // built earlier.
        box->holdMs = [this] { return holdMs; };
        // The zone is captured by reference to its table entry, so that entry must outlive the
        // box.
        box->released = [this, &zone](bool hold) { ZoneReleased(zone, hold); };
        box->pressed = [this, &zone](bool right) { ZonePressed(zone, right); };
        hotZones.push_back(box);
    }
}

void TfmMoreK3::ApplyHostOptions(const TPanelSnapshot& snapshot)
{
    ShowControl(pnTabs, !snapshot.hostOptions.hideConfigPanel);
    ShowControl(pnClose, !snapshot.hostOptions.hideClosePanel);
    ShowControl(pnSmall, !snapshot.hostOptions.hideSmallPanel);
    ShowControl(pnWarn, snapshot.radio.testMode);
    ShowControl(pnKeyboard, snapshot.hostOptions.showKeyboard);
    ShowControl(pnMsg, snapshot.hostOptions.showMsgButtons);
    ApplyStripLayout(snapshot.hostOptions.PanelLayout());
}

void TfmMoreK3::Release()
{
    // Later calls, including the LargePanelClosed report that close() makes through closeEvent, go
    // to ReleasedRadio() instead of the radio that was released.
    radio = &ReleasedRadio();
    // Both act on the radio that has gone.
    configRequested = nullptr;
    memoryPadRequested = nullptr;
    close();
}

void TfmMoreK3::closeEvent(QCloseEvent* event)
{
    // The flag makes the teardown run once; a second close only accepts. The timers stop before
    // the radio is swapped, so none of them reaches the released radio.
    if (!closing) {
        closing = true;
        tmTune.stop();
        tmTestMode.stop();
        activationWait.stop();
        infoWait.stop();
        QRect frame = frameGeometry();
        // Right and bottom are passed as exclusive edges, as in the K2 panel. Since
        // WA_DeleteOnClose is set, the window is deleted after the close is accepted.
        radio->LargePanelClosed({frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1});
        radio = &ReleasedRadio();
    }
    event->accept();
}

void TfmMoreK3::showEvent(QShowEvent* event)
{
    // A panel shown beside the window the operator types in is not activated, yet its
    // displays and timers run from the start.
    if (!event->spontaneous())
        Activated();
    QWidget::showEvent(event);
}

bool TfmMoreK3::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activated();
    return QWidget::event(event);
}

void TfmMoreK3::mousePressEvent(QMouseEvent* event)
{
    // Without a title bar the operator drags the window by its background.
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        // The offset keeps the cursor's grip on the frame. Pressing at (130, 60) on a frame at
        // (100, 50) stores (30, 10), so a cursor at (230, 160) moves the frame to (200, 150).
        dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void TfmMoreK3::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset);
}

void TfmMoreK3::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
}

void TfmMoreK3::Activated()
{
    // Shown and activated at once: one activation, already waiting for the radio's answer.
    if (activationWait.isActive())
        return;
    radio->ReloadSettings();
    TPanelSnapshot snapshot = radio->Snapshot();
    holdMs = snapshot.holdMs;
    for (THotZoneBox* zone : hotZones)
        zone->ClearHover();
    // If knobStepHz is not 1, 10, 100 or 1000, no button matches and the current check stays.
    if (QAbstractButton* step = freqStepGroup->button(snapshot.knobStepHz))
        step->setChecked(true);
    // The radio answers which VFO receives; the rest waits a second for that answer without
    // holding up the window.
    radio->SendPanelCommand("FR;");
    activationWait.start();
}

void TfmMoreK3::FinishActivation()
{
    TPanelSnapshot snapshot = radio->Snapshot();
    pbTX->show();
    ShowLocks(snapshot.radio.lockState);
    // The level boxes at indexes 1 and 3 are shown only when the radio has a sub receiver.
    ShowControl(levelBoxes[1], snapshot.radio.hasSubReceiver);
    ShowControl(levelBoxes[3], snapshot.radio.hasSubReceiver);
    // Setting the AF text also updates its percent label through textChanged.
    levelBoxes[0]->setText(QString::number(snapshot.Level(TPanelLevel::AfGain)));
    // start() restarts a timer that is already running, so each activation begins a fresh 500 ms
    // and 250 ms cycle.
    tmTestMode.start();
    tmTune.start();
}

}   // namespace tarnwick
