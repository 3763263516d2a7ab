// The real driver, loaded from a fresh copy of the program folder, talking to the simulator.
#include <string>
#include <vector>

#include "DriverSimFixture.h"

namespace {

TEST_F(DriverSimTest, ConnectsReadsTheRadioKeepsMemoriesAndSignals)
{
    ASSERT_TRUE(app.LoadSettings());
    app.BuildSerialPortList();
    EXPECT_TRUE(app.HasSerialPort(sim.PortName()));
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", radioEvent, sim.PortName(), "PRPD"));
    EXPECT_TRUE(recorder.Texts().empty());
    EXPECT_EQ(PlatformWaitEvent(radioEvent, 10000), 1);   // the driver reports the radio's first replies
    TRadio& radio = *app.Radios.LeftRadio;
    EXPECT_EQ(radio.ModeNames, (std::vector<std::string>{"FM", "AM", "FSK", "CW", "LSB", "USB", "CW", "FSR"}));
    EXPECT_TRUE(radio.SupportsRit);
    EXPECT_TRUE(radio.SupportsXit);

    // The operator turns the radio to 40 m phone at 50 W.
    for (const char* command : {"set vfoa 7185300", "set mode USB", "set power 50"})
        sim.Do(command);
    EXPECT_TRUE(WaitFor(
        [&] {
            radio.PollReadings();
            return app.Radios.FrequencyText(1, 10) == "7185" && app.Radios.ModeText(1) == "PH" &&
                   app.Radios.PowerText(1) == "50";
        },
        radioEvent))
        << app.Radios.FrequencyText(1, 10) << " " << app.Radios.ModeText(1) << " " << app.Radios.PowerText(1);

    // VFO memories go to the driver with the radio restart file and come back in its order.
    radio.RefreshVfoMemories();
    const size_t before = radio.VfoMemories.size();
    install.Write("Velmora_RADIORESTART.txt", "LEFT_VFO_MEMORY=USB,14200000\nLEFT_VFO_MEMORY=CW,7025300\n"
                                              "LEFT_VFO_MEMORY=LSB,3790000\nEND_OF_RADIORESTART_FILE=YES");
    radio.VfoMemories.clear();
    app.ReadRadioRestartFile(1);
    radio.VfoMemories.clear();
    radio.RefreshVfoMemories();
    std::vector<std::string> texts;
    for (const TVFOMemory& memory : radio.VfoMemories)
        texts.push_back(memory.Text());
    ASSERT_EQ(texts.size(), before + 3);
    const auto at = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    EXPECT_LT(at("CW,7025300"), at("LSB,3790000"));
    EXPECT_LT(at("LSB,3790000"), at("USB,14200000"));
    EXPECT_LT(at("USB,14200000"), static_cast<long>(texts.size()));

    // A stored message starts with its start event and is stopped with its end event.
    using E = TDriverEntry;
    radio.Call<E::SETLOGREQUESTEVENTHANDLE>(logRequestEvent);
    radio.Call<E::SETMSGEVENTHANDLES>(msgOverEvent, msgStartEvent);
    radio.Call<E::SETMSGATINDEX>("CQ CQ CQ DE N0CALL N0CALL N0CALL CQ CQ CQ DE N0CALL N0CALL K", 0);   // several chunks
    radio.Call<E::SENDMSGATINDEX>(0);
    EXPECT_EQ(PlatformWaitEvent(msgStartEvent, 10000), 1);
    EXPECT_EQ(radio.Read<E::GETMSGID>(int32_t{-1}), 0);
    radio.Call<E::STOPAUTOREPEATMESSAGE>();
    EXPECT_EQ(PlatformWaitEvent(msgOverEvent, 10000), 1);
    EXPECT_TRUE(WaitFor([&] { return radio.Read<E::GETMSGID>(int32_t{-1}) == -1; }));

    // Both rewritten files read back to the same values and are written the same again.
    app.Settings.RadioComPort = sim.PortName();
    app.Settings.WantsAutoCq = true;
    app.WriteRestartFile();
    app.WriteRadioRestartFile();
    const std::string radioRestart = install.Read("Velmora_RADIORESTART.txt");
    EXPECT_NE(radioRestart.find("LEFT_RADIO_FREQUENCY=7185300\n"), std::string::npos);
    EXPECT_NE(radioRestart.find("LEFT_RADIO_MODE=5\nLEFT_RADIO_RTSDTR=PRPD\n"), std::string::npos);
    EXPECT_NE(radioRestart.find("LEFT_VFO_MEMORY=CW,7025300\n"), std::string::npos);

    TCorvaltApp reread(install.Path);
    ASSERT_TRUE(reread.LoadSettings());
    EXPECT_TRUE(reread.RestartLoaded);
    EXPECT_EQ(reread.Settings.Lines(), app.Settings.Lines());
    reread.Radios.LeftRadio = std::make_unique<TRadio>(1, "K3", "unbound");
    reread.ReadRadioRestartFile(1);
    reread.Radios.LeftRadio->ControlLineCode = "PRPD";
    reread.WriteRestartFile();
    reread.WriteRadioRestartFile();
    EXPECT_EQ(install.Read("Velmora_RADIORESTART.txt"), radioRestart);

    app.Radios.DisconnectRadio(1);
    EXPECT_FALSE(app.Radios.IsConnected(1));
    EXPECT_TRUE(recorder.Texts().empty());
}

}   // namespace
