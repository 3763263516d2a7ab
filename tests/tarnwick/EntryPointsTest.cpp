// The entry points as a host calls them: neutral values, the two slots, band limits,
// panel requests served through the window interface, and disconnecting.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <velmora/Files.h>
#include <velmora/Messages.h>

#include "DriverLibrary.h"
#include "DriverTestSupport.h"
#include "DriverWindows.h"
#include "RecordingWindows.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

// Drives the driver's exported entry points the way a host calls them, on a TDriverLibrary that
// each fixture installs in place of the process-wide one. Each test therefore starts with empty
// slots and no display manager. Untouched is written into outputs before each call, so that a
// getter that writes nothing can be told apart from one that writes 0. TwoRadiosWithoutAPort
// connects a K2 in slot 1 and a K3 in slot 2, both on port "NONE", and checks per-model answers,
// memories, band limits and panels. Panel requests are served only after InstallDriverWindows
// gives the library a TRecordingWindows, which counts each window call by name.
constexpr int32_t Untouched = 12345;

// The entry points on a fresh library in place of the process-wide one, so each test
// starts with empty slots and no display manager.
class EntryPoints : public ::testing::Test {
protected:
    // The library is swapped in inside the constructor, which runs before any SetUp, so a derived
    // fixture's connects in SetUp already reach this library. The destructor runs after TearDown
    // has disconnected both slots.
    EntryPoints() { TDriverLibrary::UseInstead(&library); }
    ~EntryPoints() override { TDriverLibrary::UseInstead(nullptr); }
    // TearDown disconnects both slots even when a test connected nothing;
    // NeutralValuesWithoutARadio shows that this does nothing on an empty or invalid slot.
    // Removing the windows interface keeps the next test from starting with one.
    void TearDown() override
    {
        DISCONNECTRADIO(1);
        DISCONNECTRADIO(2);
        InstallDriverWindows(nullptr);
    }

    // Collects the texts the driver reports, such as "DEBUG:" and "ERROR:" lines, so tests can
    // compare them exactly.
    platform::TMessageRecorder messages;
    TDriverLibrary library;
    TRecordingWindows windows;
};

TEST_F(EntryPoints, NeutralValuesWithoutARadio)
{
    // Only ids 1 and 2 name slots. On those empty slots every getter writes 0; on the other ids it
    // leaves the output as it was.
    for (int32_t radioId : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE("radioId " + std::to_string(radioId));
        bool valid = radioId == 1 || radioId == 2;
        // Captureless lambdas convert to plain function pointers, so they fit one array. The three
        // flag getters preset 7 and map an unwritten 7 to Untouched, so a single expectation
        // covers all ten getters.
        int32_t (*getters[])(int32_t) = {
            [](int32_t id) {
                int32_t v = Untouched;
                GETFREQUENCY(&v, id);
                return v;
            },
            [](int32_t id) {
                int32_t v = Untouched;
                GETMODE(&v, id);
                return v;
            },
            [](int32_t id) {
                int32_t v = Untouched;
                GETOUTPUTPOWER(&v, id);
                return v;
            },
            [](int32_t id) {
                int32_t v = Untouched;
                GETRITFREQ(&v, id);
                return v;
            },
            [](int32_t id) {
                int32_t v = Untouched;
                GETXITFREQ(&v, id);
                return v;
            },
            [](int32_t id) {
                int32_t v = Untouched;
                GETKEYERSPEED(&v, id);
                return v;
            },
            [](int32_t id) {
                int32_t v = Untouched;
                GETNUMMODES(&v, id);
                return v;
            },
            [](int32_t id) {
                uint8_t v = 7;
                GETRITISON(&v, id);
                return v == 7 ? Untouched : int32_t(v);
            },
            [](int32_t id) {
                uint8_t v = 7;
                GETXITISON(&v, id);
                return v == 7 ? Untouched : int32_t(v);
            },
            [](int32_t id) {
                uint8_t v = 7;
                RADIOISPAGING(&v, id);
                return v == 7 ? Untouched : int32_t(v);
            },
        };
        for (auto getter : getters)
            EXPECT_EQ(getter(radioId), valid ? 0 : Untouched);

        // These three answer the same for every id, valid or not: message id -1, memory count 0
        // and seconds since the last response 0.
        int32_t value = Untouched;
        GETMSGID(&value, radioId);
        EXPECT_EQ(value, -1);
        GETNUMVFOMEMORIES(&value, radioId);
        EXPECT_EQ(value, 0);
        // GETNUMVFOMEMORIES has just written 0 here, so the value is reset to make sure the
        // expected 0 comes from GETSECSINCELASTRESPONSE itself.
        value = Untouched;
        GETSECSINCELASTRESPONSE(&value, radioId);
        EXPECT_EQ(value, 0);

        // 261 bytes hold the 260 characters passed as the limit plus the terminator. Memory 0 with
        // no radio still reads "CW,0".
        char buffer[261];
        GETVFOMEMORYATINDEX(260, buffer, 0, radioId);
        EXPECT_STREQ(buffer, "CW,0");
        // The unary plus turns each lambda into a function pointer so the braced list has a single
        // element type. The buffer is refilled with "old" before each call, so an empty result
        // shows that the writer actually wrote.
        for (auto writer : {+[](char*b, int32_t id) { PICFILE(b, id); }, +[](char*b, int32_t id) { MANUALFILE(b, id); },
                            +[](char*b, int32_t id) { PORTINFO(260, b, id); },
                            +[](char*b, int32_t id) { GETMODENAMEATINDEX(260, b, 3, id); }}) {
            std::snprintf(buffer, sizeof buffer, "old");
            writer(buffer, radioId);
            EXPECT_STREQ(buffer, "");
        }
        // Commands to no radio do nothing and never fail.
        CHANGEFREQUENCY(14025000, radioId);
        CHANGEMODE(3, radioId);
        SENDMSGATINDEX(0, radioId);
        STOPAUTOREPEATMESSAGE(radioId);
        SETMSGATINDEX("CQ", 9, radioId);
        TURNONSWRTUNING(radioId);
        SHOWMORECONTROLS(radioId);
        DISCONNECTRADIO(radioId);
    }
    // SUPPORTSSMALLMORECONTROLS looks only at the left radio, so with none connected the flag
    // keeps its 7. The other three supports write 1 without any radio.
    uint8_t flag = 7;
    SUPPORTSSMALLMORECONTROLS(&flag);
    EXPECT_EQ(flag, 7) << "no radio to look at";
    int16_t first = 9, second = 9;
    VERSIONNO(&first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    for (auto supports : {SUPPORTSMORECONTROLS, SUPPORTSRIT, SUPPORTSXIT}) {
        flag = 0;
        supports(&flag);
        EXPECT_EQ(flag, 1);
    }
    char site[8];
    WEBSITEURL(7, site);
    EXPECT_EQ(std::string(site), "https:/");
    SHOWABOUT();
    SHOWCONFIG();
    EXPECT_TRUE(messages.Texts().empty());
    // SHOWABOUT and SHOWCONFIG reported nothing without a radio. PORTCONNECTSTORADIO writes 0 and
    // reports exactly one debug line.
    PORTCONNECTSTORADIO(&flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"DEBUG:TheLeftRadio not instantiated"});
}

// Two radios with no port behind them, on a library of their own. Connecting writes the
// driver's settings files beside the library, here the test program: they go again after.
class TwoRadiosWithoutAPort : public EntryPoints {
protected:
    // Both slots are connected with no radio event and port "NONE": slot 1 a K2 at 4800 baud, slot
    // 2 a K3 at 38400. The ASSERT ends the test if either slot stayed empty.
    void SetUp() override
    {
        CONNECTRADIO("NONE", 0, "K2,x,4800,8,1,NONE", 1);
        CONNECTRADIO("NONE", 0, "K3,x,38400,8,1,NONE,x,PRPD", 2);
        ASSERT_TRUE(library.Radio(1) && library.Radio(2));
    }
    void TearDown() override
    {
        // The base TearDown runs first, so both radios are disconnected before their restart files
        // are removed.
        EntryPoints::TearDown();
        for (const char* file : {"K2_Restart.rst", "K3_Restart.rst"})
            platform::RemoveFile(library.LibraryFolder() + "/" + file);
    }
    TElecraftRadio& Left() { return *library.Radio(1); }
    TElecraftRadio& Right() { return *library.Radio(2); }
};

TEST_F(TwoRadiosWithoutAPort, DisconnectingBothStopsTheDisplayManager)
{
    // The display manager runs while any slot holds a radio and stops only when the last one is
    // disconnected.
    EXPECT_TRUE(library.DisplayManagerRunning());
    DISCONNECTRADIO(1);
    EXPECT_TRUE(library.DisplayManagerRunning()) << "the right radio still needs it";
    DISCONNECTRADIO(2);
    EXPECT_FALSE(library.DisplayManagerRunning());
    int32_t frequency = Untouched;
    GETFREQUENCY(&frequency, 2);
    EXPECT_EQ(frequency, 0);
}

TEST_F(TwoRadiosWithoutAPort, FilesModesAndPortFollowEachRadiosModel)
{
    uint8_t flag = 7;
    SUPPORTSSMALLMORECONTROLS(&flag);
    // The right radio is a K3, yet the answer comes from the left radio, the K2, which writes 0.
    EXPECT_EQ(flag, 0) << "only the left radio is looked at";
    char buffer[261];
    PICFILE(buffer, 1);
    EXPECT_STREQ(buffer, "K2.bmp");
    MANUALFILE(buffer, 2);
    EXPECT_STREQ(buffer, "K3.pdf");
    PORTINFO(260, buffer, 2);
    EXPECT_STREQ(buffer, "NONE, 38400 Baud, 8 Databits, 1 Stopbit, No parity");
    // Slot 2's mode names: indexes 3 and 6 both read "CW" and 7 reads "FSR", while 8 and -1 fall
    // outside the list and give "". The K2 in slot 1 counts 8 modes.
    for (auto [index, name] : {std::pair{3, "CW"}, {6, "CW"}, {7, "FSR"}, {8, ""}, {-1, ""}}) {
        GETMODENAMEATINDEX(260, buffer, index, 2);
        EXPECT_STREQ(buffer, name) << index;
    }
    int32_t count = 0;
    GETNUMMODES(&count, 1);
    EXPECT_EQ(count, 8);
}

TEST_F(TwoRadiosWithoutAPort, AMessageSlotOutOfRangeIsReported)
{
    // Slot 9 is outside the message slots; the reported error carries the rejected index.
    SETMSGATINDEX("CQ", 9, 2);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"ERROR:Message index out of bounds=9"});
}

TEST_F(TwoRadiosWithoutAPort, VfoMemoriesComeBackSortedAndOutliveAReconnect)
{
    // Memories come back sorted by frequency, whatever the case of the mode: 3550000, 7025000,
    // 14200000. Index 3, one past the count of 3, reads "CW,0" as it does with no radio.
    for (const char* memory : {"USB,14200000", "CW,7025000", "cw,3550000"})
        STOREVFOMEMORY(memory, 1);
    CONNECTRADIO("NONE", 0, "K2,x,4800,8,1,NONE", 1);   // a second connect keeps the radio object
    int32_t count = 0;
    GETNUMVFOMEMORIES(&count, 1);
    EXPECT_EQ(count, 3);
    const char* sorted[] = {"cw,3550000", "CW,7025000", "USB,14200000", "CW,0"};
    char buffer[261];
    for (int i = 0; i < 4; ++i) {
        GETVFOMEMORYATINDEX(260, buffer, i, 1);
        EXPECT_STREQ(buffer, sorted[i]) << i;
    }
}

TEST_F(TwoRadiosWithoutAPort, BandLimitsFromAFileReachBothRadios)
{
    // Each BANDLIMIT row covers one band, with frequencies in Hz mapped to limits in kHz. For
    // 14030000 Hz in CW the row's fourth and fifth numbers give 14000 and 14150; USB takes 14150;
    // FSK on 40M takes 7040. The NOTE line is skipped, and the missing file leaves the first
    // file's limits in place. 10120000 Hz lies in no band and gives a low of 0 and a width of 100.
    TTempFolder limits;
    const std::string path =
        limits.Write("Bands.txt", "BANDLIMIT=20M,14000,14350,14000,14150,14150,14350,14070,14100\n"
                                  "NOTE=ignored\nBANDLIMIT=40M,7000,7300,7000,7125,7125,7300,7040,7100\n");
    UPDATEBANDLIMITS(path.c_str());
    UPDATEBANDLIMITS(limits.File("missing.txt").c_str());
    for (int radioId : {1, 2}) {
        SCOPED_TRACE("radio " + std::to_string(radioId));
        const TRadioLists& lists = library.Radio(radioId)->Lists();
        EXPECT_EQ(lists.BandLimitLow(14030000, ModeCW), 14000);
        EXPECT_EQ(lists.BandLimitHigh(14030000, ModeCW), 14150);
        EXPECT_EQ(lists.BandLimitLow(14200000, ModeUSB), 14150);
        EXPECT_EQ(lists.BandLimitLow(7050000, ModeFSK), 7040);
        EXPECT_EQ(lists.BandLimitLow(10120000, ModeCW), 0);
        EXPECT_EQ(lists.BandLimitWidth(10120000, ModeCW), 100);
    }
}

TEST_F(TwoRadiosWithoutAPort, KeyboardAndMessageKeysMakeThePanelLayout)
{
    // Layout numbers as the test shows them: the keyboard alone gives 2, the keyboard with message
    // keys 3, and the message keys alone 1.
    SHOWKEYBOARD(2);
    EXPECT_EQ(Right().HostPanelOptions().PanelLayout(), 2);
    SHOWMSGBUTTONS(2);
    EXPECT_EQ(Right().HostPanelOptions().PanelLayout(), 3);
    HIDEKEYBOARD(2);
    EXPECT_EQ(Right().HostPanelOptions().PanelLayout(), 1);
}

TEST_F(TwoRadiosWithoutAPort, APanelAskedForWaitsForWindows)
{
    SHOWSMALLMORECONTROLS(1);
    EXPECT_FALSE(Left().Panels().SmallRequested()) << "a K2 has no small panel";
    SHOWMORECONTROLS(2);
    SHOWMORECONTROLS(2);
    EXPECT_FALSE(WaitUntil([&] { return !Right().Panels().LargeRequested(); }, 1500ms));

    InstallDriverWindows(&windows);
    EXPECT_TRUE(WaitUntil([&] { return Right().Panels().LargeShown(); }));
    EXPECT_EQ(windows.Count("OpenLargePanel"), 1u) << "two requests, one window";
}

TEST_F(TwoRadiosWithoutAPort, TheSmallPanelTakesTheFrontPanelsPlace)
{
    InstallDriverWindows(&windows);
    SHOWMORECONTROLS(2);
    ASSERT_TRUE(WaitUntil([&] { return Right().Panels().LargeShown(); }));
    SHOWSMALLMORECONTROLS(2);
    EXPECT_TRUE(WaitUntil([&] { return Right().Panels().SmallShown(); }));
    EXPECT_FALSE(Right().Panels().LargeShown());
    EXPECT_EQ(windows.Count("CloseLargePanel"), 1u);
    EXPECT_EQ(windows.Count("OpenSmallPanel"), 1u);
}

TEST_F(TwoRadiosWithoutAPort, ChangedTitleBarsMakeANewFrontPanel)
{
    InstallDriverWindows(&windows);
    SHOWMORECONTROLS(2);
    ASSERT_TRUE(WaitUntil([&] { return Right().Panels().LargeShown(); }));
    HIDETITLEBARS(2);
    EXPECT_FALSE(library.titleBarFlag);
    // The new window is noted before the driver marks it shown: focus goes only to a shown panel.
    ASSERT_TRUE(WaitUntil([&] { return windows.Count("OpenLargePanel") == 2 && Right().Panels().LargeShown(); }));
    EXPECT_EQ(windows.Count("CloseLargePanel"), 1u);
    SETRADIOFOCUSTOPAGING(2);
    EXPECT_EQ(windows.Count("FocusVfoAKnob"), 1u);
}

TEST_F(TwoRadiosWithoutAPort, TheSettingsDialogIsForOneRadioOnly)
{
    InstallDriverWindows(&windows);
    SHOWCONFIG();
    EXPECT_EQ(windows.Count("EditSettings"), 0u) << "two radios: no settings dialog";
    SHOWABOUT();
    EXPECT_EQ(windows.Count("ShowAbout K2"), 1u) << "about the left radio";
    DISCONNECTRADIO(1);
    EXPECT_EQ(windows.Count("ReleaseRadio"), 1u);
    SHOWCONFIG();
    EXPECT_EQ(windows.Count("EditSettings"), 1u);
    EXPECT_TRUE(Right().Options().maintainMode) << "the dialog's choice is kept";
}

}   // namespace
