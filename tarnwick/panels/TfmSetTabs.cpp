/*
 * Builds the "Configure" dialog and converts between the engine's settings and its controls. The
 * constructor lays out radio-button groups, drop-down lists, check boxes, a preferred-power grid,
 * ten quick-memory rows and a reorderable tab-stop list. Fill copies stored settings and lists
 * into those controls. Result reads every control back as text. Applied reports whether Apply
 * closed the dialog, so the caller constructs, calls Fill, runs the dialog and reads Result only
 * when Applied is true. A drop-down list whose stored value matches none of its items keeps that
 * value in a dynamic property, so Result can return it unchanged.
 */
#include "TfmSetTabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ListRecords.h"

namespace tarnwick {

namespace {

// The header's character positions match the column constants below: "Mem   " is six characters,
// so Label starts at 6. Editing the header text means updating those constants too.
constexpr const char* QuickMemoryHeader =
    "Mem   Label       VFO-A (KHz)   VFO-B (KHz )  Mode                   Antenna";
// Where each row control starts, in characters of the header above.
constexpr int LabelColumn = 6, VfoAColumn = 18, VfoBColumn = 32, ModeColumn = 46, AntennaColumn = 69;
// Each memory row is 26 px tall, and its controls sit 2 px down with a height of 22 px.
constexpr int RowHeight = 26;
// A stored value that none of a list's items shows is kept here, so Apply writes it back.
constexpr const char* StoredTextProperty = "velmoraStoredText";

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Exclusivity is switched off first: an exclusive group ignores setChecked(false) on its checked
// button, so a value that matches no button could not clear the old choice.
void Select(QButtonGroup* group, const QString& text)
{
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(SameText(button->text(), text));
    group->setExclusive(true);
}

// Returns an empty string when no button is checked.
QString Selected(const QButtonGroup* group)
{
    return group->checkedButton() ? group->checkedButton()->text() : QString();
}

// Picks the first item that matches, ignoring case. With no match, the list shows blank and keeps
// the text, so for example a stored "7 KHz" in cbPage comes back from Selected as "7 KHz". A match
// clears any text kept earlier.
void Select(QComboBox* list, const QString& text)
{
    int index = -1;
    for (int i = 0; i < list->count() && index < 0; ++i)
        if (SameText(list->itemText(i), text))
            index = i;
    list->setCurrentIndex(index);
    list->setProperty(StoredTextProperty, index < 0 ? text : QString());
}

// Once the operator picks an item, currentIndex is at least 0 and any kept text is ignored.
QString Selected(const QComboBox* list)
{
    return list->currentIndex() >= 0 ? list->currentText() : list->property(StoredTextProperty).toString();
}

std::string Text(const QString& text)
{
    return text.toStdString();
}

// Grid cells take whole watts only (no digit grouping: a comma would end the file's field); a blank cell stays blank
// and is stored as 0.
class TWattsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The validator allows zero to three digits, so a cell holds at most 999 or stays empty.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), line));
        return editor;
    }
};

}   // namespace

// Drags only move lines within this list. dropEvent does the actual moving.
TTabStopList::TTabStopList(QWidget* parent) : QListWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// Out-of-range or equal rows do nothing. After takeItem, inserting at `to` lands the line on row
// `to` of the final list: from 0 to 2 in [a,b,c,d] gives [b,c,a,d].
void TTabStopList::MoveLine(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    QListWidgetItem* line = takeItem(from);
    insertItem(to, line);
    setCurrentRow(to);
}

void TTabStopList::mousePressEvent(QMouseEvent* event)
{
    // Records the row under a left press, or -1 for another button or for empty space, where
    // indexAt's row is -1.
    dragIndex = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()).row() : -1;
    QListWidget::mousePressEvent(event);
}

void TTabStopList::dropEvent(QDropEvent* event)
{
    QListWidgetItem* target = itemAt(event->position().toPoint());
    // Ignores drops from other widgets, drops onto empty space and drags that did not start with a
    // left press on a line.
    if (event->source() != this || !target || dragIndex < 0) {
        event->ignore();
        return;
    }
    MoveLine(dragIndex, row(target));
    dragIndex = -1;
    // The line is already in its new place: the view must not remove a "moved" original.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TTabStopList::keyPressEvent(QKeyEvent* event)
{
    const bool up = event->key() == Qt::Key_Up;
    // On the first or last line, MoveLine's bounds check makes the move a no-op, but the key is
    // still accepted so the selection does not move either.
    if ((event->modifiers() & Qt::ControlModifier) && (up || event->key() == Qt::Key_Down)) {
        MoveLine(currentRow(), currentRow() + (up ? -1 : 1));
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

TfmSetTabs::TfmSetTabs(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmSetTabs");
    setWindowTitle("Configure");
    // The window stays on top.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* form = new QVBoxLayout(this);

    auto* topRow = new QHBoxLayout;
    // The four hold times are laid out in one row.
    topRow->addWidget(RadioGroup("rgHoldTime", "Hold Time (ms)", {"250", "500", "750", "1000"}, 4, rgHoldTime));
    auto* gbPageFreq = new QGroupBox("  Page Up/Down  ", this);
    gbPageFreq->setObjectName("gbPageFreq");
    cbPage = ChoiceList("cbPage", {"Next Band", "3 KHz", "5 KHz", "10 KHz", "15 KHz", "20 KHz"});
    cbPage->setAccessibleName("Page Up/Down");
    (new QHBoxLayout(gbPageFreq))->addWidget(cbPage);
    topRow->addWidget(gbPageFreq);
    form->addLayout(topRow);

    QGroupBox* ritGroup = RadioGroup("rgRitIncrement", "  RIT Increments (Hz)  ",
                                     {"1", "5", "10", "25", "50", "75", "100", "150", "200"}, 9, rgRitIncrement);
    ritGroup->setToolTip("Each press of assigned key moves RIT by this amount");
    form->addWidget(ritGroup);

    auto* options = new QHBoxLayout;
    ckbMaintainMode = new QCheckBox("Maintain mode on band changes", this);
    ckbMaintainMode->setObjectName("ckbMaintainMode");
    ckbCWTune = new QCheckBox("CW Tuning Aid Always on in CW", this);
    ckbCWTune->setObjectName("ckbCWTune");
    options->addWidget(ckbMaintainMode);
    options->addWidget(ckbCWTune);
    options->addStretch();
    form->addLayout(options);

    auto* tuneRow = new QHBoxLayout;
    cbWatts = ChoiceList("cbWatts", {"5", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"});
    cbWatts->setAccessibleName("watts");
    cbTimeOut = ChoiceList("cbTimeOut", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    cbTimeOut->setAccessibleName("seconds");
    tuneRow->addWidget(new QLabel("When tuning/checking SWR reduce power to", this));
    tuneRow->addWidget(cbWatts);
    tuneRow->addWidget(new QLabel("watts and timeout after", this));
    tuneRow->addWidget(cbTimeOut);
    tuneRow->addWidget(new QLabel("seconds", this));
    tuneRow->addStretch();
    form->addLayout(tuneRow);

    ckbEnablePrefPower = new QCheckBox("Enable Preferred Power Settings", this);
    ckbEnablePrefPower->setObjectName("ckbEnablePrefPower");
    form->addWidget(ckbEnablePrefPower);
    // This must run before the next line, because it creates sgPrefPower.
    BuildPreferredPowerGrid();
    form->addWidget(sgPrefPower);

    auto* lists = new QHBoxLayout;
    auto* gbQMems = new QGroupBox("Quick Memories", this);
    gbQMems->setObjectName("gbQMems");
    auto* memories = new QVBoxLayout(gbQMems);
    auto* header = new QLabel(QuickMemoryHeader, gbQMems);
    header->setObjectName("lblQMemsHeader");
    memories->addWidget(header);
    sbQMems = new QScrollArea(gbQMems);
    sbQMems->setObjectName("sbQMems");
    memories->addWidget(sbQMems);
    auto* note = new QLabel("Independent A/B bands are not currently supported. ", gbQMems);
    note->setObjectName("lblQMemsNote");
    memories->addWidget(note);
    // Needs sbQMems, created above, because it installs the rows panel as that scroll area's
    // widget.
    BuildQuickMemoryRows();
    lists->addWidget(gbQMems, 1);

    auto* gbSetTabs = new QGroupBox("  Set Tabs   ", this);
    gbSetTabs->setObjectName("gbSetTabs");
    cklbTabs = new TTabStopList(gbSetTabs);
    cklbTabs->setObjectName("cklbTabs");
    cklbTabs->setAccessibleName("Set Tabs");
    (new QVBoxLayout(gbSetTabs))->addWidget(cklbTabs);
    gbSetTabs->setFixedWidth(170);
    lists->addWidget(gbSetTabs);
    form->addLayout(lists, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* bnApply = new QPushButton("Apply", this);
    bnApply->setObjectName("bnApply");
    auto* bnCancel = new QPushButton("Cancel", this);
    bnCancel->setObjectName("bnCancel");
    for (QPushButton* button : {bnApply, bnCancel}) {
        // Without auto-default, pressing Enter in a field does not press Apply or Cancel.
        button->setAutoDefault(false);
        button->setAccessibleName(button->text());
        buttons->addWidget(button);
    }
    form->addLayout(buttons);
    // Cancel leaves applied false, so the caller ignores Result.
    connect(bnApply, &QPushButton::clicked, this, [this] { bnApplyClick(); });
    connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(700, 690);
}

// Creates at most `columns` buttons, and any items beyond that are dropped. Each button's id in
// the group is its index. Object names look like "rgHoldTime_250", and accessible names use the
// trimmed caption, for example "RIT Increments (Hz) 5".
QGroupBox* TfmSetTabs::RadioGroup(const char* name, const QString& caption, const std::vector<const char*>& items,
                                  int columns, QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    group = new QButtonGroup(box);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < int(items.size()) && i < columns; ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setObjectName(QString("%1_%2").arg(name).arg(items[i]));
        button->setAccessibleName(caption.trimmed() + " " + items[i]);
        group->addButton(button, i);
        row->addWidget(button);
    }
    return box;
}

QComboBox* TfmSetTabs::ChoiceList(const char* name, const std::vector<const char*>& items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    for (const char* item : items)
        list->addItem(item);
    // Nothing is selected until Fill, so before then Selected returns an empty string.
    list->setCurrentIndex(-1);
    return list;
}

void TfmSetTabs::BuildPreferredPowerGrid()
{
    // Column 0 holds the row captions, and each later column holds one mode. Row 0 holds the mode
    // names, and rows 1 and 2 hold antennas 1 and 2.
    constexpr int Columns = 1 + std::size(PreferredPowerModes);
    sgPrefPower = new QTableWidget(3, Columns, this);
    sgPrefPower->setObjectName("sgPrefPower");
    sgPrefPower->setAccessibleName("Preferred Power");
    sgPrefPower->setToolTip("Blanks will be treated as zeros");
    sgPrefPower->horizontalHeader()->hide();
    sgPrefPower->verticalHeader()->hide();
    sgPrefPower->setItemDelegate(new TWattsDelegate(sgPrefPower));
    auto fixed = [](const QString& text) {
        auto* cell = new QTableWidgetItem(text);
        // Fixed cells are enabled only, so they can be neither selected nor edited.
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(QColor(0xE0, 0xE0, 0xE0));
        return cell;
    };
    sgPrefPower->setItem(0, 0, fixed("Ant/Mode"));
    for (int column = 1; column < Columns; ++column)
        sgPrefPower->setItem(0, column, fixed(PreferredPowerModes[column - 1]));
    for (int antenna = 1; antenna <= 2; ++antenna) {
        sgPrefPower->setItem(antenna, 0, fixed(QString("Antenna %1").arg(antenna)));
        for (int column = 1; column < Columns; ++column)
            sgPrefPower->setItem(antenna, column, new QTableWidgetItem);
    }
    // The first column keeps its width; the eight modes share the rest.
    sgPrefPower->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgPrefPower->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    sgPrefPower->setColumnWidth(0, 80);
    // The headers are hidden, so the frame plus three row heights shows the whole grid. The scroll
    // bars are then turned off.
    int height = 2 * sgPrefPower->frameWidth();
    for (int row = 0; row < 3; ++row)
        height += sgPrefPower->rowHeight(row);
    sgPrefPower->setFixedHeight(height);
    sgPrefPower->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgPrefPower->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TfmSetTabs::BuildQuickMemoryRows()
{
    auto* rowsPanel = new QWidget;
    rowsPanel->setObjectName("pnQMemsRows");
    const QFontMetrics metrics(font());
    // Gives the pixel width of the header's first `column` characters in the dialog's font, so
    // each control starts below its header word.
    auto at = [&](int column) { return metrics.horizontalAdvance(QString(QuickMemoryHeader).left(column)); };
    const int antennaWidth = metrics.horizontalAdvance("Antenna") + 28;
    // The row width runs to the Antenna column, plus the antenna list's width, plus a 4 px margin.
    const int rowWidth = at(AntennaColumn) + antennaWidth + 4;
    for (int number = 0; number < QuickMemoryRows; ++number) {
        const QString n = QString::number(number);
        TQuickMemoryRowControls row{};
        row.panel = new QFrame(rowsPanel);
        row.panel->setObjectName("pnsbQMems" + n);
        row.panel->setGeometry(0, number * RowHeight, rowWidth, RowHeight);
        auto place = [&](QWidget* control, const char* name, const QString& accessible, int from, int to) {
            control->setObjectName(name + n);
            control->setAccessibleName(accessible + " " + n);
            // Each control ends 6 px short of the next column, so Label is at(18) - at(6) - 6
            // wide. The Antenna list (to < 0) uses antennaWidth.
            control->setGeometry(at(from), 2, (to < 0 ? antennaWidth : at(to) - at(from) - 6), RowHeight - 4);
        };
        // The read-only number "0" to "9" is the id that RowOf matches against stored memories.
        row.number = new QLineEdit(n, row.panel);
        row.number->setReadOnly(true);
        row.number->setFocusPolicy(Qt::NoFocus);
        place(row.number, "ebQMemNumber", "Mem", 0, LabelColumn);
        row.caption = new QLineEdit(row.panel);
        row.caption->setMaxLength(5);
        place(row.caption, "ebQMemLabel", "Label", LabelColumn, VfoAColumn);
        row.vfoA = new QLineEdit(row.panel);
        place(row.vfoA, "ebQMemVfoA", "VFO-A (KHz)", VfoAColumn, VfoBColumn);
        row.vfoB = new QLineEdit(row.panel);
        place(row.vfoB, "ebQMemVfoB", "VFO-B (KHz)", VfoBColumn, ModeColumn);
        for (QLineEdit* frequency : {row.vfoA, row.vfoB})
            frequency->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), frequency));
        row.mode = new QComboBox(row.panel);
        for (const TQuickMemoryMode& mode : QuickMemoryModes)
            row.mode->addItem(mode.name);
        place(row.mode, "cbQMemMode", "Mode", ModeColumn, AntennaColumn);
        row.antenna = new QComboBox(row.panel);
        row.antenna->addItems({"1", "2"});
        place(row.antenna, "cbQMemAntenna", "Antenna", AntennaColumn, -1);
        // An empty row offers the modes and antenna a new memory gets.
        Select(row.mode, "CW");
        Select(row.antenna, "1");
        // The stored struct holds only pointers. The widgets belong to their row panel.
        rows.push_back(row);
    }
    rowsPanel->setFixedSize(rowWidth, QuickMemoryRows * RowHeight);
    sbQMems->setWidget(rowsPanel);
    sbQMems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for a row, the vertical scroll bar and both frames, so no horizontal scrolling
    // is needed.
    sbQMems->setMinimumWidth(rowWidth + sbQMems->verticalScrollBar()->sizeHint().width() + 2 * sbQMems->frameWidth() +
                             4);
}

// Linear search by the row's number text. It returns null when no row matches, and Fill then skips
// that memory.
TfmSetTabs::TQuickMemoryRowControls* TfmSetTabs::RowOf(const std::string& id)
{
    for (TQuickMemoryRowControls& row : rows)
        if (SameQuickMemoryId(Text(row.number->text()), id))
            return &row;
    return nullptr;
}

void TfmSetTabs::Fill(const TDriverSettings& values, const TRadioLists& lists)
{
    ckbMaintainMode->setChecked(values.maintainMode);
    ckbCWTune->setChecked(values.cwTuneAlwaysOn);
    ckbEnablePrefPower->setChecked(values.prefPowerEnabled);
    Select(rgHoldTime, QString::number(values.holdMs));
    Select(rgRitIncrement, QString::number(values.ritIncrementHz));
    Select(cbPage, QString::fromLatin1(values.pageStep));
    Select(cbWatts, QString::number(values.tuneWatts));
    Select(cbTimeOut, QString::number(values.tuneSeconds));

    // The tab lines are rebuilt on every Fill in the lists' order. A line is checked when its
    // order is 0 or more.
    cklbTabs->clear();
    for (const TTabStop& tab : lists.TabStops()) {
        auto* line = new QListWidgetItem(QString::fromLatin1(tab.caption), cklbTabs);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        line->setCheckState(tab.order >= 0 ? Qt::Checked : Qt::Unchecked);
    }

    // Rows without a stored memory keep whatever they held before, which is the CW and antenna 1
    // defaults on a new dialog.
    for (const TQuickMemory& memory : lists.QuickMemories()) {
        TQuickMemoryRowControls* row = RowOf(memory.id);
        if (!row)
            continue;
        row->caption->setText(QString::fromLatin1(memory.caption));
        row->vfoA->setText(QString::number(memory.vfoAkHz));
        row->vfoB->setText(QString::number(memory.vfoBkHz));
        Select(row->mode, QString::fromLatin1(memory.modeName));
        Select(row->antenna, QString::number(memory.antenna));
    }

    for (const TPrefPower& power : lists.PreferredPowers()) {
        // Entries for an antenna other than 1 or 2 are skipped. An entry whose mode matches no
        // column, ignoring case, is also dropped.
        if (power.antenna < 1 || power.antenna > 2)
            continue;
        for (int column = 1; column < sgPrefPower->columnCount(); ++column)
            if (SameText(sgPrefPower->item(0, column)->text(), QString::fromLatin1(power.modeName)))
                sgPrefPower->item(power.antenna, column)->setText(QString::number(power.watts));
    }
}

TConfigDialogResult TfmSetTabs::Result() const
{
    TConfigDialogResult result;
    result.holdMs = Text(Selected(rgHoldTime));
    result.ritIncrementHz = Text(Selected(rgRitIncrement));
    result.pageStep = Text(Selected(cbPage));
    result.maintainMode = ckbMaintainMode->isChecked();
    result.cwTuneAlwaysOn = ckbCWTune->isChecked();
    result.prefPowerEnabled = ckbEnablePrefPower->isChecked();
    // Only checked lines are returned, in the order the operator left them.
    for (int i = 0; i < cklbTabs->count(); ++i)
        if (cklbTabs->item(i)->checkState() == Qt::Checked)
            result.tickedTabCaptions.push_back(Text(cklbTabs->item(i)->text()));
    // All ten rows are returned, blank ones included.
    for (const TQuickMemoryRowControls& row : rows)
        result.quickMemoryRows.push_back({Text(row.number->text()), Text(row.caption->text()), Text(row.vfoA->text()),
                                          Text(row.vfoB->text()), Text(Selected(row.mode)),
                                          Text(Selected(row.antenna))});
    // Antenna 1's cells come first, then antenna 2's, one entry per mode column. An empty cell is
    // returned as an empty string.
    for (int antenna = 1; antenna <= 2; ++antenna)
        for (int column = 1; column < sgPrefPower->columnCount(); ++column)
            result.prefPowerCells.push_back({antenna, Text(sgPrefPower->item(0, column)->text()),
                                             Text(sgPrefPower->item(antenna, column)->text())});
    result.tuneWatts = Text(Selected(cbWatts));
    result.tuneSeconds = Text(Selected(cbTimeOut));
    return result;
}

void TfmSetTabs::bnApplyClick()
{
    applied = true;
    accept();
}

}   // namespace tarnwick
