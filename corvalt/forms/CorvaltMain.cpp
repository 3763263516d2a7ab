#include "CorvaltMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <velmora/DateTime.h>
#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>
#include <velmora/Shell.h>

#include <DateHelpers.h>

#include "CorvaltApp.h"
#include "K3PanelPicture.h"
#include "KeyPanel.h"
#include "LogGrid.h"
#include "LoggerUdpListener.h"
#include "WsjtxHighlighter.h"
#include "RadioMenuItems.h"
#include "AdifExport.h"
#include "TfmAbout.h"
#include "TfmCorvaltMsg.h"
#include "TfmOwnCall.h"
#include "TfmRadioParms.h"
#include "TfmRadioPort.h"
#include "TfmResume.h"
#include "TfmSetupLogFile.h"
#include "TfmUpdateNames.h"
#include "ScreenSaverBlock.h"
#include "SioLog.h"

namespace {

struct TMenuRow {
    const char* menu;   // a new menu starts where this is set
    const char* menuName;
    const char* name;
    const char* caption;
    const char* shortcut;
    bool checkable;
};

// The main menu as the operator sees it; a row without a name is a separator.
constexpr TMenuRow MenuRows[] = {
    {"File", "File1", "UpdateNamesData1", "Update Names Data", "", false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "Exit1", "Exit", "", false},
    {"Display", "Display1", "CenterFormsinMain1", "Center Forms in Main", "", true},
    {nullptr, nullptr, "DisableScreenSaver1", "Disable Screen Saver", "", true},
    {nullptr, nullptr, "DisableAltF41", "Disable Alt-F4", "", true},
    {nullptr, nullptr, "ShowTitleBarsOnK3Panels1", "Show Title Bars On K3 Panels", "", true},
    {"Connections", "Connections1", "ConnectRadio1", "Connect Radio", "", false},
    {nullptr, nullptr, "ShareRadioOnNetworkPort1", "Share Radio on Network Port", "", true},
    {nullptr, nullptr, "ShareRadioAsFlrig1", "Share Radio as flrig (XML-RPC)", "", true},
    {nullptr, nullptr, "KeyCwForLoggers1", "Key CW for Loggers (cwdaemon)", "", true},
    {"Radio", "Radio1", "EnableControlSubset2", "Enable Control Subset", "", true},
    {nullptr, nullptr, "SetParameters1", "Set Parameters", "", false},
    {nullptr, nullptr, "SetBandLimits1", "Set Band Limits", "", false},
    {nullptr, nullptr, "CheckSWR1", "Check SWR", "", false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "TurnOFF1", "Turn OFF", "", false},
    {"Messaging", "Messaging1", "SetUpMessages1", "Edit Current Template", "", false},
    {nullptr, nullptr, "LoadMessageTemplateFromFile1", "Load Template From File", "", false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "Keyboard1", "Show Keyboard", "Ctrl+K", true},
    {nullptr, nullptr, "ShowMessageButtons1", "Show Message Buttons", "Ctrl+B", true},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "SetAutoCQDelay1", "Set Auto CQ Delay", "", false},
    {nullptr, nullptr, "AutoCQ1", "Enable Auto CQ", "", true},
    {nullptr, nullptr, "StopMessage1", "Stop Message", "Ctrl+S", false},
    {"Logging", "Logging1", "ClearLogLine1", "Clear Log Line", "Ctrl+W", false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "IdentifyFOCMembers1", "Show FOC Members", "", true},
    {nullptr, nullptr, "IdentifyCWOpsMembers1", "Show CWOps Members", "", true},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "SetupLocalLogFile2", "Setup Local Log File", "", false},
    {nullptr, nullptr, "ExportLogasADIF1", "Export Log as ADIF...", "", false},
    {nullptr, nullptr, "ShowLog1", "Show Log", "Ctrl+L", false},
    {nullptr, nullptr, "PerformSerialIOLogging1", "Perform Serial I/O Logging", "", true},
    {nullptr, nullptr, "AcceptContactsFromOtherPrograms1", "Accept Contacts from Other Programs", "", true},
    {"Help", "Help1", "UserNotes1", "User Notes", "", false},
    {nullptr, nullptr, "CheckUpdates1", "Check Updates", "", false},
    {nullptr, nullptr, "K3Manual1", "K3 Manual", "", false},
    {nullptr, nullptr, "ElecraftSite1", "Elecraft Site", "", false},
    {nullptr, nullptr, "FrequencyAllocations1", "US Frequency Allocations", "", false},
    {nullptr, nullptr, nullptr, nullptr, nullptr, false},
    {nullptr, nullptr, "About1", "About", "", false},
};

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
    pnKeys->setFixedHeight(25);
    BuildKeyRow(pnKeys);
    column->addWidget(pnKeys);
    imK3Panel = new TK3PanelPicture(central);
    column->addWidget(imK3Panel);
    setCentralWidget(central);
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    fmSioLog = new TfmSioLog(this);
    fmResume = new TfmResume(BuildResumeOffer(app), this);
    fmRadioParms = new TfmRadioParms(this);
    fmRadioPort = new TfmRadioPort(this);
    screenSaver = std::make_unique<TScreenSaverBlock>();

    connect(imK3Panel, &TK3PanelPicture::Clicked, this, &TfmCorvaltMain::ConnectRadio1Click);
    connect(imK3Panel, &TK3PanelPicture::Clicked, this, &TfmCorvaltMain::SaveChoices);
    tmLink = new QTimer(this);
    tmLink->setObjectName("tmLink");
    tmLink->setInterval(1000);
    connect(tmLink, &QTimer::timeout, this, &TfmCorvaltMain::ShowLinkStatus);
    connect(sgLog, &TLogGrid::CellEntered, this, &TfmCorvaltMain::EnterCell);
    connect(sgLog, &TLogGrid::CellTextEdited, this, &TfmCorvaltMain::EditCell);
    qApp->installEventFilter(this);
    FormCreate();
}

TfmCorvaltMain::~TfmCorvaltMain()
{
    qApp->removeEventFilter(this);
    app.ContactLog.WaitForLoad();
    loggerUdp.reset();
    for (TListener* listener : {&radioListener, &logRequestListener, &msgOverListener, &msgStartListener})
        StopListener(*listener);
    sioLog.Stop();
}

QAction* TfmCorvaltMain::Item(const char* name) const
{
    return items.at(name);
}

void TfmCorvaltMain::BuildMenu()
{
    QMenu* menu = nullptr;
    for (const TMenuRow& row : MenuRows) {
        if (row.menu) {
            menu = menuBar()->addMenu(row.menu);
            menu->setObjectName(row.menuName);
            menu->setAccessibleName(row.menu);
        }
        if (!row.name) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.caption);
        action->setObjectName(row.name);
        action->setCheckable(row.checkable);
        if (*row.shortcut)
            action->setShortcut(QKeySequence(row.shortcut));
        items[row.name] = action;
    }
    for (const TMenuSettingRow& row : MenuSettingRows)
        Item(row.Item)->setEnabled(!row.NeedsRadio);
    Radio1 = menuBar()->findChild<QMenu*>("Radio1");
    Radio1->setEnabled(false);
    Radio1->menuAction()->setEnabled(false);

    auto on = [this](const char* name, auto handler) { connect(Item(name), &QAction::triggered, this, handler); };
    on("Exit1", [this] {
        app.WriteRestartFile();
        exitChosen = true;
        close();
        exitChosen = false;
    });
    on("CenterFormsinMain1", [this] { Toggle("CenterFormsinMain1"); });
    on("DisableScreenSaver1", [this] {
        Toggle("DisableScreenSaver1");
        screenSaver->Block(app.Settings.DisableScreenSaver);
    });
    on("DisableAltF41", [this] { Toggle("DisableAltF41"); });
    on("ShowTitleBarsOnK3Panels1", [this] {
        const bool show = Item("ShowTitleBarsOnK3Panels1")->isChecked();
        app.ShowTitleBars(RadioNumber, show);
    });
    on("ConnectRadio1", &TfmCorvaltMain::ConnectRadio1Click);
    // Ticked while no radio is connected, the wish opens the port at every connect; a port
    // that cannot be opened now (the operator is told why) leaves the item unticked.
    for (const TShareProtocolRow& row : ShareProtocols)
        on(row.MenuItem, [this, &row] {
            if (!app.SetRadioSharing(Item(row.MenuItem)->isChecked(), row.Protocol)) {
                app.SetRadioSharing(false, row.Protocol);
                Item(row.MenuItem)->setChecked(false);
            }
        });
    on("EnableControlSubset2", [this] {
        Toggle("EnableControlSubset2");
        app.Radios.ForRadios(RadioNumber, false, [this](TRadio& radio) {
            app.Settings.ControlSubsetEnabled ? radio.ShowSmallPanel() : radio.HideSmallPanel();
        });
    });
    on("SetParameters1", [this] {
        if (app.Radios.IsConnected(RadioNumber))
            app.Radios.Radio(RadioNumber)->ShowConfig();
    });
    on("TurnOFF1", &TfmCorvaltMain::TurnOFF1Click);
    on("Keyboard1", &TfmCorvaltMain::ToggleKeyboard);
    on("ShowMessageButtons1", &TfmCorvaltMain::ToggleMsgButtons);
    on("AutoCQ1", &TfmCorvaltMain::ToggleAutoCq);
    on("StopMessage1", &TfmCorvaltMain::StopMessage);
    on("ClearLogLine1", &TfmCorvaltMain::ClearLogLine);
    on("IdentifyFOCMembers1", [this] { Toggle("IdentifyFOCMembers1"); });
    on("IdentifyCWOpsMembers1", [this] { Toggle("IdentifyCWOpsMembers1"); });
    on("PerformSerialIOLogging1", &TfmCorvaltMain::PerformSerialIOLogging1Click);
    on("AcceptContactsFromOtherPrograms1", &TfmCorvaltMain::AcceptContactsFromOtherPrograms1Click);
    on("UserNotes1", [this] { OpenHelp(app.Paths.UserHelpFile); });
    on("CheckUpdates1", [this] { OpenHelp(app.Paths.CheckRevisionsUrl); });
    on("K3Manual1", [this] { OpenHelp(app.Paths.ManualFile); });
    on("ElecraftSite1", [this] { OpenHelp(app.Paths.ElecraftUrl); });
    on("FrequencyAllocations1", [this] { OpenHelp(app.Paths.AllocationChartFile); });
    on("UpdateNamesData1", [this] {
        TfmUpdateNames::Run(app.Paths.NamesHistoryFile, this);
        // The names just added fill the NAME cell of the next call typed.
        app.ReadNamesHistory();
    });
    on("SetBandLimits1", [this] { fmRadioParms->Run(app, this); });
    // A template saved from any of the three reaches the keys at once, not at the next connect.
    auto messagesSaved = [this](bool updated) {
        if (updated && app.Radios.IsConnected(RadioNumber)) {
            ExpandAndSendMessages();
            RefreshKeyHints();
        }
    };
    on("SetUpMessages1", [this, messagesSaved] { messagesSaved(TfmCorvaltMsg::EditTemplate(app, this)); });
    on("LoadMessageTemplateFromFile1",
       [this, messagesSaved] { messagesSaved(TfmCorvaltMsg::EditTemplateFromFile(app, this)); });
    on("SetAutoCQDelay1", [this, messagesSaved] { messagesSaved(TfmCorvaltMsg::EditTemplate(app, this)); });
    on("SetupLocalLogFile2", [this] { TfmSetupLogFile::Run(app, this); });
    on("ExportLogasADIF1", [this] { ExportLogAsAdif(app, this); });
    on("ShowLog1", &TfmCorvaltMain::ShowLog1Click);
    on("About1", [this] { TfmAbout::ShowFor(app.Paths.Version, app.DriverLibraryFile(), this); });
    // After each item's own handler: a choice is on the disk as soon as it is made.
    for (const auto& [name, item] : items)
        connect(item, &QAction::triggered, this, &TfmCorvaltMain::SaveChoices);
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
        connect(pnF[i], &TKeyPanel::Clicked, this, [this, slot] { slot < 6 ? KeySlot(slot) : SignalLogRequest(); });
    }
    pnF[6]->SetHint("Log the QSO");
    pnSending = new TKeyPanel("pnSending", "", 130, parent);
    pnSending->SetRole("Sending status");
    row->addWidget(pnSending, 1);
    connect(pnEsc, &TKeyPanel::Clicked, this, &TfmCorvaltMain::StopMessage);
    parent->setEnabled(false);
}

void TfmCorvaltMain::FormCreate()
{
    const TRestartSettings& s = app.Settings;
    // The items that need the radio take their check marks when it connects.
    for (const TMenuSettingRow& row : MenuSettingRows)
        if (row.Setting && !row.NeedsRadio)
            Item(row.Item)->setChecked(s.*row.Setting);
    StartLoadingLog();
    if (s.WantsLoggerUdp)
        OpenLoggerUdp();
    screenSaver->Block(s.DisableScreenSaver);
    const std::string built = platform::FormatDateTime(
        "dd-mmm-yyyy hh:nn]", FileDateTime(QCoreApplication::applicationFilePath().toStdString()));
    setWindowTitle(QString(Title) + ": " + " [Built: " + QString::fromStdString(built));
    sgLog->SetColumnWidths(app.Settings.ColumnWidths);
}

bool TfmCorvaltMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &TfmCorvaltMain::FormActivate);
    return QMainWindow::event(event);
}

void TfmCorvaltMain::FormActivate()
{
    sgLog->SetColumnWidths(app.Settings.ColumnWidths);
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
        app.Settings.WantsMsgButtons = fmResume->ckbShowMsgButtons->isChecked();
        app.Settings.WantsKeyboard = fmResume->ckbShowKeyboard->isChecked();
        app.Settings.WantsAutoCq = fmResume->ckbResumeAutoCQ->isChecked();
        app.Settings.WantsTitleBars = fmResume->ckbShowTitleBars->isChecked();
    }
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
    fmResume->ResumeChosen = false;
    platform::RunModal(*fmResume);
    if (!fmResume->ResumeChosen)
        return;
    app.Resume = fmResume->Choices();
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
    if (!app.Resume.UserLog)
        app.UserLogEnabled = false;
}

void TfmCorvaltMain::closeEvent(QCloseEvent* event)
{
    // The window manager turns Alt-F4 into a close request before any key reaches us: a
    // slip of the hand must not end the contest, so such a request asks first.
    if (app.Settings.DisableAltF4 && !exitChosen && !platform::AskYesNo(ExitQuestion, Title)) {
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
    if (event->type() == QEvent::KeyPress && alt &&
        (key->key() == Qt::Key_Space || (key->key() == Qt::Key_F4 && app.Settings.DisableAltF4)))
        return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || alt)
        return QMainWindow::eventFilter(watched, event);
    if (key->isAutoRepeat())
        return key->key() == Qt::Key_Escape || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F7);
    return HandleKey(key->key(), event->type() == QEvent::KeyRelease);
}

bool TfmCorvaltMain::HandleKey(int key, bool released)
{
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

void TfmCorvaltMain::Toggle(const char* item)
{
    app.Settings.*MenuSetting(item).Setting = Item(item)->isChecked();
}

void TfmCorvaltMain::OpenHelp(const std::string& target)
{
    platform::ShellOpen(target);
}

void TfmCorvaltMain::CenterDialog(QWidget* dialog, bool onlyHorizontally)
{
    dialog->adjustSize();
    const QRect main = frameGeometry();
    const int left = main.left() + (main.width() - dialog->width()) / 2;
    const int top = onlyHorizontally ? main.top() : main.top() + (main.height() - dialog->height()) / 2;
    dialog->move(left, top);
}
