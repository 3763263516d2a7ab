/*
 * The operator's main window, built as a log-line grid, a row of key panels, a panel picture and
 * the menu. An application-wide event filter turns Escape and F1 to F7, on release, into stop,
 * message and log actions. The first activation asks for the own call, offers to resume the last
 * run and completes its filing. Every later activation reapplies column widths and saves choices.
 * Closing stores the grid's column widths and writes the restart file.
 */
#include "CorvaltMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <velmora/DateTime.h>
#include <velmora/Messages.h>

#include <DateHelpers.h>

#include "CorvaltApp.h"
#include "K3PanelPicture.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "MainMenu.h"
#include "TfmOwnCall.h"
#include "TfmRadioParms.h"
#include "TfmRadioPort.h"
#include "TfmResume.h"
#include "ScreenSaverBlock.h"
#include "SioLog.h"

namespace {

// One message key: its object name, its caption and its fixed width in pixels.
struct TKeyRow {
    const char* name;
    const char* caption;
    int width;
};

// Narrow enough for the connection cell to hold "Radio not answering, retrying" whole.
constexpr TKeyRow KeyRows[] = {
    {"pnF1", "F1 - CQ", 66},   {"pnF2", "F2 - MSG1", 66}, {"pnF3", "F3 - MSG2", 66}, {"pnF4", "F4 - MSG3", 66},
    {"pnF5", "F5 - MSG4", 66}, {"pnF6", "F6 - 73", 66},   {"pnF7", "F7 - LOG", 66},
};

constexpr int LogPanelHeight = 42;

}   // namespace

TfmCorvaltMain::TfmCorvaltMain(TCorvaltApp& app, QWidget* parent) : QMainWindow(parent), app(app)
{
    setObjectName("fmCorvaltMain");
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* pnLog = new QWidget(central);
    pnLog->setObjectName("pnLog");
    pnLog->setFixedHeight(LogPanelHeight);
    auto* logLayout = new QVBoxLayout(pnLog);
    logLayout->setContentsMargins(0, 0, 0, 0);
    sgLog = new TLogGrid(pnLog);
    logLayout->addWidget(sgLog);
    column->addWidget(pnLog);
    pnKeys = new QWidget(central);
    pnKeys->setObjectName("pnKeys");
    pnKeys->setAccessibleName("Message keys");
    BuildKeyRow(pnKeys);
    column->addWidget(pnKeys);
    imK3Panel = new TK3PanelPicture(central);
    // Connected, the picture is hidden and the window keeps its width: the sending status
    // has the key row's spare width.
    central->setMinimumWidth(TK3PanelPicture::PictureWidth);
    column->addWidget(imK3Panel);
    setCentralWidget(central);
    BuildMenu();
    // Fixed size: the window follows its contents, so hiding the picture shrinks it through
    // adjustSize.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    fmSioLog = new TfmSioLog(this);
    fmResume = new TfmResume(BuildResumeOffer(app), this);
    fmRadioParms = new TfmRadioParms(this);
    fmRadioPort = new TfmRadioPort(this);
    screenSaver = std::make_unique<TScreenSaverBlock>();

    // Both slots run on one click in the order they are connected: the connect flow first, then
    // the settings are saved.
    connect(imK3Panel, &TK3PanelPicture::Clicked, this, &TfmCorvaltMain::ConnectRadio1Click);
    connect(imK3Panel, &TK3PanelPicture::Clicked, this, &TfmCorvaltMain::SaveChoices);
    tmLink = new QTimer(this);
    tmLink->setObjectName("tmLink");
    tmLink->setInterval(1000);
    connect(tmLink, &QTimer::timeout, this, &TfmCorvaltMain::ShowLinkStatus);
    connect(sgLog, &TLogGrid::CellEntered, this, &TfmCorvaltMain::EnterCell);
    connect(sgLog, &TLogGrid::CellTextEdited, this, &TfmCorvaltMain::EditCell);
    // Installed on the application, so keys typed in any of this window's widgets reach
    // eventFilter first.
    qApp->installEventFilter(this);
    // Runs last, once every widget and child dialog it touches exists.
    FormCreate();
}

TfmCorvaltMain::~TfmCorvaltMain()
{
    // The filter is removed first, so no key reaches the window while it is being torn down. The
    // log load is waited for, and then the intake is closed, before the four listeners and the
    // serial log are stopped.
    qApp->removeEventFilter(this);
    app.ContactLog.WaitForLoad();
    intake.Close();
    for (TListener* listener : {&radioListener, &logRequestListener, &msgOverListener, &msgStartListener})
        StopListener(*listener);
    sioLog.Stop();
}

QAction* TfmCorvaltMain::Item(const char* name) const
{
    // items.at throws std::out_of_range for a name that is not in the map.
    return items.at(name);
}

void TfmCorvaltMain::BuildKeyRow(QWidget* parent)
{
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pnConnecting = new TKeyPanel("pnConnecting", "", 184, parent);
    pnConnecting->SetRole("Connection status");
    pnEsc = new TKeyPanel("pnEsc", "ESC - Stop", 76, parent);
    row->addWidget(pnConnecting);
    row->addWidget(pnEsc);
    for (size_t i = 0; i < pnF.size(); ++i) {
        pnF[i] = new TKeyPanel(KeyRows[i].name, KeyRows[i].caption, KeyRows[i].width, parent);
        row->addWidget(pnF[i]);
        const int slot = static_cast<int>(i);
        // Slots 0 to 5 send messages and slot 6 requests logging, matching the keyboard's F1 to F6
        // and F7 in HandleKey.
        connect(pnF[i], &TKeyPanel::Clicked, this, [this, slot] { slot < 6 ? KeySlot(slot) : SignalLogRequest(); });
    }
    pnF[6]->SetHint("Log the QSO");
    pnSending = new TKeyPanel("pnSending", "", 130, parent);
    pnSending->SetRole("Sending status");
    pnSending->SetWraps();
    // Stretch 1: the sending panel takes all the width the fixed-width panels leave.
    row->addWidget(pnSending, 1);
    connect(pnEsc, &TKeyPanel::Clicked, this, &TfmCorvaltMain::StopMessage);
    // The whole key row stays disabled until OfferRadioItems enables it.
    parent->setEnabled(false);
}

void TfmCorvaltMain::FormCreate()
{
    const TRestartSettings& s = app.Settings;
    // The items that need the radio take their check marks when it connects.
    for (const TMainMenuRow& row : MainMenuRows())
        if (row.Setting && !row.NeedsRadio)
            Item(row.Item)->setChecked(s.*row.Setting);
    StartLoadingLog();
    if (s.WantsLoggerUdp)
        OpenLoggerUdp();
    screenSaver->Block(s.DisableScreenSaver);
    const std::string built = platform::FormatDateTime(
        "dd-mmm-yyyy hh:nn]", FileDateTime(QCoreApplication::applicationFilePath().toStdString()));
    // The title ends with the time stamp of the executable file.
    setWindowTitle(QString(Title) + ": " + " [Built: " + QString::fromStdString(built));
    sgLog->SetColumnWidths(app.Settings.ColumnWidths);
}

bool TfmCorvaltMain::event(QEvent* event)
{
    // Deferred with a zero timer, so FormActivate runs after activation has finished being
    // handled.
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &TfmCorvaltMain::FormActivate);
    return QMainWindow::event(event);
}

void TfmCorvaltMain::FormActivate()
{
    sgLog->SetColumnWidths(app.Settings.ColumnWidths);
    // The flag is cleared before the dialogs are shown, so an activation they cause does not run
    // this block a second time.
    if (app.FirstActivation) {
        app.FirstActivation = false;
        AskOwnCall();
        ResumeLastRun();
        CompleteLastRunsFiling();
    }
    // The resume dialog's boxes are taken once, resumed or not, and at once: copied at a later
    // activation, they would undo what the operator switched from the menu since.
    if (!resumeBoxesTaken) {
        resumeBoxesTaken = true;
        const TResumeChoices ticked = fmResume->Choices();
        app.Settings.WantsMsgButtons = ticked.MsgButtons;
        app.Settings.WantsKeyboard = ticked.Keyboard;
        app.Settings.WantsAutoCq = ticked.AutoCq;
        app.Settings.WantsTitleBars = ticked.TitleBars;
    }
    // A radio connected before this activation gets its menu items and keys offered again.
    if (app.Radios.IsConnected(RadioNumber))
        OfferRadioItems();
    SaveChoices();
}

// Before the radio connects, so that the messages handed to it carry the call.
void TfmCorvaltMain::AskOwnCall()
{
    if (!app.TemplateWantsOwnCall())
        return;
    const std::string call = TfmOwnCall::Ask(this);
    if (!call.empty())
        app.PutOwnCallIntoTemplate(call);
}

void TfmCorvaltMain::ResumeLastRun()
{
    if (!app.RestartLoaded)
        return;
    CenterDialog(fmResume, true);
    if (!fmResume->Run())
        return;
    app.Resume = fmResume->Choices();
    // Settings that are not resumed are cleared, so the resume steps below find no port or file to
    // use.
    if (!app.Resume.RadioPort)
        app.Settings.RadioComPort.clear();
    if (!app.Resume.SioLog)
        app.Settings.SioLogComPort.clear();
    if (!app.Resume.UserLog)
        app.Settings.UserDefinedLogFile.clear();
    else
        app.UserLogEnabled = true;
    ResumeConnection();
    ResumeSerialIoLog();
    // When the user log is not resumed, it ends up off, even if it had been switched on earlier.
    if (!app.Resume.UserLog)
        app.UserLogEnabled = false;
}

void TfmCorvaltMain::closeEvent(QCloseEvent* event)
{
    // The window manager turns Alt-F4 into a close request before any key reaches us: a
    // slip of the hand must not end the contest, so such a request asks first.
    if (app.Settings.DisableAltF4 && !exitChosen && !platform::AskYesNo(ExitQuestion, Title)) {
        // The window stays open and nothing is saved.
        event->ignore();
        return;
    }
    TakeColumnWidths();
    app.WriteRestartFile();
    QMainWindow::closeEvent(event);
}

void TfmCorvaltMain::TakeColumnWidths()
{
    const auto widths = sgLog->ColumnWidths();
    // The grid must not report more widths than the settings array holds.
    std::copy(widths.begin(), widths.end(), app.Settings.ColumnWidths.begin());
}

void TfmCorvaltMain::SaveChoices()
{
    TakeColumnWidths();
    app.SaveChangedSettings();
}

bool TfmCorvaltMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool alt = key->modifiers() & Qt::AltModifier;
    // Alt+Space is always swallowed; Alt+F4 is swallowed only when DisableAltF4 is set.
    if (event->type() == QEvent::KeyPress && alt &&
        (key->key() == Qt::Key_Space || (key->key() == Qt::Key_F4 && app.Settings.DisableAltF4)))
        return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys in other windows, such as dialogs, and any key held with Alt go on to their normal
    // handling.
    if (!widget || widget->window() != this || alt)
        return QMainWindow::eventFilter(watched, event);
    if (key->isAutoRepeat())
        return key->key() == Qt::Key_Escape || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F7);
    return HandleKey(key->key(), event->type() == QEvent::KeyRelease);
}

bool TfmCorvaltMain::HandleKey(int key, bool released)
{
    // Both the press and the release are consumed; only the release acts, so one stroke gives
    // exactly one action.
    if (key == Qt::Key_Escape) {
        if (released)
            StopMessage();
        return true;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
        if (released)
            KeySlot(key - Qt::Key_F1);
        return true;
    }
    if (key == Qt::Key_F7) {
        if (released)
            SignalLogRequest();
        return true;
    }
    return false;
}

void TfmCorvaltMain::CenterDialog(QWidget* dialog, bool onlyHorizontally)
{
    dialog->adjustSize();
    const QRect main = frameGeometry();
    const int left = main.left() + (main.width() - dialog->width()) / 2;
    // A main window 800 wide at x=100 and a dialog 300 wide give left = 100 + 250 = 350.
    // onlyHorizontally keeps the dialog's top on the window's top.
    const int top = onlyHorizontally ? main.top() : main.top() + (main.height() - dialog->height()) / 2;
    dialog->move(left, top);
}
