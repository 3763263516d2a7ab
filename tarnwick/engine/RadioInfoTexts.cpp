/*
 * Turns the radio's reports about itself into the information page's lines. Option letters become
 * words in the table's order, and each firmware revision gets its unit label, with "n/a" for an
 * unknown one. Each line is cut to its capacity.
 */
#include "RadioInfoTexts.h"

#include <cstring>

namespace tarnwick {

namespace {

struct TOptionWord {
    char letter;
    const char* word;
};
// "f" is the sub receiver's band-pass filter, "F" the main one: letters are matched exactly.
constexpr TOptionWord OptionWords[] = {
    {'A', "ATU-"}, {'P', "PA-"}, {'X', "XVTR-"}, {'S', "SUB-"}, {'D', "DVR-"}, {'F', "Main BPF-"}, {'f', "Sub BPF"},
};
// The OM reply's first 21 characters carry the option letters.
constexpr size_t OptionsReplyLength = 21;

}   // namespace

std::string OptionsText(const char* optionsReply)
{
    // Only the first 21 characters are searched, stopping sooner at a NUL, so letters past the
    // option field never count.
    const std::string reply(optionsReply, strnlen(optionsReply, OptionsReplyLength));
    std::string text = "Options:";
    for (const TOptionWord& option : OptionWords)
        if (reply.find(option.letter) != std::string::npos)
            text += option.word;
    return text.substr(0, TRadioInfoTexts::OptionsCapacity);
}

std::string FirmwareText(const char* unitLabel, const char* revision)
{
    const bool unknown = revision[0] == '\0' || std::strcmp(revision, "99.99") == 0;
    std::string text = std::string(unitLabel) + ": Rev " + (unknown ? "n/a" : revision);
    // For example, "Front Panel: Rev 01.23" is 22 characters, within the 34.
    return text.substr(0, TRadioInfoTexts::FirmwareCapacity);
}

TRadioInfoTexts RadioInfoTexts(const TRadioState& state)
{
    TRadioInfoTexts texts;
    texts.autoInfo = "Auto-info mode: " + std::to_string(state.autoInfoMode);
    texts.commandMode = state.k3ExtendedMode ? "K3 Cmd Mode: Ext" : "K3 Cmd Mode: Nor";
    texts.options = OptionsText(state.optionsText.c_str());
    texts.mcuFirmware = FirmwareText("MCU", state.mcuRev.c_str());
    texts.dspFirmware = FirmwareText("DSP", state.dspRev.c_str());
    texts.auxDspFirmware = FirmwareText("AuxDSP", state.auxDspRev.c_str());
    texts.dvrFirmware = FirmwareText("DVR", state.dvrRev.c_str());
    texts.frontPanelFirmware = FirmwareText("Front Panel", state.frontPanelRev.c_str());
    return texts;
}

}   // namespace tarnwick
