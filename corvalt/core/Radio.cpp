/*
 * Runs one radio through its driver library. StartRadio loads the binding, connects the driver and
 * waits for an answer. PollReadings then copies the radio's state into readings under the lock
 * that Readings and the text methods take. Restart keys carry "LEFT_" or "RIGHT_" by radio id, so
 * ReadRadioRestart and RadioRestartLines can keep two radios in one file.
 */
#include "Radio.h"

#include <algorithm>
#include <iterator>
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
    // "NONE" is never reported missing; after the port check, the in-use text is checked before
    // the general open error.
    if (!SameText(portName, "NONE") &&
        std::none_of(ports.begin(), ports.end(), [&](const std::string& port) { return SameText(port, portName); }))
        return "no such port";
    if (told.Saw(PortInUseText))
        return "port in use";
    if (told.Saw(PortOpenErrorText))
        return "port could not be opened";
    return "no answer from the radio";
}

// The calls that tell the operator when the radio has no driver; the rest stay silent.
struct TNoDriverText {
    TDriverEntry Entry;
    const char* Text;
};
// An entry not listed shows nothing; TellNoDriver returns false either way.
constexpr TNoDriverText NoDriverTexts[] = {
    {TDriverEntry::GETMSGID, "No radio lib--unable to obtain message ID"},
    {TDriverEntry::SETLOGREQUESTEVENTHANDLE, "No radio lib--unable to set log request event handle"},
    {TDriverEntry::SETBAUDRATE, "No radio lib--baud rate not changed"},
    {TDriverEntry::SETAUTOREPEATDELAYTIME, "No radio lib--auto repeat delay time not set"},
    {TDriverEntry::SETAUTOREPEATSTATUS, "No radio lib--auto repeat status not set"},
};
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
    // The watch starts before the driver connects, so port messages shown while connecting count
    // in NoAnswerReason.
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
    // Mode names and RIT/XIT support are read once per start; PollReadings reads RIT and XIT only
    // when they are supported.
    ModeNames = binding->GetModeNames(RadioId);
    SupportsRit = Read<TDriverEntry::SUPPORTSRIT>(uint8_t{0}) != 0;
    SupportsXit = Read<TDriverEntry::SUPPORTSXIT>(uint8_t{0}) != 0;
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
    // A radio counts as answering while its driver reports fewer seconds since the last response
    // than SilentSeconds.
    return binding && Read<TDriverEntry::GETSECSINCELASTRESPONSE>(int32_t{0}) < SilentSeconds;
}

bool TRadio::TellNoDriver(TDriverEntry entry)
{
    const auto said = std::find_if(std::begin(NoDriverTexts), std::end(NoDriverTexts),
                                   [entry](const TNoDriverText& row) { return row.Entry == entry; });
    if (said != std::end(NoDriverTexts))
        platform::ShowMessage(said->Text);
    return false;
}

void TRadio::PollReadings()
{
    if (!binding) {
        // Without a binding only the keyer speed is reset; the other readings keep their last
        // values.
        ChangeReadings([](TRadioReadings& r) { r.KeyerSpeed = 0; });
        return;
    }
    // Starting from the current readings keeps unsupported RIT/XIT fields as they were, and the
    // whole set is stored in one change.
    TRadioReadings polled = Readings();
    polled.Frequency = Read<TDriverEntry::GETFREQUENCY>(int32_t{0});
    if (SupportsRit) {
        polled.RitOn = Read<TDriverEntry::GETRITISON>(uint8_t{0}) != 0;
        polled.RitOffset = Read<TDriverEntry::GETRITFREQ>(int32_t{0});
    }
    if (SupportsXit) {
        polled.XitOn = Read<TDriverEntry::GETXITISON>(uint8_t{0}) != 0;
        polled.XitOffset = Read<TDriverEntry::GETXITFREQ>(int32_t{0});
    }
    polled.ModeIndex = Read<TDriverEntry::GETMODE>(int32_t{0});
    polled.OutputPower = Read<TDriverEntry::GETOUTPUTPOWER>(int32_t{0});
    polled.KeyerSpeed = Read<TDriverEntry::GETKEYERSPEED>(int32_t{0});
    ChangeReadings([&](TRadioReadings& r) { r = polled; });
}

TRadioReadings TRadio::Readings() const
{
    std::lock_guard<std::mutex> guard(readingsLock);
    return readings;
}

std::string TRadio::FrequencyText(size_t capacity) const
{
    return ::FrequencyText(Readings().Frequency, capacity);
}

std::string TRadio::PowerText() const
{
    return ::PowerText(Readings().OutputPower);
}

std::string TRadio::ModeText() const
{
    return ::ModeText(ModeNames, Readings().ModeIndex);
}

int32_t TRadio::SetRadioSharing(TShareProtocol protocol, const TShareRequest& request)
{
    return binding ? binding->SetRadioSharing(protocol, request, RadioId) : 0;
}

void TRadio::StoreVfoMemories()
{
    for (const TVFOMemory& memory : VfoMemories)
        Call<TDriverEntry::STOREVFOMEMORY>(memory.Text().c_str());
}

void TRadio::RefreshVfoMemories()
{
    if (binding)
        VfoMemories = binding->GetVfoMemories(RadioId);
}

std::string TRadio::KeyPrefix() const
{
    // Radio 2 takes "RIGHT_"; every other id takes "LEFT_".
    return RadioId == 2 ? "RIGHT_" : "LEFT_";
}

void TRadio::ReadRadioRestart(const std::vector<std::string>& lines)
{
    const std::string prefix = KeyPrefix();
    std::string value;
    // A missing key or a value that is not a decimal gives nullopt, so the value already held is
    // kept.
    const auto readNumber = [&](const char* key) -> std::optional<int32_t> {
        int32_t number;
        if (FindKeyValue(lines, prefix + key, value) && ParseDecimal(Trim(value), number))
            return number;
        return std::nullopt;
    };
    const auto frequency = readNumber("RADIO_FREQUENCY");
    const auto mode = readNumber("RADIO_MODE");
    // A file with LEFT_RADIO_FREQUENCY=14025000 and no mode key changes only radio 1's frequency.
    ChangeReadings([&](TRadioReadings& r) {
        r.Frequency = frequency.value_or(r.Frequency);
        r.ModeIndex = mode.value_or(r.ModeIndex);
    });
    if (const auto step = readNumber("RADIO_TUNESTEP"))
        TuningStep = *step;
    // Only radio 2 reads the Auto CQ settings; RadioRestartLines writes none of them.
    if (RadioId == 2) {
        if (FindKeyValue(lines, "RIGHT_RADIO_AUTOCQ_ON", value))
            RightAutoCqOn = YesValue(Trim(value));
        if (const auto delay = readNumber("RADIO_AUTOCQ_DELAY"))
            RightAutoCqDelay = *delay;
    }
    std::string key;
    // Each matching line adds one memory in file order, after any memories already held.
    for (const std::string& line : lines)
        if (SplitKeyValue(line, key, value) && SameText(key, prefix + "VFO_MEMORY"))
            VfoMemories.push_back(TVFOMemory::FromText(Trim(value)));
}

void TRadio::SetRadioRestartPath(const std::string& path)
{
    RadioRestartPath = CutText(path, TRadioLib::PathCapacity);
}

std::vector<std::string> TRadio::RadioRestartLines() const
{
    const std::string prefix = KeyPrefix();
    const TRadioReadings read = Readings();
    std::vector<std::string> lines = {
        prefix + "RADIO_FREQUENCY=" + std::to_string(read.Frequency),
        prefix + "RADIO_TUNESTEP=" + std::to_string(TuningStep),
        prefix + "RADIO_MODE=" + std::to_string(read.ModeIndex),
        prefix + "RADIO_RTSDTR=" + ControlLineCode,
    };
    for (const TVFOMemory& memory : VfoMemories)
        lines.push_back(CutText(prefix + "VFO_MEMORY=" + memory.Text(), 39));
    return lines;
}
