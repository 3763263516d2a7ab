/*
 * Drives the program's driver binding against the logging driver library built with the tests. The
 * fixture builds a program folder whose devices file points the one model used here at
 * PartialDriver, copies the library there, and keeps its own handle open. Calls reads the driver's
 * log through PARTIALDRIVERCALLS, showing the exact calls and arguments that TCorvaltApp, TRadio
 * and TRadioLib made. The tests cover connecting one and two radios, the message or silence for
 * each missing entry point, and memories and band limits passing through the driver. They also
 * cover sharing on three protocols and failed loads.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velmora/DynamicLibrary.h>
#include <velmora/Messages.h>

#include "CorvaltApp.h"
#include "RadioLib.h"
#include "TempFolder.h"

namespace {

// A program folder whose Devices folder holds the partial driver under the devices file's name.
class PartialDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The INI holds only a version, so every sharing value keeps its default unless a test
        // rewrites the INI before reading it.
        folder.Write("Velmora_INI.txt", "VERSION=1.0.0.0\n");
        folder.Write("Devices/Velmora_DEVICES.txt", "RADIO=K3,PartialDriver,38400,8,1,NONE,0\n");
        // The copy's name must be the devices file's PartialDriver plus the .dll that the program
        // adds to a bare library name.
        std::filesystem::copy_file(PARTIAL_DRIVER_PATH, folder.Path + "Devices/PartialDriver.dll");
        // Held open so the driver's call log outlives the binding's unload.
        library = platform::LoadDynamicLibrary(folder.Path + "Devices/PartialDriver.dll");
        ASSERT_NE(library, nullptr);
    }
    void TearDown() override { platform::FreeDynamicLibrary(library); }

    std::string Calls() const
    {
        // Looked up on every call. Because the program loads the same file, this returns the log
        // of calls the program made through its own load.
        auto calls = reinterpret_cast<const char* (*)()>(platform::FindEntryPoint(library, "PARTIALDRIVERCALLS"));
        return calls();
    }

    TTempFolder folder;
    platform::TLibraryHandle library = nullptr;
    platform::TMessageRecorder recorder;
};

TEST_F(PartialDriverTest, ConnectsWithoutTheTitleBarFlagAndNamesTheDriverFolder)
{
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    app.MainWindowRect = {100, 200, 400, 1100};
    // The event handle 77 is nonzero and is logged as event. CONNECTRADIO receives the devices
    // entry with the control line code appended as an eighth field, followed by the driver folder
    // and the centred-form rectangle.
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", 77, "COM4", "PRPD"));

    // The connect still succeeds with these three entry points missing, and each one is reported
    // once.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"Library function pInitTitleBarFlag not found",
                                                          "RadioSupportsRit function is not available",
                                                          "RadioSupportsXit function is not available"}));
    const std::string devices = folder.Path + "Devices";
    // MainWindowRect {100, 200, 400, 1100} reaches the driver in bottom, right, top, left order as
    // 400,1100,100,200, with flag 0.
    EXPECT_EQ(Calls(), "CONNECTRADIO(COM4,event,K3,PartialDriver,38400,8,1,NONE,0,PRPD,1)\n"
                       "SETRADIODIRECTORY(" +
                           devices +
                           ")\n"
                           "SETCENTEREDFORMSINFO(400,1100,100,200,0)\n");
    TRadio& radio = *app.Radios.LeftRadio;
    EXPECT_TRUE(app.Radios.IsConnected(1));
    EXPECT_EQ(app.Radios.PagingRadio, 1);
    EXPECT_EQ(radio.ControlLineCode, "PRPD");
    EXPECT_EQ(radio.RadioRestartPath, folder.Path + "Velmora_RADIORESTART.txt");
    // The mode list is read from the driver at connect: GETNUMMODES gives 8, and each name comes
    // from GETMODENAMEATINDEX.
    EXPECT_EQ(radio.ModeNames, (std::vector<std::string>{"FM", "AM", "FSK", "CW", "LSB", "USB", "CW", "FSR"}));

    // The driver answers 14025500 Hz, mode index 6 and power 1200, which show as 14025, CW and Too
    // large.
    radio.PollReadings();
    EXPECT_EQ(app.Radios.FrequencyText(1, 10), "14025");
    EXPECT_EQ(app.Radios.ModeText(1), "CW");
    EXPECT_EQ(app.Radios.PowerText(1), "Too large");

    // Connecting a connected radio again does nothing.
    EXPECT_FALSE(app.ConnectRadio(1, "K3", "DEFAULT", 77, "COM4", "PRPD"));
    // ConnectFailure holds the reason the last connect returned false.
    EXPECT_EQ(app.ConnectFailure, "radio already connected");

    // Disconnecting keeps the TRadio object but stops it being the paging radio, and the driver
    // sees DISCONNECTRADIO last.
    app.Radios.DisconnectRadio(1);
    EXPECT_FALSE(app.Radios.IsConnected(1));
    EXPECT_NE(app.Radios.LeftRadio, nullptr);
    EXPECT_EQ(app.Radios.PagingRadio, 0);
    EXPECT_TRUE(Calls().ends_with("DISCONNECTRADIO(1)\n"));
}

TEST_F(PartialDriverTest, MissingEntryPointsGiveTheirMessageOrSilence)
{
    using E = TDriverEntry;
    // The path has no extension; the binding adds .dll before loading.
    TRadioLib lib(folder.Path + "Devices/PartialDriver");
    ASSERT_TRUE(lib.ConnectDriver(1, "K3", "K3,PartialDriver,38400,8,1,NONE,0,PRPD", 0, "COM4", false));
    // Dropping the connect-time messages lets each case see only its own.
    recorder.Clear();
    // Each case names the entry point, calls it through the typed Call or Read, and gives the
    // expected message. Reads also check that the fallback value passed in comes back.
    const struct {
        const char* entry;
        std::function<void()> call;
        const char* message;   // "" when the call stays silent
    } cases[] = {
        {"SETLOGREQUESTEVENTHANDLE", [&] { lib.Call<E::SETLOGREQUESTEVENTHANDLE>(uintptr_t{5}, 1); },
         "Library function pSetLogRequestEventHandle not found"},
        {"SETMSGEVENTHANDLES", [&] { lib.Call<E::SETMSGEVENTHANDLES>(uintptr_t{5}, uintptr_t{6}, 1); },
         "Library function pSetMsgEventHandles not found"},
        {"GETMSGID", [&] { EXPECT_EQ(lib.Read<E::GETMSGID>(int32_t{-1}, 1), -1); }, ""},
        {"READFREQUENCY", [&] { lib.Call<E::READFREQUENCY>(1); }, "Library function pReadFrequency not found"},
        {"SETAUTOREPEATDELAYTIME", [&] { lib.Call<E::SETAUTOREPEATDELAYTIME>("3", 1); }, ""},
        {"SETAUTOREPEATSTATUS", [&] { lib.Call<E::SETAUTOREPEATSTATUS>(1, 1); }, ""},
        {"SETMSGATINDEX", [&] { lib.Call<E::SETMSGATINDEX>("CQ", 0, 1); }, "SetMsgAtIndex is not available"},
        {"SENDMSGATINDEX", [&] { lib.Call<E::SENDMSGATINDEX>(0, 1); }, "SendMsgAtIndex is not available"},
        {"STOPAUTOREPEATMESSAGE", [&] { lib.Call<E::STOPAUTOREPEATMESSAGE>(1); }, ""},
        {"GETRITFREQ", [&] { EXPECT_EQ(lib.Read<E::GETRITFREQ>(int32_t{0}, 1), 0); },
         "Library function pGetRitFreq not found"},
        {"GETXITFREQ", [&] { EXPECT_EQ(lib.Read<E::GETXITFREQ>(int32_t{0}, 1), 0); },
         "Library function pGetXitFreq not found"},
        {"GETRITISON", [&] { EXPECT_EQ(lib.Read<E::GETRITISON>(uint8_t{0}, 1), 0); },
         "Library function pGetRitIsOn not found"},
        {"GETXITISON", [&] { EXPECT_EQ(lib.Read<E::GETXITISON>(uint8_t{0}, 1), 0); },
         "Library function pGetXitIsOn not found"},
        {"SETBAUDRATE", [&] { lib.Call<E::SETBAUDRATE>("4800", 1); }, "Library function pSetBaudRate not found"},
        {"READMODE", [&] { lib.Call<E::READMODE>(1); }, "Library function pReadMode not found"},
        {"GETKEYERSPEED", [&] { EXPECT_EQ(lib.Read<E::GETKEYERSPEED>(int32_t{0}, 1), 0); }, ""},
        {"SHOWKEYBOARD", [&] { lib.Call<E::SHOWKEYBOARD>(1); }, "Keyboard is not available"},
        {"HIDEKEYBOARD", [&] { lib.Call<E::HIDEKEYBOARD>(1); }, "Hide Keyboard is not available"},
        {"SHOWMSGBUTTONS", [&] { lib.Call<E::SHOWMSGBUTTONS>(1); }, "Message buttons are not available"},
        {"HIDEMSGBUTTONS", [&] { lib.Call<E::HIDEMSGBUTTONS>(1); }, "Hide Message buttons is not available"},
        {"SHOWTITLEBARS", [&] { lib.Call<E::SHOWTITLEBARS>(1); }, ""},
        {"HIDETITLEBARS", [&] { lib.Call<E::HIDETITLEBARS>(1); }, ""},
        {"TURNOFFRADIO", [&] { lib.Call<E::TURNOFFRADIO>(1); }, "The Turn off radio function is not available"},
        {"SHOWCONFIG", [&] { lib.Call<E::SHOWCONFIG>(); }, "Configuration display is not available"},
        {"HIDECONFIGPANEL", [&] { lib.Call<E::HIDECONFIGPANEL>(1); }, "Hide configuration panel is not available"},
        {"HIDECLOSEPANEL", [&] { lib.Call<E::HIDECLOSEPANEL>(1); }, "Hide close panel is not available"},
        {"HIDESMALLPANEL", [&] { lib.Call<E::HIDESMALLPANEL>(1); }, "Hide small panel is not available"},
        {"SHOWSMALLPANEL", [&] { lib.Call<E::SHOWSMALLPANEL>(1); }, "Show small panel is not available"},
        {"DISABLEMOREFORMESCAPEKEY", [&] { lib.Call<E::DISABLEMOREFORMESCAPEKEY>(1); },
         "Disable more form escape key is not available"},
        {"SHOWMORECONTROLS", [&] { lib.Call<E::SHOWMORECONTROLS>(1); }, "More controls function is not available"},
        {"SUPPORTSRIT", [&] { EXPECT_EQ(lib.Read<E::SUPPORTSRIT>(uint8_t{0}), 0); },
         "RadioSupportsRit function is not available"},
        {"SUPPORTSXIT", [&] { EXPECT_EQ(lib.Read<E::SUPPORTSXIT>(uint8_t{0}), 0); },
         "RadioSupportsXit function is not available"},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        c.call();
        // An empty message means the call must show nothing at all.
        const std::vector<std::string> expected =
            *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(recorder.Texts(), expected) << c.entry;
    }
    // Disconnecting the only connected radio unloads the library.
    lib.DisconnectRadio(1);
    EXPECT_FALSE(lib.IsLoaded());
}

TEST_F(PartialDriverTest, VfoMemoriesGoToTheDriverAndComeBack)
{
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    // The file's two LEFT_VFO_MEMORY lines and one BANDLIMIT line are read after the connect, so
    // there is a driver to receive them.
    folder.Write("Velmora_RADIORESTART.txt", "LEFT_VFO_MEMORY=CW,7025300\nLEFT_VFO_MEMORY=USB,14200000\n"
                                             "BANDLIMIT=20M,14000,14350,14025,14150,14225,14350,14025,14150\n"
                                             "END_OF_RADIORESTART_FILE=YES");
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", 0, "COM4", "PRPD"));
    // Reading the radio restart file hands each memory to the driver and ends with
    // UPDATEBANDLIMITS on the file's own path.
    app.ReadRadioRestartFile(1);
    EXPECT_TRUE(Calls().ends_with("UPDATEBANDLIMITS(" + folder.Path + "Velmora_RADIORESTART.txt)\n"));

    TRadio& radio = *app.Radios.LeftRadio;
    // Clearing the local list first proves that both memories come back from the driver, in the
    // order they were stored.
    radio.VfoMemories.clear();
    radio.RefreshVfoMemories();
    ASSERT_EQ(radio.VfoMemories.size(), 2u);
    EXPECT_EQ(radio.VfoMemories[0].Text(), "CW,7025300");
    EXPECT_EQ(radio.VfoMemories[1].Text(), "USB,14200000");

    // The rewritten file keeps the control line code before the memories, and it keeps the band
    // line.
    app.WriteRadioRestartFile();
    const std::string written = folder.Read("Velmora_RADIORESTART.txt");
    EXPECT_NE(written.find("LEFT_RADIO_RTSDTR=PRPD\nLEFT_VFO_MEMORY=CW,7025300\nLEFT_VFO_MEMORY=USB,14200000\n"),
              std::string::npos);
    EXPECT_NE(written.find("BANDLIMIT=20M,14000,14350,14025,14150,14225,14350,14025,14150\n"), std::string::npos);
}

TEST_F(PartialDriverTest, RadioSharedOnTheNetworkAtEveryConnectWhileWanted)
{
    // The INI names the address, the left radio's port and the allowed peers. The idle minutes
    // keep their default of 10.
    folder.Write("Velmora_INI.txt", "SHARE_RADIO_ADDRESS=192.168.1.20\nSHARE_RADIO_PORT=4534\n"
                                    "SHARE_RADIO_ALLOW=192.168.1.0/24 10.0.0.7\n");
    TCorvaltApp app(folder.Path);
    app.ReadIniFile();
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", 0, "COM4", "PRPD"));
    EXPECT_EQ(Calls().find("SETRADIOSHARING"), std::string::npos) << "not wanted: not shared";

    // Turning sharing on records the wish. For the connected radio, it sends the peer list before
    // opening the port.
    EXPECT_TRUE(app.SetRadioSharing(true));
    EXPECT_TRUE(app.Settings.WantsRadioSharing);
    EXPECT_NE(
        Calls().find("SETRADIOSHARINGPEERS(192.168.1.0/24 10.0.0.7,10)\nSETRADIOSHARING(1,192.168.1.20,4534,1)\n"),
        std::string::npos)
        << "the machines let in, with ten silent minutes by default, before the port opens";

    // The right radio goes two ports up, here onto a port another program holds.
    const size_t shown = recorder.Texts().size();
    // The right radio uses the base port plus two, 4534 + 2 = 4536, which the driver refuses by
    // reporting 0. The connect still succeeds, and exactly one new message names that address and
    // port.
    EXPECT_TRUE(app.ConnectRadio(2, "K3", "DEFAULT", 0, "COM6", "PRPD")) << "connected, though not shared";
    EXPECT_NE(Calls().find("SETRADIOSHARING(1,192.168.1.20,4536,2)\n"), std::string::npos);
    const std::vector<std::string> texts = recorder.Texts();
    // Counting starts at shown, so only the messages from the second connect are checked.
    EXPECT_EQ(
        std::count_if(texts.begin() + static_cast<long>(shown), texts.end(),
                      [](const std::string& text) { return text.find("192.168.1.20:4536") != std::string::npos; }),
        1);

    const size_t before = Calls().size();
    // Turning sharing off closes it on both radios, each on its own port, left first.
    EXPECT_TRUE(app.SetRadioSharing(false));
    EXPECT_EQ(Calls().substr(before),
              "SETRADIOSHARING(0,192.168.1.20,4534,1)\nSETRADIOSHARING(0,192.168.1.20,4536,2)\n");
}

TEST_F(PartialDriverTest, FlrigAndCwDaemonPortsFollowTheirOwnWishAndKeys)
{
    // FLRIG_XMLRPC_PORT, FLRIG_XMLRPC_CAT_STRING and CWDAEMON_ADDRESS are set. The XML-RPC address
    // stays at the loopback default, and the CWDAEMON port stays at 6789.
    folder.Write("Velmora_INI.txt", "FLRIG_XMLRPC_PORT=12350\nFLRIG_XMLRPC_CAT_STRING=YES\nCWDAEMON_ADDRESS=0.0.0.0\n"
                                    "SHARE_RADIO_ALLOW=10.0.0.7\n");
    TCorvaltApp app(folder.Path);
    app.ReadIniFile();
    // The wish is set before the connect, so the connect itself must open SETCWDAEMONSHARING,
    // after the peer list.
    app.Settings.WantsCwDaemonSharing = true;
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", 0, "COM4", "PRPD"));
    EXPECT_NE(Calls().find("SETRADIOSHARINGPEERS(10.0.0.7,10)\nSETCWDAEMONSHARING(1,0.0.0.0,6789,1)\n"),
              std::string::npos)
        << "wanted in the restart file: opened at connect, on the INI's address and cwdaemon's port";
    EXPECT_EQ(Calls().find("SETFLRIGSHARING"), std::string::npos) << "not wanted: not opened";
    EXPECT_EQ(Calls().find("SETRADIOSHARING("), std::string::npos);

    // Only the named protocol is turned on. It uses the loopback address, and its CAT-string
    // argument is 1.
    EXPECT_TRUE(app.SetRadioSharing(true, TShareProtocol::Flrig));
    EXPECT_TRUE(app.Settings.WantsFlrigSharing);
    EXPECT_NE(Calls().find("SETFLRIGSHARING(1,127.0.0.1,12350,1,1)\n"), std::string::npos)
        << "the raw CAT passthrough only because the INI says YES";
    // The second radio opens each wanted protocol two ports up: 12350 + 2 = 12352 and 6789 + 2 =
    // 6791.
    EXPECT_TRUE(app.ConnectRadio(2, "K3", "DEFAULT", 0, "COM6", "PRPD"));
    EXPECT_NE(Calls().find("SETFLRIGSHARING(1,127.0.0.1,12352,1,2)\n"), std::string::npos) << "two ports up";
    EXPECT_NE(Calls().find("SETCWDAEMONSHARING(1,0.0.0.0,6791,2)\n"), std::string::npos);

    const size_t before = Calls().size();
    // Turning one protocol off closes it on both radios and clears only its own wish.
    EXPECT_TRUE(app.SetRadioSharing(false, TShareProtocol::CwDaemon));
    EXPECT_FALSE(app.Settings.WantsCwDaemonSharing);
    EXPECT_EQ(Calls().substr(before), "SETCWDAEMONSHARING(0,0.0.0.0,6789,1)\nSETCWDAEMONSHARING(0,0.0.0.0,6791,2)\n");
    EXPECT_TRUE(app.Settings.WantsFlrigSharing) << "the other wishes stay";
}

TEST_F(PartialDriverTest, TwoRadiosShareCallsAndPaging)
{
    TCorvaltApp app(folder.Path);
    ASSERT_TRUE(app.RadioStartups.ReadDevicesFile(app.Paths.DevicesFile));
    ASSERT_TRUE(app.ConnectRadio(1, "K3", "DEFAULT", 0, "COM4", "PRPD"));
    // The right radio asks for 4800 and passes event handle 0, logged as none, along with its own
    // control line code.
    ASSERT_TRUE(app.ConnectRadio(2, "K3", "4800", 0, "COM6", "NRPD"));
    EXPECT_NE(Calls().find("CONNECTRADIO(COM6,none,K3,PartialDriver,4800,8,1,NONE,0,NRPD,2)\n"), std::string::npos);
    // Paging stays with the first radio connected.
    EXPECT_EQ(app.Radios.PagingRadio, 1);
    EXPECT_EQ(app.Radios.ControlLineCode(3), "PRPD");
    EXPECT_EQ(app.Radios.ControlLineCode(2), "NRPD");
    // Before a poll, the reading holds its starting frequency, which
    // BadNumbersLeaveTheRadioAsItWas expects to be 14030 Hz; cut to whole kHz, that is 14.
    EXPECT_EQ(app.Radios.FrequencyText(2, 10), "14");   // the right radio has not been polled yet
    // Each radio's calls carry its own id: the driver knows a frequency for radio 1 alone.
    app.Radios.Radio(2)->PollReadings();
    app.Radios.Radio(1)->PollReadings();
    // GETFREQUENCY writes nothing for id 2, and the poll then yields 0.
    EXPECT_EQ(app.Radios.Frequency(2), 0);
    EXPECT_EQ(app.Radios.Frequency(1), 14025500);

    const size_t before = Calls().size();
    app.WriteRadioRestartFile();   // band limits go to every connected radio's driver
    const std::string update = "UPDATEBANDLIMITS(" + folder.Path + "Velmora_RADIORESTART.txt)\n";
    EXPECT_EQ(Calls().substr(before), update + update);

    // Losing the paging radio moves paging to the radio still connected. A disconnected radio
    // cannot become the paging radio, and with none left, paging is 0.
    app.Radios.DisconnectRadio(1);
    EXPECT_EQ(app.Radios.PagingRadio, 2);
    EXPECT_TRUE(app.Radios.IsConnected(2));
    EXPECT_FALSE(app.Radios.SetPagingRadio(1));
    app.Radios.DisconnectRadio(2);
    EXPECT_EQ(app.Radios.PagingRadio, 0);
    EXPECT_EQ(recorder.Texts().size(), 6u);   // each connect: no title-bar flag, no RIT, no XIT support
}

TEST_F(PartialDriverTest, LibraryLoadingFailures)
{
    // A file that exists but is not a library fails differently from a missing file: the entry
    // lookup is reported instead.
    folder.Write("Devices/NotADriver.dll", "just text");
    const struct {
        const char* path;
        std::vector<std::string> messages;
    } cases[] = {
        {"Devices/Missing",
         {"ERROR: Missing DLL " + folder.Path + "Devices/Missing.dll", "Failure loading the RadioLib"}},
        {"Devices/NotADriver", {"Must first load DLL library", "Library function pConnectRadio not found"}},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        // The path has no extension, and the missing-file message shows the .dll added to it.
        TRadio radio(1, "K3", folder.Path + c.path);
        // StartRadio reports NoBinding for both a missing and an unloadable library, and it leaves
        // ConnectFailure as no radio driver.
        EXPECT_EQ(radio.StartRadio("K3,x,38400,8,1,NONE,0,PRPD", 0, "COM4", false), TRadio::TStart::NoBinding)
            << c.path;
        EXPECT_FALSE(radio.IsConnected());
        EXPECT_EQ(radio.ConnectFailure, "no radio driver");
        EXPECT_EQ(recorder.Texts(), c.messages) << c.path;
    }
}

TEST_F(PartialDriverTest, LoadingTwiceKeepsOneLoadAndBadIdsAreRefused)
{
    // The file on disk is PartialDriver.dll, so a lower-case name with an upper-case extension
    // must be matched ignoring case.
    TRadioLib lib(folder.Path + "Devices/partialdriver.DLL");   // found ignoring case
    ASSERT_TRUE(lib.Load());
    ASSERT_TRUE(lib.IsLoaded());
    // A second Load returns true and keeps the single load.
    EXPECT_TRUE(lib.Load());
    EXPECT_TRUE(lib.HasEntry(TDriverEntry::CONNECTRADIO));
    EXPECT_FALSE(lib.HasEntry(TDriverEntry::INITTITLEBARFLAG));
    // Id 3 is refused with a message before reaching the driver, and the library stays loaded. Id
    // 1 then unloads it even though no radio was connected.
    lib.DisconnectRadio(3);
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Invalid radio ID"});
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_EQ(Calls().find("DISCONNECTRADIO"), std::string::npos);
    lib.DisconnectRadio(1);
    EXPECT_FALSE(lib.IsLoaded());
}

}   // namespace
