#include "Radio.h"

#include <algorithm>
#include <optional>

#include <velmora/Messages.h>
#include <velmora/SerialDevice.h>

#include <KeyValueLines.h>
#include <TextHelpers.h>

#include "RadioTexts.h"
#include "TextFields.h"

namespace {
// What the driver's serial link tells the operator when it cannot open the port.
constexpr const char* PortInUseText = "Error opening comm port. Port already in use?";
constexpr const char* PortOpenErrorText = "Error opening comm port.";

// Why a radio stayed silent, from what the driver already told the operator about its port;
// the port itself is left alone, since opening it would raise the radio's RTS and DTR lines.
std::string NoAnswerReason(const std::string& portName, const platform::TMessageWatch& told)
{
    std::vector<std::string> ports;
    platform::ListSerialPortNames(ports);
    if (!SameText(portName, "NONE") &&
        std::none_of(ports.begin(), ports.end(), [&](const std::string& port) { return SameText(port, portName); }))
        return "no such port";
    if (told.Saw(PortInUseText))
        return "port in use";
    if (told.Saw(PortOpenErrorText))
        return "port could not be opened";
    return "no answer from the radio";
}
}   // namespace

TRadio::TRadio(int32_t radioId, const std::string& model, const std::string& libraryPath)
    : RadioId(radioId), Model(CutText(model, ModelCapacity)), LibraryPath(CutText(libraryPath, TRadioLib::PathCapacity))
{
}

TRadio::~TRadio() = default;

TRadio::TStart TRadio::StartRadio(const std::string& radioData, uintptr_t radioEvent, const std::string& portName,
                                  bool titleBars)
{
    ConnectFailure.clear();
    binding = std::make_unique<TRadioLib>(LibraryPath);
    binding->SetRadioFolder(RadioFolder);
    platform::TMessageWatch told;
    if (!binding->ConnectDriver(RadioId, Model, radioData, radioEvent, portName, titleBars)) {
        // The driver was never connected, so nothing of it runs: let the library go.
        binding->Unload();
        binding.reset();
        ConnectFailure = "no radio driver";
        return TStart::NoBinding;
    }
    if (!binding->RadioAnswered(RadioId, AnswerWaitMs)) {
        ConnectFailure = NoAnswerReason(portName, told);
        // Nothing is left running, so the operator simply tries again.
        binding->DisconnectRadio(RadioId);
        binding.reset();
        return TStart::Failed;
    }
    binding->SetRadioRestartPath(RadioRestartPath);
    ModeNames = binding->GetModeNames(RadioId);
    SupportsRit = binding->SupportsRit();
    SupportsXit = binding->SupportsXit();
    return TStart::Connected;
}

void TRadio::StopRadio()
{
    if (!binding)
        return;
    binding->DisconnectRadio(RadioId);
    binding.reset();
}

bool TRadio::IsConnected() const
{
    return binding && binding->IsLoaded();
}

bool TRadio::IsAnswering()
{
    return binding && binding->GetSecSinceLastResponse(RadioId) < SilentSeconds;
}

void TRadio::PollFrequency()
{
    if (!binding)
        return;
    Frequency = binding->GetFrequency(RadioId);
    if (SupportsRit) {
        RitOn = binding->GetRitIsOn(RadioId);
        RitOffset = binding->GetRitFreq(RadioId);
    }
    if (SupportsXit) {
        XitOn = binding->GetXitIsOn(RadioId);
        XitOffset = binding->GetXitFreq(RadioId);
    }
}

void TRadio::PollOutputPower()
{
    if (binding)
        OutputPower = binding->GetOutputPower(RadioId);
}

void TRadio::PollMode()
{
    if (binding)
        ModeIndex = binding->GetMode(RadioId);
}

void TRadio::PollKeyerSpeed()
{
    KeyerSpeed = binding ? binding->GetKeyerSpeed(RadioId) : 0;
}

std::string TRadio::FrequencyText(size_t capacity) const
{
    return ::FrequencyText(Frequency, capacity);
}

std::string TRadio::PowerText() const
{
    return ::PowerText(OutputPower);
}

std::string TRadio::ModeText() const
{
    return ::ModeText(ModeNames, ModeIndex);
}

bool TRadio::ReadFrequencyNow()
{
    if (!binding)
        return false;
    binding->ReadFrequency(RadioId);
    return true;
}

bool TRadio::ReadModeNow()
{
    if (!binding)
        return false;
    binding->ReadMode(RadioId);
    return true;
}

void TRadio::SetMsgAtIndex(int32_t index, const std::string& text)
{
    if (binding)
        binding->SetMsgAtIndex(text, index, RadioId);
}

void TRadio::SendMsgAtIndex(int32_t index)
{
    if (binding)
        binding->SendMsgAtIndex(index, RadioId);
}

void TRadio::StopAutoRepeatMessage()
{
    if (binding)
        binding->StopAutoRepeatMessage(RadioId);
}

void TRadio::SetAutoRepeatDelayTime(const std::string& seconds)
{
    if (!binding)
        platform::ShowMessage("No radio lib--auto repeat delay time not set");
    else
        binding->SetAutoRepeatDelayTime(seconds, RadioId);
}

void TRadio::SetAutoRepeatStatus(bool on)
{
    if (!binding)
        platform::ShowMessage("No radio lib--auto repeat status not set");
    else
        binding->SetAutoRepeatStatus(on, RadioId);
}

void TRadio::SetBaudRate(const std::string& baud)
{
    if (!binding)
        platform::ShowMessage("No radio lib--baud rate not changed");
    else
        binding->SetBaudRate(baud, RadioId);
}

int32_t TRadio::GetMsgId()
{
    if (!binding) {
        platform::ShowMessage("No radio lib--unable to obtain message ID");
        return -1;
    }
    return binding->GetMsgId(RadioId);
}

void TRadio::SetLogRequestEvent(uintptr_t logRequestEvent)
{
    if (!binding)
        platform::ShowMessage("No radio lib--unable to set log request event handle");
    else
        binding->SetLogRequestEventHandle(logRequestEvent, RadioId);
}

void TRadio::SetMsgEvents(uintptr_t msgOverEvent, uintptr_t msgStartEvent)
{
    if (binding)
        binding->SetMsgEventHandles(msgOverEvent, msgStartEvent, RadioId);
}

void TRadio::ShowKeyboard()
{
    if (binding)
        binding->ShowKeyboard(RadioId);
}
void TRadio::HideKeyboard()
{
    if (binding)
        binding->HideKeyboard(RadioId);
}
void TRadio::ShowMsgButtons()
{
    if (binding)
        binding->ShowMsgButtons(RadioId);
}
void TRadio::HideMsgButtons()
{
    if (binding)
        binding->HideMsgButtons(RadioId);
}
void TRadio::ShowTitleBars()
{
    if (binding)
        binding->ShowTitleBars(RadioId);
}
void TRadio::HideTitleBars()
{
    if (binding)
        binding->HideTitleBars(RadioId);
}
void TRadio::TurnOffRadio()
{
    if (binding)
        binding->TurnOffRadio(RadioId);
}
void TRadio::HideConfigPanel()
{
    if (binding)
        binding->HideConfigPanel(RadioId);
}
void TRadio::HideClosePanel()
{
    if (binding)
        binding->HideClosePanel(RadioId);
}
void TRadio::HideSmallPanel()
{
    if (binding)
        binding->HideSmallPanel(RadioId);
}
void TRadio::ShowSmallPanel()
{
    if (binding)
        binding->ShowSmallPanel(RadioId);
}
void TRadio::DisableMoreFormEscapeKey()
{
    if (binding)
        binding->DisableMoreFormEscapeKey(RadioId);
}
void TRadio::ShowMoreControls()
{
    if (binding)
        binding->ShowMoreControls(RadioId);
}
void TRadio::ShowConfig()
{
    if (binding)
        binding->ShowConfig();
}
void TRadio::UpdateBandLimits()
{
    if (binding)
        binding->UpdateBandLimits();
}

void TRadio::SetCenteredFormsInfo(int32_t bottom, int32_t right, int32_t top, int32_t left)
{
    if (binding)
        binding->SetCenteredFormsInfo(bottom, right, top, left);
}

int32_t TRadio::SetRadioSharing(TShareProtocol protocol, const TShareRequest& request)
{
    return binding ? binding->SetRadioSharing(protocol, request, RadioId) : 0;
}

void TRadio::StoreVfoMemories()
{
    if (!binding)
        return;
    for (const TVFOMemory& memory : VfoMemories)
        binding->StoreVfoMemory(memory.Text(), RadioId);
}

void TRadio::RefreshVfoMemories()
{
    if (binding)
        VfoMemories = binding->GetVfoMemories(RadioId);
}

std::string TRadio::KeyPrefix() const
{
    return RadioId == 2 ? "RIGHT_" : "LEFT_";
}

void TRadio::ReadRadioRestart(const std::vector<std::string>& lines)
{
    const std::string prefix = KeyPrefix();
    std::string value;
    const auto readNumber = [&](const char* key) -> std::optional<int32_t> {
        int32_t number;
        if (FindKeyValue(lines, prefix + key, value) && ParseDecimal(Trim(value), number))
            return number;
        return std::nullopt;
    };
    if (const auto frequency = readNumber("RADIO_FREQUENCY"))
        Frequency = *frequency;
    if (const auto step = readNumber("RADIO_TUNESTEP"))
        TuningStep = *step;
    if (const auto mode = readNumber("RADIO_MODE"))
        ModeIndex = *mode;
    if (RadioId == 2) {
        if (FindKeyValue(lines, "RIGHT_RADIO_AUTOCQ_ON", value))
            RightAutoCqOn = YesValue(Trim(value));
        if (const auto delay = readNumber("RADIO_AUTOCQ_DELAY"))
            RightAutoCqDelay = *delay;
    }
    std::string key;
    for (const std::string& line : lines)
        if (SplitKeyValue(line, key, value) && SameText(key, prefix + "VFO_MEMORY"))
            VfoMemories.push_back(TVFOMemory::FromText(Trim(value)));
}

void TRadio::SetRadioRestartPath(const std::string& path)
{
    RadioRestartPath = CutText(path, TRadioLib::PathCapacity);
    if (binding)
        binding->SetRadioRestartPath(RadioRestartPath);
}

std::vector<std::string> TRadio::RadioRestartLines() const
{
    const std::string prefix = KeyPrefix();
    std::vector<std::string> lines = {
        prefix + "RADIO_FREQUENCY=" + std::to_string(Frequency),
        prefix + "RADIO_TUNESTEP=" + std::to_string(TuningStep),
        prefix + "RADIO_MODE=" + std::to_string(ModeIndex),
        prefix + "RADIO_RTSDTR=" + ControlLineCode,
    };
    for (const TVFOMemory& memory : VfoMemories)
        lines.push_back(CutText(prefix + "VFO_MEMORY=" + memory.Text(), 39));
    return lines;
}
