// The K3 front panel: a picture of the radio's panel whose keys act as the radio's keys,
// with a live copy of its display. One per radio slot; it paints from snapshots of the
// radio and acts on it through IPanelActions only.
#pragma once
#include <array>
#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "K3MenuFile.h"
#include "PanelActions.h"
#include "PanelSnapshot.h"

class QButtonGroup;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tarnwick {

class TPaintBox;
class TLed;
class THotZoneBox;
class TKnobEdit;
struct THotZone;

// The panel window for one radio: Refresh paints snapshots into the display widgets, eventFilter
// and the hot zones turn the operator's keys and clicks into calls on radio, and the menu, info,
// meters and warning overlays lie over the display area.
class TfmMoreK3 : public QWidget {
public:
    TfmMoreK3(IPanelActions& radio, bool titleBars);
    ~TfmMoreK3() override;

    // Paints what changed since the last snapshot.
    void Refresh(const TPanelSnapshot& snapshot);
    void ShowSwrStrip(const QString& caption, bool enable);
    // Gives focus by Tab only to the controls named in tabStops with a non-negative order, chained
    // in ascending order; every other control with a tab-stop id takes the focus only by click.
    void ApplyTabStops(const std::vector<TTabStop>& tabStops);
    void FocusVfoAKnob();
    // The radio is going away: close without it.
    void Release();

    // The operator asked for the tab-stop configuration.
    std::function<void()> configRequested;
    // The operator asked for the quick memory pad.
    std::function<void()> memoryPadRequested;

protected:
    bool event(QEvent* event) override;
    // Sees key presses and releases before the focused control does: Tab in the keyboard strip,
    // Ctrl+W there and Escape are consumed here, while other presses only stop message sending and
    // pass on.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Building the window.
    void BuildFrontPanel();
    void BuildDisplayArea();
    void BuildKnobBoxes();
    void BuildSmallButtons();
    void BuildHotZones();
    void BuildOverlays();
    void BuildMenuOverlay();
    void BuildInfoOverlay();
    void BuildMetersOverlay();
    void BuildWarningOverlay();
    void BuildMessageColumn();
    void BuildKeyboardBar();
    void ApplyHostOptions(const TPanelSnapshot& snapshot);

    // Display.
    void ShowVfoA(int32_t frequencyHz);
    void ShowModes(int modeIndex);
    void ShowLevels(const TPanelSnapshot& snapshot);
    void ShowRitXit(const TPanelSnapshot& snapshot);
    void ShowLocks(uint8_t lockState);
    void ShowSMeter(const TPanelSnapshot& snapshot);

    // Keys and knobs.
    void ZoneReleased(const THotZone& zone, bool hold);
    // A hot-zone key pressed; right marks the right mouse button, which sends only the key's hold
    // switch.
    void ZonePressed(const THotZone& zone, bool right);
    // Takes the step and mirror as ints and casts them back to TZoneStep and TPanelMirror; a step
    // with no case does nothing.
    void RunStep(int step, int mirror, const THotZone& zone);
    void SplitHold();
    // LevelKey, FreqKnobKey and RitKey return true when they have used the key, false to let the
    // edit box handle it.
    bool LevelKey(int level, QKeyEvent* event);
    bool FreqKnobKey(QKeyEvent* event);
    bool RitKey(QKeyEvent* event);
    void OpenFrequencyEntry();
    void EnterFrequency();
    bool ReadNumber(const QString& text, int64_t& value) const;

    // Overlays.
    void ToggleMenuMode();
    void MenuTypeChosen(const QString& menuType);
    void StepMenuEntry(bool up);
    void StepMenuValue(bool up);
    void ToggleMenuHelp();
    void BuildMenuHelp();
    void MenuNameChanged();
    void ToggleInfo();
    void FillInfo();
    void ToggleMeters();
    void OpenPowerOffWarning();
    void CloseWarning(bool powerOff);
    void StartSwrCheck();
    void RestoreDisplayView();

    // Strips, housekeeping and activation.
    void MessageKey(int slot, int pair, bool green);
    void LogKey();
    void KeyboardTextEdited(const QString& text);
    void NoteKeyboardCaret();
    void EmptyKeyboard();
    void ClearKeyboard();
    void Housekeeping();
    void ApplyStripLayout(int layout);
    void Activated();
    void FinishActivation();
    void EscapePressed();

    // Never null: the released radio once the real one has gone.
    IPanelActions* radio;
    // The last snapshot painted by Refresh; RunStep and eventFilter read its test mode and host
    // options.
    TPanelSnapshot shown;
    int holdMs = 1000;

    QFrame* Panel1 = nullptr;
    QLabel* imK3Panel = nullptr;
    QFrame* pnFPanel = nullptr;
    // Display area.
    QLineEdit* ebFreqA = nullptr;
    // Painted parts of the display; Refresh shows or hides each one from the snapshot.
    TPaintBox *pbFreqA = nullptr, *pbFreqB = nullptr, *pbVfoA = nullptr, *pbVfoB = nullptr, *pbTX = nullptr;
    TPaintBox *imTXAIndicator = nullptr, *imTXBIndicator = nullptr, *pbSplit = nullptr;
    TPaintBox *pbLsb = nullptr, *pbUsb = nullptr, *pbCW = nullptr, *pbData = nullptr, *pbRev = nullptr;
    TPaintBox *pbAM = nullptr, *pbFM = nullptr, *pbText = nullptr;
    TPaintBox *pbSubDisp = nullptr, *pbRitDisp = nullptr, *pbXitDisp = nullptr;
    TPaintBox *pbAtuDisp = nullptr, *pbRXicon = nullptr, *pbANT1 = nullptr, *pbANT2 = nullptr;
    TPaintBox *pbPRE = nullptr, *pbATT = nullptr, *pbNBicon = nullptr, *pbNRicon = nullptr;
    TPaintBox *pbAgcOff = nullptr, *pbAgcSlow = nullptr, *pbAgcFast = nullptr;
    TPaintBox *pbVox = nullptr, *pbQsk = nullptr, *pbDualPB = nullptr;
    TPaintBox *pbBandWidth = nullptr, *pbMainSMValue = nullptr;
    TPaintBox *imLockVfoA = nullptr, *imLockVfoB = nullptr, *imCWT = nullptr, *imNTCH = nullptr, *imMANNOTCH = nullptr;
    // Knobs.
    std::array<TKnobEdit*, PanelLevelCount> levelBoxes{};
    std::array<QWidget*, PanelLevelCount> levelOutlines{};
    // The knob box keeps an unsent typed frequency while it has the focus; ebRit is shown only
    // while RIT or XIT is on.
    TKnobEdit *ebFreqAKnob = nullptr, *ebRit = nullptr;
    QWidget *pbFreqAKnobOutline = nullptr, *pbRitOutline = nullptr, *pbFreqIncrOutline = nullptr;
    // Turns green, with its outline shown, while it holds the focus, through eventFilter.
    QFrame* pnFreqStep = nullptr;
    QButtonGroup* freqStepGroup = nullptr;
    QLabel *pnPercentAFGain = nullptr, *pnPercentRFGain = nullptr;
    // Gray when off; the three RIT/XIT LEDs light yellow for a positive or negative offset and
    // green for zero.
    TLed *shTX = nullptr, *shDeltaFreq = nullptr, *shRitXitMinus = nullptr, *shRitGreen = nullptr,
         *shRitXitPlus = nullptr;
    // A press on it, caught by eventFilter, toggles the meters overlay and goes no further.
    TLed* shMeters = nullptr;
    // Small buttons.
    QPushButton *pnMore = nullptr, *pnTabs = nullptr, *pnAntSwr = nullptr, *pnSmall = nullptr, *pnClose = nullptr;
    QLabel* pnWarn = nullptr;
    std::vector<THotZoneBox*> hotZones;
    // Overlays.
    QFrame *pnInfo = nullptr, *pnMeters = nullptr, *pnMenu = nullptr, *pnWarning = nullptr;
    QPlainTextEdit* moMenuHelp = nullptr;
    QLabel *lblOptions = nullptr, *lblMCUFW = nullptr, *lblDSPFW = nullptr, *lblAuxDSPFW = nullptr;
    QLabel *lblFPanFW = nullptr, *lblDVRFW = nullptr, *lblAutoInfo = nullptr, *lblCmdMode = nullptr;
    // While the radio's LCD text is non-empty, Refresh puts the menu value text in the top box.
    QLineEdit *ebTopMenu = nullptr, *ebBotMenu = nullptr;
    QWidget *udTopMenu = nullptr, *udBotMenu = nullptr;
    QListWidget* lbMenuType = nullptr;
    // S-meter segments: bar i is lit while i is below the reading.
    std::vector<QWidget*> bars;
    TPaintBox* pbSMValue = nullptr;
    QLabel* lblWarnMsg = nullptr;
    // Strips.
    QFrame *pnMsg = nullptr, *pnKeyboard = nullptr;
    QLabel* keyboardPicture = nullptr;
    std::array<QToolButton*, 7> greenKeys{}, redKeys{};
    QLineEdit* ebKeyboard = nullptr;
    QPushButton* bnClear = nullptr;
    int keyboardLimit = 80;
    // Where the next typed text lands: the caret, or the start of the selection it replaces.
    int keyboardEditStart = 0;

    // Overlay memory.
    bool displayWasVisible = true, infoWasVisible = false, metersShown = false, menuMode = false;
    bool infoPending = false;
    TMenuEntries menu;
    int menuIndex = 0;

    // EscapePressed stops tmTestMode and tmTune before it closes the window.
    QTimer tmTestMode, tmTune, activationWait, infoWait;
    QPoint dragOffset;
    bool dragging = false;
    bool closing = false;
};

}   // namespace tarnwick
