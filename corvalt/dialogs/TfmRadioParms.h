// The band limits dialog: the eleven bands' edges and mode ranges, ready-made licence sets,
// the operator's own sets, and Apply.
#pragma once
#include <QDialog>
#include <string>

#include "BandLimitSet.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TCorvaltApp;

struct TBandLimitFiles {
    std::string AllocationChart, Extra, Advanced, General, DocumentsFolder;
};

class TfmRadioParms : public QDialog {
    Q_OBJECT
public:
    explicit TfmRadioParms(QWidget* parent = nullptr);

    // "Set Band Limits": refills the grid from the application's bands and, when the
    // operator applied, hands the rows to the bands and the radio restart file (and so to the driver).
    bool Run(TCorvaltApp& app, QWidget* mainWindow);

    // What the opener hands in before showing.
    TBandLimitFiles Files;
    std::string ModeText;

    std::string MostRecentFile() const;
    void LoadSetFile(const std::string& path, const std::string& captionText);
    TBandLimitRows GridRows() const;
    void SetGridRows(const TBandLimitRows& rows);
    // Writes the grid as a set file; false (after telling the operator) when it cannot be
    // stored: a bad cell or a file that cannot be written.
    bool StoreSet(const std::string& path);
    void FormActivate();

    QLabel* pnBandLimitHdr;
    QTableWidget* sgBandLimits;
    QPlainTextEdit* moInstruct;
    QPushButton* bnApply;
    QPushButton* bnClose;
    QMenu* puBandLimits;
    QAction* AllocationChart1;
    QAction* LoadFCCExtra1;
    QAction* LoadFCCAdvanced1;
    QAction* LoadFCCGeneral1;
    QAction* LoadSavedCase1;
    QAction* LoadMostRecent1;
    QAction* SaveCurrentLimitsAs1;
    QFileDialog* SaveDialog1;
    QFileDialog* OpenDialog1;
    bool Applied = false;

    void bnApplyClick();
    void LoadSavedCaseClick();
    void SaveCurrentLimitsAsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Highlight(int firstColumn);
    int highlighted = 3;
};
