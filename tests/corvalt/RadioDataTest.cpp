/*
 * Checks the radio helpers that need no driver. It covers reading the devices file into entries,
 * and building a library name and radio data for a model. It also covers turning frequency, power
 * and mode readings into display text, the neutral answers of a radio pair or radio with nothing
 * bound, and the text form of a VFO memory. Inputs are built in a temporary folder or in memory.
 * Operator messages go to a TMessageRecorder, so each test can also check that nothing was shown.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <velmora/Messages.h>

#include "RadioPair.h"
#include "RadioStartup.h"
#include "RadioTexts.h"
#include "TempFolder.h"
#include "VfoMemory.h"

namespace {

TEST(DevicesFile, MissingFileIsReported)
{
    TTempFolder folder;
    platform::TMessageRecorder recorder;
    TRadioStartup startup;
    // ReadDevicesFile returns false and shows exactly one message when the file does not exist.
    EXPECT_FALSE(startup.ReadDevicesFile(folder.Path + "Devices/Velmora_DEVICES.txt"));
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Could not open the radios file"});
}

TEST(DevicesFile, FindsLibrariesAndBuildsRadioData)
{
    TTempFolder folder;
    // Lines end in CRLF. The comment line and the ROTOR line are not entries. The lower-case
    // radio= key counts, and so does the KX3 line with only four fields, which makes four entries.
    const std::string path = folder.Write("Velmora_DEVICES.txt", "# models the driver serves\r\n"
                                                                 "RADIO=XK3,Tarnwick,38400,8,1,NONE,0\r\n"
                                                                 "radio=K2,Tarnwick.DLL,4800,8,2,NONE,0\r\n"
                                                                 "RADIO=K3S,OtherDriver,9600,8,1,NONE,0\r\n"
                                                                 "RADIO=KX3,ShortDriver,9600,8\r\n"
                                                                 "ROTOR=K3,Rotor.dll,1200,8,1,NONE,0\r\n");
    TRadioStartup startup;
    ASSERT_TRUE(startup.ReadDevicesFile(path));
    EXPECT_EQ(startup.Entries.size(), 4u);

    struct TCase {
        const char* model;
        const char* baud;
        std::optional<std::string> library;
        std::optional<std::string> radioData;
    } cases[] = {
        // K3 is found inside the first entry in alphabetical order that holds it (K3S before XK3).
        {"K3", "DEFAULT", "OtherDriver.dll", "K3S,OtherDriver,9600,8,1,NONE,0"},
        {"XK3", "default", "Tarnwick.dll", "XK3,Tarnwick,38400,8,1,NONE,0"},
        {"XK3", "38400", "Tarnwick.dll", "XK3,Tarnwick,38400,8,1,NONE,0"},
        {"XK3", "4800", "Tarnwick.dll", "XK3,Tarnwick,4800,8,1,NONE,0"},
        {"K2", "DEFAULT", "Tarnwick.DLL", "K2,Tarnwick.DLL,4800,8,2,NONE,0"},
        {"k2", "DEFAULT", std::nullopt, std::nullopt},      // the model is matched with case
        {"KX3", "9600", "ShortDriver.dll", std::nullopt},   // fewer than seven fields
        {"FT1000", "9600", std::nullopt, std::nullopt},
    };
    // BuildRadioData starts from the entry's fields. A baud of DEFAULT in any letter case keeps
    // the file's rate, and any other text replaces it, so XK3 with 4800 gives
    // XK3,Tarnwick,4800,8,1,NONE,0.
    for (const TCase& c : cases) {
        EXPECT_EQ(startup.FindLibrary(c.model), c.library) << c.model;
        EXPECT_EQ(startup.BuildRadioData(c.model, c.baud), c.radioData) << c.model << " " << c.baud;
    }
}

TEST(DevicesFile, LibraryNamesGetTheirExtension)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Tarnwick", "Tarnwick.dll"},
        {"Tarnwick.dll", "Tarnwick.dll"},
        {"Tarnwick.DLL", "Tarnwick.DLL"},   // the same file in another letter case
        {"/opt/radio.dll/Tarnwick", "/opt/radio.dll/Tarnwick"},
    };
    // A bare name gains .dll, and a name already ending in .dll in either letter case is kept. The
    // path with .dll only in a folder name is expected back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(LibraryFileName(c.name), c.expected) << c.name;
}

TEST(RadioTexts, FrequencyAndPower)
{
    const struct {
        int32_t hz;
        size_t capacity;
        const char* expected;
    } frequencies[] = {
        {14025500, 10, "14025"},   // rounded down, never up
        {14025999, 10, "14025"},
        {999999999, 10, "999999"},
        {1000000000, 20, "Too large"},
        {144390000, 3, "144"},
        {0, 10, "0"},
    };
    // Hertz become whole kilohertz, truncated: 14025999 gives 14025. The text is then cut to
    // capacity, so 144390000 with capacity 3 gives 144390, cut to 144. 999999999 still fits, while
    // 1000000000 gives Too large.
    for (const auto& c : frequencies)
        EXPECT_EQ(FrequencyText(c.hz, c.capacity), c.expected) << c.hz;
    // Power has its limit at four digits: 999 is shown, and 1000 is Too large.
    EXPECT_EQ(PowerText(999), "999");
    EXPECT_EQ(PowerText(1000), "Too large");
    EXPECT_EQ(PowerText(5), "5");
}

TEST(RadioTexts, ModeClasses)
{
    const std::vector<std::string> names = {"FM", "AM", "FSK", "CW", "LSB", "USB", "cw-r", "FSR"};
    const struct {
        int32_t index;
        const char* expected;
    } cases[] = {
        {0, "FM"}, {1, "AM"}, {2, "RY"},   {3, "CW"},    {4, "PH"},    {5, "PH"},
        {6, "CW"}, {7, "RY"}, {8, "None"}, {12, "None"}, {-1, "None"},
    };
    // Names are classed regardless of letter case: FSK and FSR become RY, LSB and USB become PH,
    // and cw-r becomes CW. The indexes 8, 12 and -1 lie outside the list and give None.
    for (const auto& c : cases)
        EXPECT_EQ(ModeText(names, c.index), c.expected) << c.index;
    EXPECT_EQ(ModeText({"DATA-A"}, 0), "DATA");   // names are cut to four characters
    EXPECT_EQ(ModeText({"rtty"}, 0), "RY");
}

TEST(RadioTexts, PairWithoutRadios)
{
    platform::TMessageRecorder recorder;
    TRadioPair pair;
    // With no radio bound, every query answers a fixed neutral value and shows no message.
    EXPECT_EQ(pair.FrequencyText(1, 10), "Idle ...");
    EXPECT_EQ(pair.ModeText(1), "");
    EXPECT_EQ(pair.Frequency(2), 0);
    EXPECT_EQ(pair.TuningStep(1), 1);
    EXPECT_EQ(pair.ModeIndex(1), 0);
    EXPECT_EQ(pair.GetMsgId(1), -1);
    EXPECT_FALSE(pair.IsConnected(1));
    EXPECT_FALSE(pair.SetPagingRadio(1));
    EXPECT_TRUE(recorder.Texts().empty());
}

TEST(RadioTexts, UnboundRadioTellsTheOperator)
{
    platform::TMessageRecorder recorder;
    using E = TDriverEntry;
    // The radio is built but never started, so no loaded library stands behind its Call and Read.
    TRadio radio(1, "K3", "Tarnwick.dll");
    radio.ChangeReadings([](TRadioReadings& r) { r.Frequency = 7005100; });
    EXPECT_EQ(radio.FrequencyText(10), "7005");
    EXPECT_EQ(radio.ModeText(), "None");
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_FALSE(radio.Call<E::READFREQUENCY>());
    EXPECT_EQ(radio.Read<E::GETMSGID>(int32_t{-1}), -1);
    radio.Call<E::SETLOGREQUESTEVENTHANDLE>(uintptr_t{1});
    radio.Call<E::SETBAUDRATE>("38400");
    radio.Call<E::SETAUTOREPEATDELAYTIME>("3");
    radio.Call<E::SETAUTOREPEATSTATUS>(1);
    radio.Call<E::SHOWKEYBOARD>();   // silent without a driver
    // Only these five calls report the missing library; READFREQUENCY and SHOWKEYBOARD stay
    // silent. The order follows the calls above, since the recorder keeps messages in the order
    // shown.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{
                                    "No radio lib--unable to obtain message ID",
                                    "No radio lib--unable to set log request event handle",
                                    "No radio lib--baud rate not changed",
                                    "No radio lib--auto repeat delay time not set",
                                    "No radio lib--auto repeat status not set",
                                }));
    radio.PollReadings();
    EXPECT_EQ(radio.Readings().KeyerSpeed, 0);
    EXPECT_EQ(radio.Readings().Frequency, 7005100) << "the rest stay as they were";
}

TEST(VfoMemory, TextForm)
{
    const struct {
        const char* text;
        const char* mode;
        int32_t frequency;
        const char* written;
    } cases[] = {
        {"USB,14200000", "USB", 14200000, "USB,14200000"},
        {"CW-R,7025300", "CW-R", 7025300, "CW-R,7025300"},
        {"DATA,50100", "DATA", 50100, "DATA,50100"},
        {"USB", "USB", 0, "USB,0"},
        {"", "", 0, ",0"},
        {"AMFM,x", "AMFM", 0, "AMFM,0"},
    };
    for (const auto& c : cases) {
        // FromText splits at the comma, and a missing or non-numeric frequency becomes 0. Text
        // always writes mode, comma and frequency, so an empty text comes back as ,0.
        const TVFOMemory memory = TVFOMemory::FromText(c.text);
        EXPECT_EQ(memory.Mode, c.mode) << c.text;
        EXPECT_EQ(memory.Frequency, c.frequency) << c.text;
        EXPECT_EQ(memory.Text(), c.written) << c.text;
    }
}

}   // namespace
