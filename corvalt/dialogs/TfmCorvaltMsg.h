// The message editor: the six keyed messages of a template, the macro characters and the Auto CQ delay.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "MessageTemplateRows.h"

class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TCorvaltApp;

class TfmCorvaltMsg : public QDialog {
    Q_OBJECT
public:
    explicit TfmCorvaltMsg(TCorvaltApp& app, QWidget* parent = nullptr);

    // "Edit Current Template" and "Set Auto CQ Delay": the program's template; true when the
    // operator updated it.
    static bool EditTemplate(TCorvaltApp& app, QWidget* mainWindow);
    // "Load Template From File": a file chosen first, then the editor on it.
    static bool EditTemplateFromFile(TCorvaltApp& app, QWidget* mainWindow);

    // Loads the rows of a template file; a file that cannot be read says so and loads nothing.
    void LoadRows(const std::string& path);
    // Selects the delay in the drop-down; no selection when it is not one of the choices.
    void SelectAutoCqDelay(int seconds);
    // Inserts a macro character with a blank on each side at the caret of an edit box.
    void InsertSymbol(QLineEdit& edit, char macro);
    std::vector<TMessageRow> Rows() const;

    QPlainTextEdit* moInstruct;
    QScrollArea* sbMsgEdit;
    QFrame* pnsbMsg;
    QPushButton* bnsbMsg;
    QLineEdit* ebsbMsg;
    QFrame* pnAutoCQ;
    QLabel* lblAutoCQ;
    QComboBox* cbAutoCQDelay;
    QFrame* pnButtons;
    QPushButton* bnSaveAs;
    QPushButton* bnSave;
    QPushButton* bnClose;
    QMenu* puSymbols;
    QFileDialog* SaveDialog1;

    std::vector<QLineEdit*> RowEdits;
    std::vector<QPushButton*> RowButtons;
    bool Changed = false;
    bool Updated = false;

    void bnSaveClick();
    void bnSaveAsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddRow(const TMessageRow& row);
    void ShowSymbolMenu(QLineEdit* edit, const QPoint& position);
    void FitHeight();

    TCorvaltApp& app;
    QWidget* rowArea;
    QLineEdit* symbolTarget = nullptr;
};
