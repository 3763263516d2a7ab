/*
 * The receiver's main window lists the log file's records and owns the listening: a TQsoLogData
 * that reads the port and files records, and a listener thread that waits on recordEvent and has
 * AddRows bring new records into the list. Start-up goes through the first window activation,
 * which opens the log file and then shows the serial setup or resumes listening, as app.AskForPort
 * says. StopListening files pending records before it destroys the receiving side. Settings are
 * saved on closing and after each change to the listening.
 */
#include "MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

#include <vector>

#include <velmora/Events.h>
#include <velmora/Files.h>
#include <velmora/Messages.h>

#include "HolliskApp.h"
#include "ListenerThread.h"
#include <velmora/ModalRunner.h>
#include "QsoLogData.h"
#include "SioLogDialog.h"
#include "WindowPlace.h"

namespace {

constexpr QSize UsualSize(900, 400);
// Room for the window manager's title bar and borders, so the whole frame is on the screen.
constexpr QSize FrameAllowance(10, 40);

// The operator picks a new log file's name, then it is opened after this pause.
constexpr int NewLogFileOpenDelayMs = 2000;

// Columns follow LogFieldTable in order, so column i shows field i of TLogFields, as AddRow and
// ColumnWidths expect. Cells are read-only and whole rows are selected.
QTableWidget* CreateLogList()
{
    auto* list = new QTableWidget(0, LogFieldCount);
    list->setObjectName("lvLog");
    QStringList captions;
    for (const TLogFieldInfo& field : LogFieldTable)
        captions << field.column;
    list->setHorizontalHeaderLabels(captions);
    list->verticalHeader()->hide();
    list->setShowGrid(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

}   // namespace

TfmMain::TfmMain(THolliskApp& app, QWidget* parent) : QMainWindow(parent), app(app)
{
    setObjectName("fmMain");
    setWindowTitle("Serial I/O Demo Log");

    pnFileInUse = new QFrame;
    pnFileInUse->setObjectName("pnFileInUse");
    pnFileInUse->setFrameShape(QFrame::StyledPanel);
    ebFileInUse = new QLineEdit;
    ebFileInUse->setObjectName("ebFileInUse");
    ebFileInUse->setReadOnly(true);
    auto* fileRow = new QHBoxLayout(pnFileInUse);
    fileRow->addWidget(new QLabel("Log File In Use"));
    fileRow->addWidget(ebFileInUse, 1);

    lvLog = CreateLogList();
    // A width the operator drags is theirs from then on; our own sizing is not.
    connect(lvLog->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // sizingColumns is true while SizeColumns applies widths, so resizes the program makes
        // itself, resizeColumnToContents included, are not stored as the operator's. The range
        // test guards the array index.
        if (!sizingColumns && column >= 0 && column < LogFieldCount)
            this->app.ColumnWidths[column] = width;
    });
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(pnFileInUse);
    layout->addWidget(lvLog, 1);
    setCentralWidget(central);
    lblListening = new QLabel;
    lblListening->setObjectName("lblListening");
    statusBar()->addWidget(lblListening, 1);
    // Called before any listening exists, so the label starts with the not-listening text for a
    // null logData.
    ShowListeningStatus();
    // The stored place goes to ReceiverPlace together with the usual size, the frame allowance and
    // the free area of this window's screen.
    const QRect place = ReceiverPlace(QRect(app.FormLeft, app.FormTop, app.FormWidth, app.FormHeight), UsualSize,
                                      FrameAllowance, screen()->availableGeometry());
    resize(place.size());
    move(place.topLeft());

    QMenu* fileMenu = menuBar()->addMenu("File");
    CreateaLogFile1 = fileMenu->addAction("Create a Log File");
    CreateaLogFile1->setObjectName("CreateaLogFile1");
    Exit1 = fileMenu->addAction("Exit");
    Exit1->setObjectName("Exit1");
    QMenu* configurationMenu = menuBar()->addMenu("Configuration");
    SerialIOLoggingPort1 = configurationMenu->addAction("Serial I/O Logging Port");
    SerialIOLoggingPort1->setObjectName("SerialIOLoggingPort1");
    SerialIOLoggingPort1->setCheckable(true);
    connect(CreateaLogFile1, &QAction::triggered, this, &TfmMain::CreateaLogFile1Click);
    connect(Exit1, &QAction::triggered, this, &TfmMain::Exit1Click);
    // The check mark follows the listening state, not the click that toggled it.
    connect(SerialIOLoggingPort1, &QAction::triggered, this, [this](bool checked) {
        // triggered has already flipped the mark; putting back !checked restores the state before
        // the click. SerialIOLoggingPort1Click then sees whether listening was on, and it sets the
        // mark itself.
        SerialIOLoggingPort1->setChecked(!checked);
        SerialIOLoggingPort1Click();
    });

    // One setup dialog, child of this window, reused by every ShowSerialSetup.
    fmSioLog = new TfmSioLog(this);
    // One event for the window's lifetime: every TQsoLogData and listener made later is handed
    // this handle.
    recordEvent = PlatformCreateEvent(0);
}

TfmMain::~TfmMain()
{
    // The listener goes first, then the receiving side. The event is closed only after both, since
    // each was given it.
    StopListener();
    StopListening();
    PlatformCloseEvent(recordEvent);
}

bool TfmMain::event(QEvent* event)
{
    // This runs on every activation, so FormActivate reopens the log file each time. Only the
    // first activation decides about listening.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    // The place is stored in app before Save, so the next start puts the window where it was left.
    // Listening stops after the save and files what is pending.
    app.FormLeft = pos().x();
    app.FormTop = pos().y();
    app.FormWidth = width();
    app.FormHeight = height();
    app.Save();
    StopListening();
    event->accept();
}

void TfmMain::FormActivate()
{
    // Re-reading on each activation picks up a log file changed or created meanwhile, or the
    // fall-back to the default log when the user file is gone.
    OpenLogFile(app.LogFileInUse());
    if (!app.FirstActivation)
        return;
    // Cleared before the branch: the modal setup dialog deactivates and reactivates this window,
    // and the later activations must not start the choice again.
    app.FirstActivation = false;
    if (app.AskForPort)
        ShowSerialSetup(false);
    else
        ContinueListening();
}

void TfmMain::OpenLogFile(const std::string& path)
{
    // Created first so the pending records filed next have a file; FilePending writes nothing
    // while the file is missing.
    CreateEmptyFileIfMissing(path);
    ebFileInUse->setText(QString::fromStdString(path));
    // Pending records are filed before the file is read, so they are in the rebuilt list.
    if (logData)
        logData->FileRecordsInto(path);
    std::vector<std::string> lines;
    platform::ReadAllLines(path, lines);
    // Painting is held off while the list is rebuilt, so it repaints once rather than once per
    // row.
    lvLog->setUpdatesEnabled(false);
    lvLog->setRowCount(0);
    TLogFields fields;
    for (const std::string& line : lines)
        if (ParseLogRecord(line, fields, false) >= LogFieldCount)
            AddRow(fields);
    SizeColumns();
    lvLog->setUpdatesEnabled(true);
}

void TfmMain::SerialIOLoggingPort1Click()
{
    // The mark was on before the click, so this click stops listening. The port is closed and
    // pending records are filed. logData stays but has no reader, so the status reads as not
    // listening.
    if (SerialIOLoggingPort1->isChecked()) {
        SerialIOLoggingPort1->setChecked(false);
        if (logData && logData->IsPortOpen())
            logData->StopAndFile(app.LogFileInUse());
        ShowListeningStatus();
        return;
    }
    // The mark is off but a port is still open: the operator is told which port, instead of the
    // setup opening over it.
    if (logData && logData->IsPortOpen()) {
        platform::ShowMessage("Serial I/O Logging is currently using port " + fmSioLog->PortText());
        return;
    }
    ShowSerialSetup(true);
}

void TfmMain::ShowSerialSetup(bool handSettings)
{
    // handSettings true fills in the stored port and format. False, the first activation asking
    // for a port, opens the setup blank with no format selected.
    fmSioLog->Prepare(handSettings ? app.Port : std::string());
    fmSioLog->SelectFormat(handSettings ? app.FormatIndex() : -1);
    platform::RunModal(*fmSioLog);
    // The format is stored whichever button closed the dialog; SetFormatIndex ignores -1.
    app.SetFormatIndex(fmSioLog->FormatIndex());
    // Whatever was chosen, the status line tells what runs now, and the choice is on the disk.
    const auto shown = qScopeGuard([this] {
        ShowListeningStatus();
        app.Save();
    });
    if (fmSioLog->StartChosen()) {
        // Cut to 6 characters, the length the restart file keeps for the port. StartListening
        // comes before StartListener, so the thread's AddRows finds the new logData.
        app.Port = fmSioLog->PortText().substr(0, 6);
        StartListening();
        StartListener();
        app.WantsSioLog = true;
        SerialIOLoggingPort1->setChecked(true);
    } else if (fmSioLog->StopChosen()) {
        StopListening();
        fmSioLog->ShowListening(false);
        SerialIOLoggingPort1->setChecked(false);
        StopListener();
        app.WantsSioLog = false;
    }
}

void TfmMain::ContinueListening()
{
    // Any earlier receiving side is stopped, with its records filed, before a new one takes the
    // port.
    StopListening();
    // Built from the stored settings only; the setup dialog is not read. Open's result is not
    // checked here: a port that did not open shows in the status through IsPortOpen.
    logData = std::make_unique<TQsoLogData>(app.Port, app.LogFileInUse());
    logData->Configure(app.Port, app.Baud, app.DataBits, app.StopBits, app.Parity);
    logData->Open(app.Port, recordEvent);
    StartListener();
    app.WantsSioLog = true;
    SerialIOLoggingPort1->setChecked(true);
    ShowListeningStatus();
    // Remembered at once: a Hollisk ended by Ctrl-C or a crash offers the port at its next start.
    app.Save();
}

void TfmMain::StartListening()
{
    StopListening();
    // The dialog's texts are cut to the restart file's lengths, e.g. the baud text to 10
    // characters, so the values saved are the values used.
    app.Baud = fmSioLog->BaudText().substr(0, 10);
    app.StopBits = fmSioLog->StopBitsText().substr(0, 4);
    app.Parity = fmSioLog->ParityText().substr(0, 4);
    app.DataBits = fmSioLog->DataBitsText().substr(0, 1);
    const std::string port = fmSioLog->PortText();
    logData = std::make_unique<TQsoLogData>(port, app.LogFileInUse());
    logData->Configure(port, app.Baud, app.DataBits, app.StopBits, app.Parity);
    logData->Open(port, recordEvent);
    fmSioLog->ShowListening(true);
}

void TfmMain::StopListening()
{
    if (!logData)
        return;
    // Records kept while the log file was gone go into a fresh one rather than be lost.
    const std::string file = app.LogFileInUse();
    // A missing file is created only when records wait for it; with nothing to file, a deleted log
    // file is not brought back.
    if (!logData->PendingRecords().empty())
        CreateEmptyFileIfMissing(file);
    logData->StopAndFile(file);
    logData.reset();
}

void TfmMain::StartListener()
{
    StopListener();
    // Any previous thread is ended first, so only one thread waits on recordEvent.
    listener = std::make_unique<TListenerThread>("hk-records", recordEvent, [this] { AddRows(); });
}

void TfmMain::StopListener()
{
    listener.reset();
}

void TfmMain::AddRows()
{
    // Each signal takes every unshown record, so when one chunk brings several records, the first
    // call adds them all and the later calls add none.
    if (!logData)
        return;
    for (const TLogFields& fields : logData->TakeUnshownRecords())
        AddRow(fields);
    SizeColumns();
    lvLog->scrollToBottom();
    ShowListeningStatus();
}

void TfmMain::ShowListeningStatus()
{
    const QString text = QString::fromStdString(ListeningStatusText(logData.get()));
    lblListening->setText(text);
    // A screen reader hears the status as the label's name.
    lblListening->setAccessibleName(text);
}

void TfmMain::SizeColumns()
{
    sizingColumns = true;
    for (int i = 0; i < LogFieldCount; ++i) {
        // Zero or more is a stored width kept as it is; -1 fits the column to its contents. For
        // example, DATE_COL_WIDTH 80 keeps the date column at 80, and -1 fits it.
        if (app.ColumnWidths[i] >= 0)
            lvLog->setColumnWidth(i, app.ColumnWidths[i]);
        else
            lvLog->resizeColumnToContents(i);
    }
    sizingColumns = false;
}

void TfmMain::AddRow(const TLogFields& fields)
{
    // Rows are appended at the bottom, so the list keeps file order and then arrival order.
    const int row = lvLog->rowCount();
    lvLog->insertRow(row);
    for (int i = 0; i < LogFieldCount; ++i)
        lvLog->setItem(row, i, new QTableWidgetItem(QString::fromStdString(fields[i])));
}

void TfmMain::CreateaLogFile1Click()
{
    QFileDialog dialog(this, "Creating a log file", QString::fromStdString(app.LogFolder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    if (platform::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // SetUserDefinedLogFile creates the file if it is missing, so LogFileInUse returns it from now
    // on.
    app.SetUserDefinedLogFile(dialog.selectedFiles().first().toStdString());
    // Until the delayed OpenLogFile runs, the receiving side files into the file it had.
    // OpenLogFile then moves it to the new file with FileRecordsInto.
    QTimer::singleShot(NewLogFileOpenDelayMs, this, [this] { OpenLogFile(app.LogFileInUse()); });
}

void TfmMain::Exit1Click()
{
    // closeEvent saves again after it has stored the window place.
    app.Save();
    close();
}
