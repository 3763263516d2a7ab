// The station of the journeys on a screen of their own: the simulated K3 and the serial I/O
// log's cable in a ports folder, Corvalt and Hollisk as programs of their own, and the
// operator's hands (keys and clicks) and eyes (the files, the radio's log) on them.
#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "Command.h"
#include "Desktop.h"
#include "NullModem.h"
#include "ProgramProcess.h"
#include "SeededStation.h"
#include "SimFixture.h"
#include "StationScreen.h"
#include "TempFolder.h"
#include "WaitUntil.h"

using namespace std::chrono_literals;

inline constexpr auto Deadline = 60s;

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class Station : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktop.Ready())
            GTEST_SKIP() << "no X server for the station: " << desktop.Problem();
        ASSERT_TRUE(SeedStation(station, runtime));
    }

    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    // The message template as shipped, signing as N0CALL, as a new operator's station has it.
    void ShippedTemplate() const
    {
        std::filesystem::copy_file(std::string(VELMORA_STAGE_DIR) + "/Velmora_MSGTEMPLATE.txt",
                                   station.File("Velmora_MSGTEMPLATE.txt"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The radio and the serial I/O log cable, in a ports folder the programs are pointed at.
    void PowerUpTheRadio()
    {
        sim = std::make_unique<velmora::test::TSimFixture>();
        cable = std::make_unique<TNullModem>(sim->PortsDir(), "COM2", "COM3");
        ASSERT_TRUE(cable->Ready());
        ::setenv("VELMORA_PORTS", sim->PortsDir().c_str(), 1);
    }

    // At a start after it listened, Hollisk first asks whether to go on: Enter is Yes.
    void StartHollisk(bool asksToGoOn = false)
    {
        hollisk = std::make_unique<TProgramProcess>(station.Path + "Hollisk");
        ASSERT_TRUE(hollisk->Start());
        if (asksToGoOn) {
            const std::string question = desktop.WaitForWindow(HolliskContinue);
            ASSERT_FALSE(question.empty()) << "at a later start Hollisk asks whether to go on";
            ASSERT_TRUE(desktop.Keys(question, {"Return"}));
        }
        ASSERT_FALSE(desktop.WaitForWindow(ReceiverWindow).empty()) << "Hollisk did not come up";
    }

    void StartCorvalt()
    {
        corvalt = std::make_unique<TProgramProcess>(station.Path + "Corvalt");
        ASSERT_TRUE(corvalt->Start());
    }

    // Starts Corvalt and answers its resume dialog with Enter: the radio on COM1 and the
    // serial I/O log resumed, the radio answering polls.
    void StartCorvaltResumed()
    {
        StartCorvalt();
        const std::string dialog = desktop.WaitForWindow(ResumeDialog);
        ASSERT_FALSE(dialog.empty()) << "the resume dialog did not come up";
        const size_t answered = sim->LogLines().size();
        ASSERT_TRUE(desktop.Keys(dialog, {"Return"}));
        ASSERT_TRUE(WaitUntil([&] { return sim->LogLines().size() > answered + 20; }, Deadline))
            << "the resumed radio port did not connect";
    }

    // The radio answers polls for the given VFO A frequency (Hz as the IF reply carries it).
    size_t PollsAnsweredWith(const std::string& frequency) const
    {
        size_t count = 0;
        for (const velmora::test::TSimLogLine& line : sim->LogLines())
            count += line.kind == "rsp" && line.text.rfind("IF" + frequency, 0) == 0;
        return count;
    }

    std::string Keyed() const
    {
        std::string text;
        for (const velmora::test::TSimLogLine& line : sim->LogLines())
            if (line.kind == "key")
                text += line.text;
        return text;
    }

    std::string MainWindowId() const { return desktop.WaitForWindow(MainWindow); }

    // Clicks into the station cell of the log line, types the call and logs it with F7.
    void LogContact(const std::string& call)
    {
        const std::string window = MainWindowId();
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(desktop.Focus(window));
        ASSERT_TRUE(desktop.Click(window, CallCellX, CallCellY));
        ASSERT_TRUE(desktop.Type(window, call));
        ASSERT_TRUE(desktop.Keys(window, {"F7"}));
    }

    // A menu of the main window opened by a click on its title, and its item so many places down chosen.
    void ChooseMenuItem(int menuX, int itemsDown)
    {
        const std::string window = MainWindowId();
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(desktop.Click(window, menuX, MenuBarY));
        std::vector<std::string> keys(itemsDown, "Down");
        keys.push_back("Return");
        ASSERT_TRUE(desktop.Keys(window, keys));
    }

    std::string DefaultLog() const { return station.Read("Logs/Velmora_DEFAULTLOG.txt"); }
    std::string HolliskLog() const { return station.Read("SioLogs/Hollisk_DEFAULTLOG.txt"); }
    std::string Restart() const { return station.Read("Velmora_RESTART.txt"); }

    void KillEverything()
    {
        corvalt->Kill();
        hollisk->Kill();
        sim->Stop(SIGKILL);
        cable.reset();
        sim.reset();
    }

    TDesktop desktop;
    TTempFolder station;
    std::string runtime = station.Path + "run";
    std::unique_ptr<velmora::test::TSimFixture> sim;
    std::unique_ptr<TNullModem> cable;
    std::unique_ptr<TProgramProcess> hollisk;
    std::unique_ptr<TProgramProcess> corvalt;
};
