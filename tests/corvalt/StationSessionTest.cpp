// Connecting, resuming, disconnecting and turning off radio 1 through the application, with
// the real driver and the simulated K3, and what each hands back for the window to show.
#include <algorithm>
#include <string>
#include <vector>

#include "DriverSimFixture.h"
#include "LogLine.h"

namespace {

using TApplied = std::vector<bool TRestartSettings::*>;

// Fixture over DriverSimTest: SetUp writes a message template, loads settings and half-types a
// station into the line, so each test can tell whether a connect cleared the line or kept it.
class StationSession : public DriverSimTest {
protected:
    void SetUp() override
    {
        DriverSimTest::SetUp();
        // The template's first message is the CQ, and the tests expect it to expand to "CQ TEST
        // 599 " on a fresh line; AUTOCQ_DELAY gives auto CQ its one-second repeat.
        install.Write("Velmora_MSGTEMPLATE.txt", "MSG=CQ,CQ TEST $ @\nMSG=MSG1,TU\nAUTOCQ_DELAY=1\n");
        // ASSERT stops the test here, since every check below relies on the template messages
        // being loaded.
        ASSERT_TRUE(app.LoadSettings());
        // A contact half typed before the connect.
        line.Cells[TLogLine::Station] = line.CurrentStation = "K1ABC";
    }

    // Bundles the fixture's four event handles for Connect and ResumeConnect, so waits on
    // radioEvent and msgStartEvent see what the driver signals.
    TRadioEvents Events() const { return {radioEvent, logRequestEvent, msgOverEvent, msgStartEvent}; }

    // The stored CQ keys as expanded for a fresh line; the driver says when it starts it.
    void ExpectCqStoredInTheRadio()
    {
        EXPECT_EQ(app.Messages[0].Expanded, "CQ TEST 599 ");   // the F1 key's hint
        // Index 0 is the template's first message, the CQ.
        app.Radios.Radio(1)->Call<TDriverEntry::SENDMSGATINDEX>(0);
        EXPECT_EQ(PlatformWaitEvent(msgStartEvent, 10000), 1);
        EXPECT_TRUE(WaitFor([&] {
            std::string keyed = sim.Keyed();
            // Spaces are dropped so the check compares only the characters keyed, whatever spacing
            // the simulator records.
            std::erase(keyed, ' ');
            return keyed.starts_with("CQTEST599");
        })) << sim.Keyed();
    }

    // The log line handed to every connect; its station cell holds "K1ABC" until a successful
    // connect clears it.
    TLogLine line;
};

TEST_F(StationSession, ConnectStartsAFreshLineWithTheMessagesInTheRadio)
{
    app.Settings.WantsKeyboard = true;
    app.Settings.WantsMsgButtons = false;
    const TSessionResult result = app.Connect(sim.PortName(), "38400", Events(), line);
    EXPECT_TRUE(result.Connected);
    EXPECT_EQ(result.Status, "Connected");
    EXPECT_EQ(result.Failure, "");
    // Applied is compared as an ordered list of member pointers, so reporting the same settings in
    // another order fails here.
    EXPECT_EQ(result.Applied, (TApplied{&TRestartSettings::WantsKeyboard, &TRestartSettings::WantsMsgButtons}));
    EXPECT_TRUE(app.Settings.WantsKeyboard);
    EXPECT_FALSE(app.Settings.WantsMsgButtons);
    EXPECT_EQ(app.Settings.RadioComPort, sim.PortName());
    EXPECT_EQ(app.Settings.RadioBaud, "38400");
    EXPECT_EQ(line.CurrentStation, "");
    EXPECT_EQ(line.Cells[TLogLine::Station], "");
    ExpectCqStoredInTheRadio();
    // The fixture's recorder must hold no texts after a clean connect.
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST_F(StationSession, AResumedConnectHandsOverTheMessagesAndAutoCqAsChosen)
{
    app.Settings.RadioComPort = sim.PortName();
    app.Settings.RadioBaud = "38400";
    app.Settings.WantsKeyboard = false;
    app.Resume.RadioPort = app.Resume.Keyboard = app.Resume.AutoCq = true;
    app.Resume.MsgButtons = false;
    const TSessionResult result = app.ResumeConnect(Events(), line);
    EXPECT_TRUE(result.Connected);
    EXPECT_EQ(result.Status, "Connected");
    EXPECT_EQ(result.Applied, (TApplied{&TRestartSettings::WantsKeyboard, &TRestartSettings::WantsMsgButtons,
                                        &TRestartSettings::WantsAutoCq}));
    EXPECT_TRUE(app.Settings.WantsKeyboard);
    EXPECT_FALSE(app.Settings.WantsMsgButtons);
    EXPECT_TRUE(app.Settings.WantsAutoCq);
    EXPECT_FALSE(app.Resume.RadioPort || app.Resume.Keyboard || app.Resume.AutoCq) << "resumed once only";
    EXPECT_EQ(line.CurrentStation, "");
    ExpectCqStoredInTheRadio();
    // Auto CQ keys the CQ again after its one-second delay.
    EXPECT_TRUE(WaitFor([&] {
        std::string keyed = sim.Keyed();
        std::erase(keyed, ' ');
        // Two CQs in a row: the one sent by ExpectCqStoredInTheRadio, then the auto repeat.
        return keyed.starts_with("CQTEST599CQTEST599");
    })) << sim.Keyed();
    // Stops the auto repeat so the radio is not still keying when the fixture is torn down.
    app.Radios.Radio(1)->Call<TDriverEntry::STOPAUTOREPEATMESSAGE>();
}

TEST_F(StationSession, ASilentRadioIsAFailedConnectThatKeepsTheLine)
{
    sim.Do("silent on");
    // The stored port is kept, so the test can check that a failed connect leaves it unchanged.
    const std::string port = app.Settings.RadioComPort;
    const TSessionResult result = app.Connect(sim.PortName(), "38400", Events(), line);
    EXPECT_FALSE(result.Connected);
    EXPECT_EQ(result.Status, "Connect failed");
    EXPECT_EQ(result.Failure, "no answer from the radio");
    EXPECT_TRUE(result.Applied.empty());
    EXPECT_FALSE(app.Radios.IsConnected(1));
    EXPECT_EQ(app.Settings.RadioComPort, port);
    EXPECT_EQ(line.CurrentStation, "K1ABC");
    EXPECT_EQ(line.Cells[TLogLine::Station], "K1ABC");
}

TEST_F(StationSession, DisconnectAndTurnOffWriteTheRadioRestartFileAndDropTheLink)
{
    const struct {
        const char* name;
        TSessionResult (TCorvaltApp::*operation)();
        bool switchedOff;
    } cases[] = {
        {"disconnect", &TCorvaltApp::Disconnect, false},
        {"turn off", &TCorvaltApp::TurnOff, true},
    };
    for (const auto& c : cases) {
        // Each case resets power and VFO A and deletes the restart file, so the second case cannot
        // pass on the first case's file.
        sim.Do("power on");
        sim.Do("set vfoa 7025300");
        std::filesystem::remove(install.Path + "Velmora_RADIORESTART.txt");
        ASSERT_TRUE(app.Connect(sim.PortName(), "38400", Events(), line).Connected) << c.name;
        // Polls until the 7025300 set in the simulator reads back as "7025", so the operation has
        // a known frequency to save.
        ASSERT_TRUE(WaitFor(
            [&] {
                app.Radios.Radio(1)->PollReadings();
                return app.Radios.FrequencyText(1, 10) == "7025";
            },
            radioEvent))
            << c.name;
        // Counts the commands so far, so the "PS0;" search sees only what the disconnect or turn
        // off sent.
        const size_t commandsBefore = sim.Commands().size();
        const TSessionResult result = (app.*c.operation)();
        EXPECT_FALSE(result.Connected) << c.name;
        EXPECT_EQ(result.Status, "Disconnected") << c.name;
        EXPECT_FALSE(app.Radios.IsConnected(1)) << c.name;
        EXPECT_NE(install.Read("Velmora_RADIORESTART.txt").find("LEFT_RADIO_FREQUENCY=7025300\n"), std::string::npos)
            << c.name;
        const std::vector<std::string> commands = sim.Commands();
        // Only the turn off is expected to send "PS0;".
        const bool off = std::find(commands.begin() + commandsBefore, commands.end(), "PS0;") != commands.end();
        EXPECT_EQ(off, c.switchedOff) << c.name;
    }
}

}   // namespace
