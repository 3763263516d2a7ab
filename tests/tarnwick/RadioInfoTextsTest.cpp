// The information page's texts, from the radio's own replies about itself.
#include <gtest/gtest.h>

#include <string>

#include "ElecraftRadio.h"
#include "RadioInfoTexts.h"

using namespace tarnwick;

namespace {

// Builds a radio that opens no port and pushes each byte of the replies through FeedReplyByte, as
// if it came off the line, then builds the texts from the state they leave. An empty string gives
// the texts' defaults.
TRadioInfoTexts TextsAfter(const std::string& replies)
{
    TElecraftRadio radio("K3,x,38400,8,1,NONE,x,NRND", "NONE");
    for (char c : replies)
        radio.FeedReplyByte(static_cast<uint8_t>(c));
    return RadioInfoTexts(radio.State());
}

TEST(RadioInfoTexts, FollowTheRadiosReplies)
{
    // Each case names the one field to check through a member pointer, so different fields share
    // one table.
    struct {
        const char* replies;
        std::string TRadioInfoTexts::*text;
        const char* expected;
    } cases[] = {
        {"OM ATX-S-----;", &TRadioInfoTexts::options, "Options:ATU-XVTR-SUB-"},
        {"OM APXSDFf---;", &TRadioInfoTexts::options, "Options:ATU-PA-XVTR-SUB-DVR-Main BPF-Sub BPF"},
        {"OM -----f----;", &TRadioInfoTexts::options, "Options:Sub BPF"},
        {"OM ----------;", &TRadioInfoTexts::options, "Options:"},
        {"", &TRadioInfoTexts::options, "Options:"},
        {"AI0;", &TRadioInfoTexts::autoInfo, "Auto-info mode: 0"},
        {"AI2;", &TRadioInfoTexts::autoInfo, "Auto-info mode: 2"},
        {"AI3;", &TRadioInfoTexts::autoInfo, "Auto-info mode: 3"},
        {"K31;", &TRadioInfoTexts::commandMode, "K3 Cmd Mode: Ext"},
        {"K31;K30;", &TRadioInfoTexts::commandMode, "K3 Cmd Mode: Nor"},
        {"RVM05.12;", &TRadioInfoTexts::mcuFirmware, "MCU: Rev 05.12"},
        {"RVD02.85;", &TRadioInfoTexts::dspFirmware, "DSP: Rev 02.85"},
        {"RVA99.99;", &TRadioInfoTexts::auxDspFirmware, "AuxDSP: Rev n/a"},
        {"RVR01.01;", &TRadioInfoTexts::dvrFirmware, "DVR: Rev 01.01"},
        {"RVF01.18;", &TRadioInfoTexts::frontPanelFirmware, "Front Panel: Rev 01.18"},
        {"", &TRadioInfoTexts::frontPanelFirmware, "Front Panel: Rev n/a"},
        {"RVM05.12;", &TRadioInfoTexts::dspFirmware, "DSP: Rev n/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextsAfter(c.replies).*c.text, c.expected) << c.replies;
}

}   // namespace
