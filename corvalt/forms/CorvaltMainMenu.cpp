// The main menu: its rows, and the window building it from them.
#include <QMenuBar>

#include <velmora/Shell.h>

#include "AdifExport.h"
#include "CorvaltApp.h"
#include "CorvaltMain.h"
#include "MainMenu.h"
#include "ScreenSaverBlock.h"
#include "TfmAbout.h"
#include "TfmCorvaltMsg.h"
#include "TfmRadioParms.h"
#include "TfmSetupLogFile.h"
#include "TfmUpdateNames.h"

namespace {

// Adapts a window method taking no arguments to the row handler's signature. The row is ignored,
// so any row can use it.
template <void (TfmCorvaltMain::*Method)()> void Calls(TfmCorvaltMain& window, const TMainMenuRow&)
{
    (window.*Method)();
}

}   // namespace

// Each row gives, in order: a menu title to open (null continues the current menu), the menu's
// object name, the item's object name, its caption, its shortcut, whether it is checkable, the
// setting it mirrors, whether it needs a connected radio, and its handler.
std::span<const TMainMenuRow> MainMenuRows()
{
    using W = TfmCorvaltMain;
    using S = TRestartSettings;
    using R = const TMainMenuRow&;
    // A plain switch: its setting follows its check mark.
    constexpr auto toggle = [](W& w, R row) { w.Toggle(row); };
    // A value-initialized row has no Item, which BuildMenu turns into a separator. Its null
    // Shortcut is never read because the loop continues before reaching it.
    constexpr TMainMenuRow separator{};
    // Static, so the array and the span returned below last for the whole run. BuildMenu's
    // handlers capture each row by reference and rely on that.
    static constexpr TMainMenuRow rows[] = {
        {"File", "File1", "UpdateNamesData1", "Update Names Data", "", false, nullptr, false,
         [](W& w, R) {
             TfmUpdateNames::Run(w.app.Paths.NamesHistoryFile, &w);
             // The names just added fill the NAME cell of the next call typed.
             w.app.ReadNamesHistory();
         }},
        separator,
        {nullptr, nullptr, "Exit1", "Exit", "", false, nullptr, false, Calls<&W::ExitClick>},
        {"Display", "Display1", "CenterFormsinMain1", "Center Forms in Main", "", true, &S::WantCenteredForms, false,
         toggle},
        {nullptr, nullptr, "DisableScreenSaver1", "Disable Screen Saver", "", true, &S::DisableScreenSaver, false,
         [](W& w, R row) {
             // The setting is written first, so Block receives the new value of
             // DisableScreenSaver.
             w.Toggle(row);
             w.screenSaver->Block(w.app.Settings.DisableScreenSaver);
         }},
        {nullptr, nullptr, "DisableAltF41", "Disable Alt-F4", "", true, &S::DisableAltF4, false, toggle},
        {nullptr, nullptr, "ShowTitleBarsOnK3Panels1", "Show Title Bars On K3 Panels", "", true, &S::WantsTitleBars,
         false, [](W& w, R row) { w.app.ShowTitleBars(W::RadioNumber, w.Item(row.Item)->isChecked()); }},
        {"Connections", "Connections1", "ConnectRadio1", "Connect Radio", "", false, nullptr, false,
         Calls<&W::ConnectRadio1Click>},
        {nullptr, nullptr, "ShareRadioOnNetworkPort1", "Share Radio on Network Port", "", true,
         ShareProtocolRow(TShareProtocol::Hamlib).Wanted, false,
         [](W& w, R row) { w.ShareRadio(row, TShareProtocol::Hamlib); }},
        {nullptr, nullptr, "ShareRadioAsFlrig1", "Share Radio as flrig (XML-RPC)", "", true,
         ShareProtocolRow(TShareProtocol::Flrig).Wanted, false,
         [](W& w, R row) { w.ShareRadio(row, TShareProtocol::Flrig); }},
        {nullptr, nullptr, "KeyCwForLoggers1", "Key CW for Loggers (cwdaemon)", "", true,
         ShareProtocolRow(TShareProtocol::CwDaemon).Wanted, false,
         [](W& w, R row) { w.ShareRadio(row, TShareProtocol::CwDaemon); }},
        {"Radio", "Radio1", "EnableControlSubset2", "Enable Control Subset", "", true, &S::ControlSubsetEnabled, false,
         [](W& w, R row) {
             // The same order holds here: ShowSmallPanel runs after the setting has followed the
             // tick.
             w.Toggle(row);
             w.app.ShowSmallPanel(W::RadioNumber);
         }},
        {nullptr, nullptr, "SetParameters1", "Set Parameters", "", false, nullptr, true,
         [](W& w, R) {
             // The connection check comes first because Radio() is dereferenced on the next line.
             if (w.app.Radios.IsConnected(W::RadioNumber))
                 w.app.Radios.Radio(W::RadioNumber)->Call<TDriverEntry::SHOWCONFIG>();
         }},
        {nullptr, nullptr, "SetBandLimits1", "Set Band Limits", "", false, nullptr, false,
         [](W& w, R) { w.fmRadioParms->Run(w.app, &w); }},
        {nullptr, nullptr, "CheckSWR1", "Check SWR", "", false, nullptr, false, nullptr},
        separator,
        {nullptr, nullptr, "TurnOFF1", "Turn OFF", "", false, nullptr, false, Calls<&W::TurnOFF1Click>},
        {"Messaging", "Messaging1", "SetUpMessages1", "Edit Current Template", "", false, nullptr, false,
         [](W& w, R) { w.TemplateSaved(TfmCorvaltMsg::EditTemplate(w.app, &w)); }},
        {nullptr, nullptr, "LoadMessageTemplateFromFile1", "Load Template From File", "", false, nullptr, false,
         [](W& w, R) { w.TemplateSaved(TfmCorvaltMsg::EditTemplateFromFile(w.app, &w)); }},
        separator,
        {nullptr, nullptr, "Keyboard1", "Show Keyboard", "Ctrl+K", true, &S::WantsKeyboard, true,
         Calls<&W::ToggleKeyboard>},
        {nullptr, nullptr, "ShowMessageButtons1", "Show Message Buttons", "Ctrl+B", true, &S::WantsMsgButtons, true,
         Calls<&W::ToggleMsgButtons>},
        separator,
        {nullptr, nullptr, "SetAutoCQDelay1", "Set Auto CQ Delay", "", false, nullptr, true,
         [](W& w, R) { w.TemplateSaved(TfmCorvaltMsg::EditTemplate(w.app, &w)); }},
        {nullptr, nullptr, "AutoCQ1", "Enable Auto CQ", "", true, &S::WantsAutoCq, true, Calls<&W::ToggleAutoCq>},
        {nullptr, nullptr, "StopMessage1", "Stop Message", "Ctrl+S", false, nullptr, true, Calls<&W::StopMessage>},
        {"Logging", "Logging1", "ClearLogLine1", "Clear Log Line", "Ctrl+W", false, nullptr, false,
         Calls<&W::ClearLogLine>},
        separator,
        {nullptr, nullptr, "IdentifyFOCMembers1", "Show FOC Members", "", true, &S::ShowFocMembers, false, toggle},
        {nullptr, nullptr, "IdentifyCWOpsMembers1", "Show CWOps Members", "", true, &S::ShowCwoMembers, false, toggle},
        separator,
        {nullptr, nullptr, "SetupLocalLogFile2", "Setup Local Log File", "", false, nullptr, false,
         [](W& w, R) { TfmSetupLogFile::Run(w.app, &w); }},
        {nullptr, nullptr, "ExportLogasADIF1", "Export Log as ADIF...", "", false, nullptr, false,
         [](W& w, R) { ExportLogAsAdif(w.app, &w); }},
        {nullptr, nullptr, "ShowLog1", "Show Log", "Ctrl+L", false, nullptr, false, Calls<&W::ShowLog1Click>},
        {nullptr, nullptr, "PerformSerialIOLogging1", "Perform Serial I/O Logging", "", true, nullptr, false,
         Calls<&W::PerformSerialIOLogging1Click>},
        {nullptr, nullptr, "AcceptContactsFromOtherPrograms1", "Accept Contacts from Other Programs", "", true,
         &S::WantsLoggerUdp, false, Calls<&W::AcceptContactsFromOtherPrograms1Click>},
        {"Help", "Help1", "UserNotes1", "User Notes", "", false, nullptr, false,
         [](W& w, R) { platform::ShellOpen(w.app.Paths.UserHelpFile); }},
        {nullptr, nullptr, "CheckUpdates1", "Check Updates", "", false, nullptr, false,
         [](W& w, R) { platform::ShellOpen(w.app.Paths.CheckRevisionsUrl); }},
        {nullptr, nullptr, "K3Manual1", "K3 Manual", "", false, nullptr, false,
         [](W& w, R) { platform::ShellOpen(w.app.Paths.ManualFile); }},
        {nullptr, nullptr, "ElecraftSite1", "Elecraft Site", "", false, nullptr, false,
         [](W& w, R) { platform::ShellOpen(w.app.Paths.ElecraftUrl); }},
        {nullptr, nullptr, "FrequencyAllocations1", "US Frequency Allocations", "", false, nullptr, false,
         [](W& w, R) { platform::ShellOpen(w.app.Paths.AllocationChartFile); }},
        separator,
        {nullptr, nullptr, "About1", "About", "", false, nullptr, false,
         [](W& w, R) { TfmAbout::ShowFor(w.app.Paths.Version, w.app.DriverLibraryFile(), &w); }},
    };
    return rows;
}

void TfmCorvaltMain::BuildMenu()
{
    // No menu exists until the first row with a title. The table's first row opens File, so every
    // later item has a menu to go into.
    QMenu* menu = nullptr;
    for (const TMainMenuRow& row : MainMenuRows()) {
        if (row.Menu) {
            menu = menuBar()->addMenu(row.Menu);
            menu->setObjectName(row.MenuName);
            menu->setAccessibleName(row.Menu);
        }
        // A row without an item adds a separator to the current menu and nothing else: no action,
        // no handler and no save.
        if (!row.Item) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.Caption);
        action->setObjectName(row.Item);
        action->setCheckable(row.Checkable);
        // Items marked as needing a radio start disabled.
        action->setEnabled(!row.NeedsRadio);
        // An empty shortcut string starts with its terminating zero, so only rows that name a
        // shortcut get one.
        if (*row.Shortcut)
            action->setShortcut(QKeySequence(row.Shortcut));
        items[row.Item] = action;
        // The handler runs after Qt has flipped a checkable action's tick, so handlers read the
        // new state. The row is captured by reference into the static table.
        if (row.Handler)
            connect(action, &QAction::triggered, this, [this, &row] { row.Handler(*this, row); });
        // After the item's own handler: a choice is on the disk as soon as it is made.
        connect(action, &QAction::triggered, this, &TfmCorvaltMain::SaveChoices);
    }
    // The Radio menu is found by the object name its row gave it. Both the menu and its title
    // action are disabled, so the whole menu starts greyed out.
    Radio1 = menuBar()->findChild<QMenu*>("Radio1");
    Radio1->setEnabled(false);
    Radio1->menuAction()->setEnabled(false);
}

void TfmCorvaltMain::Toggle(const TMainMenuRow& row)
{
    // Writes the item's tick into the setting the row points to, so only rows with a non-null
    // Setting may use it. For example, ticking Disable Alt-F4 sets DisableAltF4 to true.
    app.Settings.*row.Setting = Item(row.Item)->isChecked();
}

// Ticked while no radio is connected, the wish opens the port at every connect; a port that
// cannot be opened now (the operator is told why) leaves the item unticked.
void TfmCorvaltMain::ShareRadio(const TMainMenuRow& row, TShareProtocol protocol)
{
    // On a false return, sharing for that protocol is set back off and the tick removed, so the
    // item and app agree that this protocol is not shared.
    if (!app.SetRadioSharing(Item(row.Item)->isChecked(), protocol)) {
        app.SetRadioSharing(false, protocol);
        Item(row.Item)->setChecked(false);
    }
}

// A template saved from any of the three reaches the keys at once, not at the next connect.
void TfmCorvaltMain::TemplateSaved(bool updated)
{
    // Without a connected radio nothing is expanded here, so saving a template raises no connect
    // question.
    if (updated && app.Radios.IsConnected(RadioNumber)) {
        ExpandAndSendMessages();
        RefreshKeyHints();
    }
}

void TfmCorvaltMain::ExitClick()
{
    app.WriteRestartFile();
    // exitChosen is true only while close() runs, since close() delivers the close event
    // synchronously. It is reset afterwards, so a later close does not count as Exit. The restart
    // file is written before both.
    exitChosen = true;
    close();
    exitChosen = false;
}
