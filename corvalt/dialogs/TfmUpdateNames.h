// Adding the names of newly worked operators to the names history.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class TfmUpdateNames : public QDialog {
    Q_OBJECT
public:
    static constexpr int EntryRows = 10;

    explicit TfmUpdateNames(const std::string& namesFile, QWidget* parent = nullptr);

    // "Update Names Data": the dialog over the main window for the program's names file.
    static void Run(const std::string& namesFile, QWidget* mainWindow);

    QLabel* Label1;
    QTableWidget* sgNames;
    QPushButton* bnApply;
    QPushButton* bnClear;
    QPushButton* bnClose;

    void bnApplyClick();
    void bnClearClick();
    void bnCloseClick();

    std::string NamesFile;
    std::vector<std::string> KnownCalls;
    bool Unsaved = false;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sgNamesSetEditText(int row, int column);
    // "NEW CALL" or "DUPE CALL" for a call that passes the check; a failing one leaves the status.
    void ShowCallStatus(int row, const std::string& call);
    std::string Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    bool HasNewCall() const;
    void ClearEntries();
    void FocusFirstEmptyCall();
};
