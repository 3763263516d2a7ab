// "Small K3 Control Subset": the compact, always-on-top K3 panel many operators keep
// beside their logger instead of the full front panel. F1 to F12 reach most of it.
#pragma once
#include <QElapsedTimer>

#include "TSliderPanel.h"

class QStatusBar;
class QTimer;

namespace tarnwick {

class TfmSmallMoreK3 : public TSliderPanel {
public:
    static constexpr int PanelWidth = 360, PanelHeight = 269;

    explicit TfmSmallMoreK3(IPanelActions& radio, const TPanelHost& host = {}, bool titleBars = false,
                            QWidget* parent = nullptr);

    void Refresh(const TPanelSnapshot& shown) override;
    // The panel's own SWR check: tune power, TUNE, then everything back after the tune time.
    void StartSwrCheck();
    void EnableSwrButton();

protected:
    int RitLine() const override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FunctionKey(QKeyEvent* event);
    void ToggleSelection(int key, int value);
    void EndSwrCheck();

    QPushButton *bnAFG = nullptr, *bnRFG = nullptr, *bnSWR = nullptr, *bnFull = nullptr;
    TPictureButton *bbNROn = nullptr, *bbNROff = nullptr;
    QTimer* tmTune = nullptr;
    QElapsedTimer tuneClock;
    int64_t tuneLengthMs = 0;
    // F1 to F12; only F1 to F6 and F8 toggle.
    bool functionKeyDown[12] = {};
};

}   // namespace tarnwick
