// What the small K3 panel and the K2 panel share: VFO A and B as text, RIT, keyer speed,
// filter bandwidth and a clock, refreshed once a second from the radio's state, and one
// slider that adjusts the value the operator selected, by the chosen step.
#pragma once
#include <QPoint>
#include <QWidget>

#include "PanelActions.h"
#include "PanelControls.h"
#include "PanelHost.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tarnwick {

class TPictureButton;

class TSliderPanel : public QWidget {
public:
    // The tags of the controls that select a value for the slider.
    enum TSelection { NoSelection = -1, AfGain = 6, RfGain = 9, Xfil = 14, Speed = 22, VfoA = 24, VfoB = 34, Rit = 41 };
    enum TBox { BoxAfGain, BoxRfGain, BoxRit, BoxSpeed, BoxVfoA, BoxVfoB, BoxBandwidth, BoxCount };

    TSliderPanel(IPanelActions& radio, const TPanelHost& host, bool k2, QWidget* parent);

    IPanelActions& Radio() const { return radio; }
    // One display-manager tick, painted from the radio as it was then.
    virtual void Refresh(const TPanelSnapshot& shown) = 0;
    int Selection() const { return selection; }
    int StepHz() const { return stepHz; }
    bool EditMode(TBox box) const { return editMode[box]; }

    void Select(int value);
    void Release();
    void SetStep(int hz);

protected:
    // The radio's key, by its K3 code or its K2 code.
    void SendKey(TPanelKey key, bool hold = false);
    QLineEdit* Box(TBox box, const char* name, const QString& accessible);
    QPushButton* Key(const QString& name, const QString& caption, const QString& hint = {});
    void ShowPair(QWidget* on, QWidget* off, bool showOn);
    void NormalColours();
    void RefreshClock(const TPanelSnapshot& shown);
    // False while the box is being edited, has the focus, or waits for the radio to reach a typed frequency.
    bool RefreshVfo(TBox box, int32_t frequency, int32_t& pending);
    void RefreshValue(TBox box, const QString& text);
    void RefreshPictures(const TPanelSnapshot& shown);
    // The pressed key's mirror flips at once; the pair shows the flipped state.
    void TogglePair(TPictureButton* on, TPictureButton* off, TPanelMirror mirror, bool TRadioState::*shown,
                    TPanelKey key, bool hold);
    void ClearRit();
    void RitOff();
    // Between the two: the K3 panel's own keys; the K2's differ.
    virtual int RitLine() const = 0;
    virtual bool Selectable(int value) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    IPanelActions& radio;
    const TPanelHost host;
    const bool k2;
    QLineEdit* boxes[BoxCount] = {};
    bool editMode[BoxCount] = {};
    int32_t pendingA = -1, pendingB = -1;
    int selection = NoSelection;
    int stepHz = 1000;
    int32_t sliderLowkHz = 0;

    // Null until built: the boxes' event filter sees events while the window is built.
    TPictureButton *bbFreq = nullptr, *bbFreqB = nullptr, *bbCopyA2B = nullptr, *bbExchAB = nullptr;
    TPictureButton *bbRitOn = nullptr, *bbRitOff = nullptr, *bbSliderMin = nullptr, *bbSliderMax = nullptr;
    TPictureButton *bbPreOn = nullptr, *bbPreOff = nullptr, *bbAttOn = nullptr, *bbAttOff = nullptr;
    TPictureButton *bbNBOn = nullptr, *bbNBOff = nullptr, *bbAGC_Off = nullptr, *bbAGC_Slow = nullptr,
                   *bbAGC_Fast = nullptr;
    QRadioButton *rb10Hz = nullptr, *rb100Hz = nullptr, *rbOneKHz = nullptr, *rbNormClock = nullptr,
                 *rbSessionClock = nullptr;
    QPushButton *bnBandUp = nullptr, *bnBandDown = nullptr, *bnCLR = nullptr, *bnRelease = nullptr, *bnSpeed = nullptr,
                *bnXfil = nullptr;
    QSlider* tbAdjust = nullptr;
    QLineEdit* ebClock = nullptr;
    QLabel* lblBW = nullptr;

private:
    void SetupSlider(int minimum, int maximum, int page, int line, int position);
    // The control's range and steps; a line above 0 replaces the row's.
    void SetupSliderFor(const TPanelControlRow& row, int position, int line = 0);
    bool SetupVfoSlider(int vfo);
    void ApplySliderValue(int position);
    void SliderEnd(bool upper);
    // A value typed into the box goes to the radio on Enter and on leaving the box, never
    // keystroke by keystroke; tellWhy shows what was wrong with one the radio cannot take.
    // False for a value refused or blank: it stays in the box to be mended.
    bool Commit(TBox box, bool tellWhy);
    TBox BoxOf(QObject* watched) const;

    QPoint dragOffset;
};

}   // namespace tarnwick
