// The entry points as a host calls them: neutral values, the two slots, band limits,
// panel requests served through the window interface, and disconnecting.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <velmora/Files.h>
#include <velmora/Messages.h>

#include "DriverLibrary.h"
#include "DriverTestSupport.h"
#include "DriverWindows.h"
#include "Tarnwick.h"

using namespace tarnwick;
using namespace tarnwick::test;
using namespace std::chrono_literals;

namespace {

constexpr int32_t Untouched = 12345;

TEST(EntryPoints, NeutralValuesWithoutARadio)
{
    platform::TMessageRecorder messages;
    for (int32_t radioId : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE("radioId " + std::to_string(radioId));
        bool valid = radioId == 1 || radioId == 2;
        int32_t (*getters[])(int32_t) = {
            [](int32_t id) { int32_t v = Untouched; GETFREQUENCY(&v, id); return v; },
            [](int32_t id) { int32_t v = Untouched; GETMODE(&v, id); return v; },
            [](int32_t id) { int32_t v = Untouched; GETOUTPUTPOWER(&v, id); return v; },
            [](int32_t id) { int32_t v = Untouched; GETRITFREQ(&v, id); return v; },
            [](int32_t id) { int32_t v = Untouched; GETXITFREQ(&v, id); return v; },
            [](int32_t id) { int32_t v = Untouched; GETKEYERSPEED(&v, id); return v; },
            [](int32_t id) { int32_t v = Untouched; GETNUMMODES(&v, id); return v; },
            [](int32_t id) { uint8_t v = 7; GETRITISON(&v, id); return v == 7 ? Untouched : int32_t(v); },
            [](int32_t id) { uint8_t v = 7; GETXITISON(&v, id); return v == 7 ? Untouched : int32_t(v); },
            [](int32_t id) { uint8_t v = 7; RADIOISPAGING(&v, id); return v == 7 ? Untouched : int32_t(v); },
        };
        for (auto getter : getters)
            EXPECT_EQ(getter(radioId), valid ? 0 : Untouched);

        int32_t value = Untouched;
        GETMSGID(&value, radioId);
        EXPECT_EQ(value, -1);
        GETNUMVFOMEMORIES(&value, radioId);
        EXPECT_EQ(value, 0);
        value = Untouched;
        GETSECSINCELASTRESPONSE(&value, radioId);
        EXPECT_EQ(value, 0);

        char buffer[261];
        GETVFOMEMORYATINDEX(260, buffer, 0, radioId);
        EXPECT_STREQ(buffer, "CW,0");
        for (auto writer : {+[](char* b, int32_t id) { PICFILE(b, id); }, +[](char* b, int32_t id) { MANUALFILE(b, id); },
                            +[](char* b, int32_t id) { PORTINFO(260, b, id); },
                            +[](char* b, int32_t id) { GETMODENAMEATINDEX(260, b, 3, id); }}) {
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
    PORTCONNECTSTORADIO(&flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"DEBUG:TheLeftRadio not instantiated"});
}

// Windows that only note what the engine asked of them.
class TNotedWindows : public IDriverWindows {
public:
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> guard(lock);
        return calls;
    }
    size_t Count(const std::string& call)
    {
        size_t n = 0;
        for (const std::string& c : Calls())
            n += c == call;
        return n;
    }
    void OpenLargePanel(IPanelActions&, bool) override { Note("OpenLargePanel"); }
    void CloseLargePanel(IPanelActions&) override { Note("CloseLargePanel"); }
    void OpenSmallPanel(IPanelActions&) override { Note("OpenSmallPanel"); }
    void CloseSmallPanel(IPanelActions&) override { Note("CloseSmallPanel"); }
    void RefreshLargePanel(IPanelActions&, const TPanelSnapshot&) override {}
    void RefreshSmallPanel(IPanelActions&, const TPanelSnapshot&) override {}
    void ReleaseRadio(IPanelActions&) override { Note("ReleaseRadio"); }
    bool EditSettings(IPanelActions&, TDriverSettings& values, TRadioLists&) override
    {
        Note("EditSettings");
        values.maintainMode = true;
        return true;
    }
    void ShowAbout(IPanelActions&, const TAboutInfo& info) override { Note("ShowAbout " + info.model); }
    TSwrReadoutClose ShowSwrReadout(IPanelActions&, const std::string&) override { return TSwrReadoutClose::Normal; }
    void ShowSwrStrip(IPanelActions&, const std::string&, bool) override {}
    void EnableSmallPanelSwrButton(IPanelActions&) override {}
    void ApplyTabStops(IPanelActions&) override { Note("ApplyTabStops"); }
    void FocusVfoAKnob(IPanelActions&) override { Note("FocusVfoAKnob"); }

private:
    void Note(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(lock);
        calls.push_back(call);
    }
    std::mutex lock;
    std::vector<std::string> calls;
};

// One test, since connecting writes the driver's settings files beside the library.
TEST(EntryPoints, TwoRadiosWithoutAPort)
{
    platform::TMessageRecorder messages;
    TDriverLibrary& library = TDriverLibrary::Instance();
    std::string folder = library.LibraryFolder();
    CONNECTRADIO("NONE", 0, "K2,x,4800,8,1,NONE", 1);
    CONNECTRADIO("NONE", 0, "K3,x,38400,8,1,NONE,x,PRPD", 2);
    ASSERT_TRUE(library.Radio(1) && library.Radio(2));
    EXPECT_TRUE(library.DisplayManagerRunning());

    uint8_t flag = 7;
    SUPPORTSSMALLMORECONTROLS(&flag);
    EXPECT_EQ(flag, 0) << "only the left radio is looked at";
    char buffer[261];
    PICFILE(buffer, 1);
    EXPECT_STREQ(buffer, "K2.bmp");
    MANUALFILE(buffer, 2);
    EXPECT_STREQ(buffer, "K3.pdf");
    PORTINFO(260, buffer, 2);
    EXPECT_STREQ(buffer, "NONE, 38400 Baud, 8 Databits, 1 Stopbit, No parity");
    for (auto [index, name] : {std::pair{3, "CW"}, {6, "CW"}, {7, "FSR"}, {8, ""}, {-1, ""}}) {
        GETMODENAMEATINDEX(260, buffer, index, 2);
        EXPECT_STREQ(buffer, name) << index;
    }
    int32_t value = 0;
    GETNUMMODES(&value, 1);
    EXPECT_EQ(value, 8);

    SETMSGATINDEX("CQ", 9, 2);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"ERROR:Message index out of bounds=9"});

    for (const char* memory : {"USB,14200000", "CW,7025000", "cw,3550000"})
        STOREVFOMEMORY(memory, 1);
    CONNECTRADIO("NONE", 0, "K2,x,4800,8,1,NONE", 1);   // a second connect keeps the radio object
    GETNUMVFOMEMORIES(&value, 1);
    EXPECT_EQ(value, 3);
    const char* sorted[] = {"cw,3550000", "CW,7025000", "USB,14200000", "CW,0"};
    for (int i = 0; i < 4; ++i) {
        GETVFOMEMORYATINDEX(260, buffer, i, 1);
        EXPECT_STREQ(buffer, sorted[i]) << i;
    }

    {
        SCOPED_TRACE("band limits");
        TTempFolder limits;
        std::string path = limits.path + "/Bands.txt";
        std::ofstream(path) << "BANDLIMIT=20M,14000,14350,14000,14150,14150,14350,14070,14100\n"
                               "NOTE=ignored\nBANDLIMIT=40M,7000,7300,7000,7125,7125,7300,7040,7100\n";
        UPDATEBANDLIMITS(path.c_str());
        UPDATEBANDLIMITS((limits.path + "/missing.txt").c_str());
        for (int radioId : {1, 2}) {
            auto& lists = library.Radio(radioId)->lists;
            EXPECT_EQ(lists.BandLimitLow(14030000, ModeCW), 14000);
            EXPECT_EQ(lists.BandLimitHigh(14030000, ModeCW), 14150);
            EXPECT_EQ(lists.BandLimitLow(14200000, ModeUSB), 14150);
            EXPECT_EQ(lists.BandLimitLow(7050000, ModeFSK), 7040);
            EXPECT_EQ(lists.BandLimitLow(10120000, ModeCW), 0);
            EXPECT_EQ(lists.BandLimitWidth(10120000, ModeCW), 100);
        }
    }

    {
        SCOPED_TRACE("panel requests");
        SHOWKEYBOARD(2);
        EXPECT_EQ(library.Radio(2)->panelLayout, 2);
        SHOWMSGBUTTONS(2);
        EXPECT_EQ(library.Radio(2)->panelLayout, 3);
        HIDEKEYBOARD(2);
        EXPECT_EQ(library.Radio(2)->panelLayout, 1);
        SHOWSMALLMORECONTROLS(1);
        EXPECT_FALSE(library.Radio(1)->openSmallRequest) << "a K2 has no small panel";
        SHOWMORECONTROLS(2);
        SHOWMORECONTROLS(2);
        // Without windows a request stays until windows can serve it.
        EXPECT_FALSE(WaitUntil([&] { return !library.Radio(2)->openLargeRequest; }, 1500ms));

        TNotedWindows windows;
        InstallDriverWindows(&windows);
        EXPECT_TRUE(WaitUntil([&] { return library.Radio(2)->largePanelShowing.load(); }));
        EXPECT_EQ(windows.Count("OpenLargePanel"), 1u);
        SHOWSMALLMORECONTROLS(2);
        EXPECT_TRUE(WaitUntil([&] { return library.Radio(2)->smallPanelShowing.load(); }));
        EXPECT_FALSE(library.Radio(2)->largePanelShowing);
        EXPECT_EQ(windows.Count("CloseLargePanel"), 1u);
        HIDETITLEBARS(2);
        EXPECT_FALSE(library.titleBarFlag);
        EXPECT_TRUE(WaitUntil([&] { return windows.Count("OpenLargePanel") == 2; }));
        SETRADIOFOCUSTOPAGING(2);
        EXPECT_EQ(windows.Count("FocusVfoAKnob"), 1u);
        SHOWCONFIG();
        EXPECT_EQ(windows.Count("EditSettings"), 0u) << "two radios: no settings dialog";
        SHOWABOUT();
        EXPECT_EQ(windows.Count("ShowAbout K2"), 1u);
        DISCONNECTRADIO(1);
        EXPECT_EQ(windows.Count("ReleaseRadio"), 1u);
        EXPECT_TRUE(library.DisplayManagerRunning());
        SHOWCONFIG();
        EXPECT_EQ(windows.Count("EditSettings"), 1u);
        EXPECT_TRUE(library.Radio(2)->maintainMode) << "the dialog's choice is kept";
        DISCONNECTRADIO(2);
        InstallDriverWindows(nullptr);
    }
    EXPECT_FALSE(library.DisplayManagerRunning());
    value = Untouched;
    GETFREQUENCY(&value, 2);
    EXPECT_EQ(value, 0);
    for (const char* file : {"K2_Restart.rst", "K3_Restart.rst"})
        platform::RemoveFile(folder + "/" + file);
}

} // namespace
