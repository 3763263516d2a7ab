/*
 * Edits a grid of band limits. Row 0 holds the headings and each later row one band: its name, its
 * legal edges, then a min/max pair for each of CW, PH and RY. Run fills the grid from the
 * application's bands and shows it modally. Apply checks the grid and writes it to the most-recent
 * file; only then does Run hand each row back to the application and write the restart file. The
 * header and grid share a context menu that loads set files into the grid or saves the grid under
 * another name. Highlight marks the column pair for the radio's current mode.
 */
#include "TfmRadioParms.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <velmora/Files.h>
#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>
#include <velmora/Shell.h>

#include <TextHelpers.h>

#include "CorvaltApp.h"
#include "DialogPlacement.h"
#include "TextFields.h"

namespace {

// FormHeight leaves room for the stacked sections: 17 + 193 + 23 = 233, then the buttons at 243
// with height 28 end at 271.
constexpr int FormWidth = 617, FormHeight = 275;
constexpr int HeaderHeight = 17, GridHeight = 193, InstructHeight = 23;
// Columns 0 to 2 are read-only and painted in the button colour; FixedColumns is the boundary used
// by both rules.
constexpr int Columns = 9, Rows = 12, FixedColumns = 3;
// The order matches TBandLimitRow::Cells shifted by one column: Cells[0] is FCC Min in grid column
// 1, and Cells[7] is OpMax RY in grid column 8.
constexpr const char* Headings[Columns] = {"Band",     "FCC Min",  "FCC Max",  "OpMin CW", "OpMax CW",
                                           "OpMin PH", "OpMax PH", "OpMin RY", "OpMax RY"};
// Prefixed to the name of the loaded set, giving for example "Band Limits(KHz) ... Extra".
constexpr const char* CaptionPrefix = "Band Limits(KHz) ... ";

}   // namespace

TfmRadioParms::TfmRadioParms(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmRadioParms");
    setWindowTitle("Setting Radio Bandlimits");

    pnBandLimitHdr = new QLabel("Band Limits (KHz) ...", this);
    pnBandLimitHdr->setObjectName("pnBandLimitHdr");
    pnBandLimitHdr->setAccessibleName(pnBandLimitHdr->text());
    pnBandLimitHdr->setToolTip("Right click to load from specific sets");
    pnBandLimitHdr->setAlignment(Qt::AlignCenter);
    pnBandLimitHdr->setFrameShape(QFrame::Panel);
    pnBandLimitHdr->setGeometry(0, 0, FormWidth, HeaderHeight);
    pnBandLimitHdr->setContextMenuPolicy(Qt::CustomContextMenu);

    sgBandLimits = new QTableWidget(Rows, Columns, this);
    sgBandLimits->setObjectName("sgBandLimits");
    sgBandLimits->setAccessibleName("Band Limits");
    // Headings sit in row 0 as ordinary items, so the built-in headers would only add a second,
    // numbered header.
    sgBandLimits->horizontalHeader()->hide();
    sgBandLimits->verticalHeader()->hide();
    sgBandLimits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgBandLimits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgBandLimits->setTabKeyNavigation(true);
    sgBandLimits->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key or click on an editable cell starts editing, so numbers can be typed straight in.
    sgBandLimits->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgBandLimits->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont small = sgBandLimits->font();
    small.setPointSize(8);
    sgBandLimits->setFont(small);
    sgBandLimits->setStyleSheet("QTableWidget { color: black; gridline-color: #808080; }");
    sgBandLimits->verticalHeader()->setMinimumSectionSize(15);
    // Eight columns of 64 plus a last column of 92 make 604 pixels, which fits inside the grid's
    // 613-pixel width with the scroll bars off.
    for (int column = 0; column < Columns; ++column)
        sgBandLimits->setColumnWidth(column, column == Columns - 1 ? 92 : 64);
    for (int row = 0; row < Rows; ++row) {
        // Twelve rows of 15 pixels make 180, inside the 193-pixel grid, so no row is hidden.
        sgBandLimits->setRowHeight(row, 15);
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignTop);
            // The band names, the legal edges and the headings come from the sets, not the keyboard.
            if (row == 0 || column < FixedColumns)
                item->setFlags(Qt::ItemIsEnabled);
            sgBandLimits->setItem(row, column, item);
        }
    }
    // The headings are wider than the numbers below them: a smaller face keeps them whole.
    QFont headingFont = small;
    headingFont.setPointSize(7);
    // Without ElideNone a heading too long for its cell would be cut and shown with an ellipsis.
    sgBandLimits->setTextElideMode(Qt::ElideNone);
    for (int column = 0; column < Columns; ++column) {
        sgBandLimits->item(0, column)->setText(Headings[column]);
        sgBandLimits->item(0, column)->setFont(headingFont);
    }
    // Band row r sits in grid row r + 1 because row 0 holds the headings; GridRows and SetGridRows
    // use the same offset.
    for (size_t row = 0; row < BandLimitRowCount; ++row)
        sgBandLimits->item(static_cast<int>(row) + 1, 0)->setText(DefaultBands[row].Name);
    // The grid is inset two pixels on each side, so it is 617 − 4 = 613 pixels wide, starting just
    // under the header.
    sgBandLimits->setGeometry(2, HeaderHeight, FormWidth - 4, GridHeight);

    moInstruct = new QPlainTextEdit(
        "The mode-specific limits are used to set the limits when using the K3 Control Subset dialog.", this);
    moInstruct->setObjectName("moInstruct");
    moInstruct->setAccessibleName("Note");
    moInstruct->setReadOnly(true);
    moInstruct->setFocusPolicy(Qt::NoFocus);
    moInstruct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    moInstruct->setStyleSheet("QPlainTextEdit { background: yellow; color: black; }");
    moInstruct->setGeometry(0, HeaderHeight + GridHeight, FormWidth, InstructHeight);

    bnApply = new QPushButton("Apply", this);
    bnApply->setObjectName("bnApply");
    bnClose = new QPushButton("Close", this);
    bnClose->setObjectName("bnClose");
    const int buttonsTop = HeaderHeight + GridHeight + InstructHeight;
    // The buttons are placed either side of the centre at x = 308: Apply covers 198 to 298 and
    // Close covers 318 to 418.
    bnApply->setGeometry(FormWidth / 2 - 110, buttonsTop + 10, 100, 28);
    bnClose->setGeometry(FormWidth / 2 + 10, buttonsTop + 10, 100, 28);
    for (QPushButton* button : {bnApply, bnClose}) {
        button->setAccessibleName(button->text());
        // With no button default or auto-default, Enter (which also ends a cell edit) never
        // presses Apply or Close.
        button->setAutoDefault(false);
    }
    setFixedSize(FormWidth, FormHeight);
    setTabOrder(sgBandLimits, bnApply);
    setTabOrder(bnApply, bnClose);

    puBandLimits = new QMenu(this);
    puBandLimits->setObjectName("puBandLimits");
    AllocationChart1 = puBandLimits->addAction("US Allocation Chart");
    puBandLimits->addSeparator();
    LoadFCCExtra1 = puBandLimits->addAction("Load FCC Extra");
    LoadFCCAdvanced1 = puBandLimits->addAction("Load FCC Advanced");
    LoadFCCGeneral1 = puBandLimits->addAction("Load FCC General");
    LoadSavedCase1 = puBandLimits->addAction("Load Saved Case");
    LoadMostRecent1 = puBandLimits->addAction("Load Most Recently Applied");
    puBandLimits->addSeparator();
    SaveCurrentLimitsAs1 = puBandLimits->addAction("Save Current Limits As");

    SaveDialog1 = new QFileDialog(this, "Save Current Limits As");
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    OpenDialog1 = new QFileDialog(this, "Load Saved Case");
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);

    // Builds one handler per widget because each request gives its point in that widget's
    // coordinates. For the table the point is relative to the viewport, so the viewport is what
    // gets mapped.
    auto popUp = [this](QWidget* owner) {
        return [this, owner](const QPoint& at) { puBandLimits->popup(owner->mapToGlobal(at)); };
    };
    connect(pnBandLimitHdr, &QLabel::customContextMenuRequested, this, popUp(pnBandLimitHdr));
    connect(sgBandLimits, &QTableWidget::customContextMenuRequested, this, popUp(sgBandLimits->viewport()));
    // Hands the chart file to the desktop shell; the grid is not touched.
    connect(AllocationChart1, &QAction::triggered, this, [this] { platform::ShellOpen(Files.AllocationChart); });
    connect(LoadFCCExtra1, &QAction::triggered, this, [this] { LoadSetFile(Files.Extra, "Extra"); });
    connect(LoadFCCAdvanced1, &QAction::triggered, this, [this] { LoadSetFile(Files.Advanced, "Advanced"); });
    connect(LoadFCCGeneral1, &QAction::triggered, this, [this] { LoadSetFile(Files.General, "General"); });
    connect(LoadSavedCase1, &QAction::triggered, this, &TfmRadioParms::LoadSavedCaseClick);
    // The caption text here begins with a space, which ends up in the header after the prefix.
    connect(LoadMostRecent1, &QAction::triggered, this,
            [this] { LoadSetFile(MostRecentFile(), " Most Recently Applied"); });
    connect(SaveCurrentLimitsAs1, &QAction::triggered, this, &TfmRadioParms::SaveCurrentLimitsAsClick);
    connect(bnApply, &QPushButton::clicked, this, &TfmRadioParms::bnApplyClick);
    connect(bnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Paints the starting colours: the fixed columns and the CW pair (columns 3 and 4), until
    // FormActivate picks another mode.
    Highlight(highlighted);
}

// A plain concatenation, so DocumentsFolder must already end with a path separator.
std::string TfmRadioParms::MostRecentFile() const
{
    return Files.DocumentsFolder + "BandLimitsMostRecent.txt";
}

// Reads band rows 1 through rows.size() of the grid: the name from column 0 and eight cells from
// columns 1 to 8. TBandLimitRows therefore must not hold more than the 11 band rows the grid has.
TBandLimitRows TfmRadioParms::GridRows() const
{
    TBandLimitRows rows;
    for (size_t row = 0; row < rows.size(); ++row) {
        const int gridRow = static_cast<int>(row) + 1;
        rows[row].Name = sgBandLimits->item(gridRow, 0)->text().toStdString();
        for (int cell = 0; cell < 8; ++cell)
            rows[row].Cells[cell] = sgBandLimits->item(gridRow, cell + 1)->text().toStdString();
    }
    return rows;
}

// The inverse of GridRows. Row 0, with its headings, is never written.
void TfmRadioParms::SetGridRows(const TBandLimitRows& rows)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        const int gridRow = static_cast<int>(row) + 1;
        sgBandLimits->item(gridRow, 0)->setText(QString::fromStdString(rows[row].Name));
        for (int cell = 0; cell < 8; ++cell)
            sgBandLimits->item(gridRow, cell + 1)->setText(QString::fromStdString(rows[row].Cells[cell]));
    }
}

// Stores the first column of the pair and repaints all 12 × 9 cells, heading row included. For
// example, 5 colours columns 5 and 6 (the PH pair) yellow, columns 0–2 get the button colour and
// the rest are white.
void TfmRadioParms::Highlight(int firstColumn)
{
    highlighted = firstColumn;
    const QBrush fixed = palette().button();
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            QTableWidgetItem* item = sgBandLimits->item(row, column);
            if (column < FixedColumns)
                item->setBackground(fixed);
            else if (column == highlighted || column == highlighted + 1)
                item->setBackground(Qt::yellow);
            else
                item->setBackground(Qt::white);
        }
}

// Runs before every showing. It clears Applied and picks the mode pair from the radio's mode text,
// trying CW, PH and RY in that order. The first match wins, so text holding both CW and RY picks
// CW; with no match the previous highlight stays.
void TfmRadioParms::FormActivate()
{
    Applied = false;
    for (const auto& [group, column] : {std::pair{"CW", 3}, std::pair{"PH", 5}, std::pair{"RY", 7}})
        if (UpperCase(ModeText).find(group) != std::string::npos) {
            Highlight(column);
            break;
        }
    // The entry is enabled only while a most-recent file exists, that is, after some earlier Apply
    // or save to that name.
    LoadMostRecent1->setEnabled(NamedFileExists(MostRecentFile()));
    // Puts the cursor on the first band's minimum for the highlighted mode.
    sgBandLimits->setCurrentCell(1, highlighted);
}

void TfmRadioParms::showEvent(QShowEvent* event)
{
    // Also reached through Run, which calls FormActivate before showing; running it twice gives
    // the same result.
    FormActivate();
    QDialog::showEvent(event);
}

// On an empty path, a missing file or a failed read, it shows a message and leaves both the grid
// and the caption as they were. Otherwise it starts from the current grid, so whatever
// FillRowsFromSetLines leaves alone keeps its value. Only then is the caption changed to name the
// set.
void TfmRadioParms::LoadSetFile(const std::string& path, const std::string& captionText)
{
    std::vector<std::string> lines;
    if (path.empty() || !NamedFileExists(path) ||
        !platform::ReadAllLines(platform::FindFileIgnoringCase(path), lines)) {
        platform::ShowMessage("Speficied file does not exist");
        return;
    }
    TBandLimitRows rows = GridRows();
    FillRowsFromSetLines(rows, lines);
    SetGridRows(rows);
    pnBandLimitHdr->setText(QString::fromStdString(CaptionPrefix + captionText));
    pnBandLimitHdr->setAccessibleName(pnBandLimitHdr->text());
}

// A non-empty result from CheckBandLimitRows is the message for the operator, and nothing is
// written. A missing folder is created before the write.
bool TfmRadioParms::StoreSet(const std::string& path)
{
    const TBandLimitRows rows = GridRows();
    const std::string fault = CheckBandLimitRows(rows);
    if (!fault.empty()) {
        platform::ShowMessage(fault);
        return false;
    }
    const std::string folder = platform::FolderOf(path);
    if (!folder.empty() && !platform::FolderExists(folder))
        platform::CreateFolder(folder);
    if (!platform::ReplaceFileLines(platform::FindFileIgnoringCase(path), BandLimitSetLines(rows))) {
        platform::ShowMessage("Could not write the band limits file " + path);
        return false;
    }
    return true;
}

void TfmRadioParms::bnApplyClick()
{
    // Limits that did not reach the disk are not handed to the radio either.
    if (!StoreSet(MostRecentFile()))
        return;
    // Set before accept so that Run, reading it after RunModal returns, sees that the limits were
    // stored.
    Applied = true;
    accept();
}

// Opens in the documents folder each time. A cancel or an empty selection leaves the grid
// unchanged; the caption shows only the file name, without its folder.
void TfmRadioParms::LoadSavedCaseClick()
{
    OpenDialog1->setDirectory(QString::fromStdString(Files.DocumentsFolder));
    if (platform::RunModal(*OpenDialog1) != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    const QString chosen = OpenDialog1->selectedFiles().first();
    LoadSetFile(chosen.toStdString(), QFileInfo(chosen).fileName().toStdString());
}

// The result of StoreSet is not needed here: on failure it has already told the operator, and the
// grid is left as it was.
void TfmRadioParms::SaveCurrentLimitsAsClick()
{
    SaveDialog1->setDirectory(QString::fromStdString(Files.DocumentsFolder));
    if (platform::RunModal(*SaveDialog1) != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    StoreSet(SaveDialog1->selectedFiles().first().toStdString());
}

// Files and ModeText are set first because FormActivate and the menu actions read them. Close or
// Escape returns false with nothing written to the bands or the restart file. Files saved with
// Save As, however, stay on disk.
bool TfmRadioParms::Run(TCorvaltApp& app, QWidget* mainWindow)
{
    Files = {app.Paths.AllocationChartFile, app.Paths.ExtraBandFile, app.Paths.AdvancedBandFile,
             app.Paths.GeneralBandFile, app.Paths.DocumentsFolder};
    ModeText = app.Radios.ModeText(TRadioPair::Left);
    TBandLimitRows rows = GridRows();
    FillRowsFromBands(rows, app.Bands);
    SetGridRows(rows);
    PlaceOnMainWindow(*this, mainWindow);
    FormActivate();
    platform::RunModal(*this);
    if (!Applied)
        return false;
    // Each band receives its trimmed name and its eight cells in heading order; the restart file
    // is written once, after every row has been passed on.
    for (const TBandLimitRow& row : GridRows())
        app.UpdateBand(Trim(row.Name), std::vector<std::string>(row.Cells.begin(), row.Cells.end()));
    app.WriteRadioRestartFile();
    return true;
}
