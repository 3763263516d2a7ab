// The menu items that carry a setting or need the radio, as one table drives them.
#include <sys/stat.h>

#include <sstream>
#include <stdexcept>

#include <QCoreApplication>
#include <QTimer>

#include "../../tarnwick/netshare/NetClients.h"
#include "MainWindowFixture.h"
#include "MainMenu.h"

namespace {

TEST_F(MainWindow, EveryRowOfTheMenuTableIsAnItemThatFollowsItsSettingAndTheRadio)
{
    AnswerResumeWith("bnCancel");
    // The restart text turns four settings on, and the two checked below must show as ticks before
    // connecting.
    Start("DISABLE_ALTF4=YES\nSHOW_FOC_MEMBERS=YES\nWANT_CENTERED_FORMS=YES\nWANTS_KEYBOARD=YES\n");
    platform::SetModalRunner(nullptr);
    // Item throws std::out_of_range for a name the menu does not have.
    EXPECT_THROW(fmMain->Item("NoSuchItem1"), std::out_of_range);
    for (const TMainMenuRow& row : MainMenuRows()) {
        // Rows without an item name are skipped in both passes.
        if (!row.Item)
            continue;
        QAction* item = fmMain->Item(row.Item);
        EXPECT_EQ(item->text().toStdString(), row.Caption);
        EXPECT_EQ(item->isCheckable(), row.Checkable) << row.Item;
        EXPECT_TRUE(row.Checkable || !row.Setting) << row.Item << ": a setting shows as a check mark";
        // Before the radio connects, an item is enabled exactly when its row does not need the
        // radio.
        EXPECT_EQ(item->isEnabled(), !row.NeedsRadio) << row.Item;
        // Ticks of items that need the radio are compared only after connecting, in the second
        // pass.
        if (row.Setting && !row.NeedsRadio) {
            EXPECT_EQ(item->isChecked(), app->Settings.*row.Setting) << row.Item;
        }
    }
    EXPECT_TRUE(fmMain->Item("DisableAltF41")->isChecked());
    EXPECT_TRUE(fmMain->Item("IdentifyFOCMembers1")->isChecked());

    ConnectAndWaitForTheRadio();
    // Keyboard1's tick from WANTS_KEYBOARD=YES is checked only after connecting.
    EXPECT_TRUE(fmMain->Item("Keyboard1")->isChecked());
    for (const TMainMenuRow& row : MainMenuRows()) {
        if (!row.Item)
            continue;
        QAction* item = fmMain->Item(row.Item);
        EXPECT_TRUE(item->isEnabled()) << row.Item;
        if (row.Setting) {
            EXPECT_EQ(item->isChecked(), app->Settings.*row.Setting) << row.Item;
        }
    }
    // Unticking a plain switch changes its setting.
    fmMain->Item("IdentifyFOCMembers1")->trigger();
    EXPECT_FALSE(app->Settings.ShowFocMembers);
}

TEST_F(MainWindow, WhatTheOperatorSwitchesFromTheMenuStaysSwitchedWhenTheWindowIsActiveAgain)
{
    AnswerResumeWith("bnCancel");
    Start("WANTS_KEYBOARD=YES\nWANTS_TITLE_BARS=YES\n");
    platform::SetModalRunner(nullptr);
    ConnectAndWaitForTheRadio();
    ASSERT_TRUE(fmMain->Item("Keyboard1")->isChecked());
    fmMain->Item("Keyboard1")->trigger();
    fmMain->Item("ShowTitleBarsOnK3Panels1")->trigger();
    ASSERT_FALSE(app->Settings.WantsKeyboard);
    ASSERT_FALSE(app->Settings.WantsTitleBars);

    // Back from another window: the activation handler runs again.
    QEvent activated(QEvent::WindowActivate);
    // sendEvent delivers the activation at once, and the handler's work is queued behind it.
    QCoreApplication::sendEvent(fmMain.get(), &activated);
    // The handler is queued; a timer queued after it runs after it.
    bool handled = false;
    QTimer::singleShot(0, [&] { handled = true; });
    ASSERT_TRUE(Serve([&] { return handled; }));
    // The activation must not restore the two switches from the values the window started with.
    EXPECT_FALSE(app->Settings.WantsKeyboard);
    EXPECT_FALSE(app->Settings.WantsTitleBars);
    EXPECT_FALSE(fmMain->Item("Keyboard1")->isChecked());
}

// Each remembered choice is on the disk the moment it is made, as the next start reads it: a
// crash or a kill -9 right after loses nothing. What changes no choice writes nothing.
TEST_F(MainWindow, EveryRememberedChoiceIsInTheRestartFileAtOnce)
{
    std::string ini;
    // Each of the four port keys gets a port from FreePort.
    for (const char* key : {"SHARE_RADIO_PORT", "FLRIG_XMLRPC_PORT", "CWDAEMON_PORT", "LOGGER_UDP_PORT"})
        ini += std::string(key) + "=" + std::to_string(tarnwick::test::FreePort()) + "\n";
    install.Write("Velmora_INI.txt", ini);
    Start();
    ConnectAndWaitForTheRadio();
    const std::string file = install.Path + "Velmora_RESTART.txt";
    auto fileLines = [&] {
        std::vector<std::string> lines;
        std::stringstream text(install.Read("Velmora_RESTART.txt"));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    };
    auto inode = [&] {
        struct stat status { };
        // A failed stat gives inode 0.
        return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    for (const TMainMenuRow& row : MainMenuRows()) {
        if (!row.Setting)
            continue;
        SCOPED_TRACE(row.Item);
        const bool before = app->Settings.*row.Setting;
        // Each setting row is triggered once, must flip its setting and leave the restart file
        // equal, line for line, to Settings.Lines().
        fmMain->Item(row.Item)->trigger();
        ASSERT_NE(app->Settings.*row.Setting, before);
        EXPECT_EQ(fileLines(), app->Settings.Lines());
    }
    // Comparing the inode shows whether the file was replaced after ClearLogLine1, which changes
    // no remembered choice.
    const ino_t written = inode();
    fmMain->Item("ClearLogLine1")->trigger();
    EXPECT_EQ(inode(), written) << "nothing remembered changed";

    // A second app loading the same folder reads the file as the next start would.
    TCorvaltApp next(install.Path);
    ASSERT_TRUE(next.LoadSettings());
    EXPECT_EQ(next.Settings.Lines(), app->Settings.Lines()) << "the next start has every choice";
}

}   // namespace
