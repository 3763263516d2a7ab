// "K2 More Controls": the K2's panel, shown in place of the K3 front panel. The K2's keys
// go out as its own key emulation, "SW" and two digits.
#pragma once
#include "TSliderPanel.h"

namespace tarnwick {

class TfmMoreK2 : public TSliderPanel {
public:
    static constexpr int PanelWidth = 343, PanelHeight = 229;
    // The radio needs this long between MSG and the message number.
    static constexpr int MessageKeyGapMs = 200;

    explicit TfmMoreK2(IPanelActions& radio, const TPanelHost& host = {}, QWidget* parent = nullptr);

    void Refresh(const TPanelSnapshot& shown) override;

protected:
    int RitLine() const override { return 25; }
    bool Selectable(int value) const override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}   // namespace tarnwick
