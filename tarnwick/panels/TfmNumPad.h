// "Quick Memory Access": a ten-key pad, one key per quick memory. A key whose memory holds
// no frequencies is hidden; pressing a key (or typing its digit) picks that memory and
// closes the pad. The caller recalls the memory once the pad is gone, so the radio's
// half-second waits between the VFO commands never hold a window open.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "ListRecords.h"

namespace tarnwick {

class TfmNumPad : public QDialog {
public:
    static constexpr int KeyCount = 10;
    // Wide enough for a window manager to show the title whole beside its buttons.
    static constexpr int PadWidth = 281, PadHeight = 274;
    static constexpr int KeyWidth = 69, KeyHeight = 33;

    explicit TfmNumPad(QWidget* parent = nullptr);

    // Key i follows the i-th memory of the list.
    void Fill(const std::vector<TQuickMemory>& memories);
    // The digit of the key pressed; empty when the pad was closed without one.
    const std::string& ChosenId() const { return chosenId; }
    // Where a key sits on the pad picture.
    static QRect KeyRect(int digit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int digit);

    QWidget* pbNum[KeyCount] = {};
    std::string chosenId;
};

}   // namespace tarnwick
