// "Configure": the driver's settings dialog for one radio. It shows the settings the engine
// read from the radio's settings file and its quick memories, preferred powers and tab
// stops; Apply hands back what the operator chose, Cancel and Esc nothing.
#pragma once
#include <QDialog>
#include <QListWidget>
#include <vector>

#include "ConfigDialogResult.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QScrollArea;
class QTableWidget;

namespace tarnwick {

// The tab-stop list: the operator drags a line to its new place; Ctrl+Up and Ctrl+Down
// move the current line for those who stay on the keyboard.
class TTabStopList : public QListWidget {
public:
    explicit TTabStopList(QWidget* parent);
    // Takes the line out of its place and puts it in at the other, check mark and all.
    void MoveLine(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int dragIndex = -1;
};

class TfmSetTabs : public QDialog {
public:
    static constexpr int QuickMemoryRows = 10;

    explicit TfmSetTabs(QWidget* parent = nullptr);

    void Fill(const TDriverSettings& values, const TRadioLists& lists);
    // What the controls hold now, as the engine stores it.
    TConfigDialogResult Result() const;
    bool Applied() const { return applied; }

private:
    struct TQuickMemoryRowControls {
        QFrame* panel;
        QLineEdit* number;
        QLineEdit* caption;
        QLineEdit* vfoA;
        QLineEdit* vfoB;
        QComboBox* mode;
        QComboBox* antenna;
    };

    QGroupBox* RadioGroup(const char* name, const QString& caption, const std::vector<const char*>& items, int columns,
                          QButtonGroup*& group);
    QComboBox* ChoiceList(const char* name, const std::vector<const char*>& items);
    void BuildPreferredPowerGrid();
    void BuildQuickMemoryRows();
    TQuickMemoryRowControls* RowOf(const std::string& id);
    void bnApplyClick();

    QButtonGroup* rgHoldTime = nullptr;
    QButtonGroup* rgRitIncrement = nullptr;
    QComboBox* cbPage = nullptr;
    QComboBox* cbWatts = nullptr;
    QComboBox* cbTimeOut = nullptr;
    QCheckBox* ckbMaintainMode = nullptr;
    QCheckBox* ckbCWTune = nullptr;
    QCheckBox* ckbEnablePrefPower = nullptr;
    QTableWidget* sgPrefPower = nullptr;
    QScrollArea* sbQMems = nullptr;
    TTabStopList* cklbTabs = nullptr;
    std::vector<TQuickMemoryRowControls> rows;
    bool applied = false;
};

}   // namespace tarnwick
