#include "ElecraftRadio.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <velmora/Events.h>
#include <velmora/Thread.h>
#include <velmora/UiThread.h>

#include "CommPort.h"
#include "CwPacer.h"
#include "DecimalText.h"
#include "PollingThread.h"
#include "SIOThread.h"
#include "TextHelpers.h"

namespace tarnwick {

namespace {

constexpr int ReaderPeriodMs = 500;
constexpr const char* PortInUseText = "Error opening comm port. Port already in use?";

std::vector<std::string> PortSettingsFields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= text.size() && fields.size() < 8) {
        size_t comma = text.find(',', start);
        size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start)
            fields.push_back(text.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

}   // namespace

int64_t SteadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TPortSettings TPortSettings::Parse(const std::string& portSettings)
{
    TPortSettings result;
    std::vector<std::string> fields = PortSettingsFields(portSettings);
    auto field = [&](size_t number) { return number <= fields.size() ? fields[number - 1] : std::string(); };
    if (SameText(field(1), "K3"))
        result.model = ModelK3;
    else if (SameText(field(1), "K2"))
        result.model = ModelK2;
    result.baud = DecimalValue(field(3));
    std::string bits = field(4);
    if (bits == "7" || bits == "6" || bits == "5" || bits == "4")
        result.dataBits = static_cast<uint8_t>(bits[0] - '0');
    std::string stop = field(5);
    if (stop == "1.5")
        result.stopBits = 1;
    else if (IsAllDigits(stop.c_str()) && DecimalValue(stop) == 2)
        result.stopBits = 2;
    if (result.baud == 4800)
        result.stopBits = 2;
    std::string parity = field(6);
    result.parity = SameText(parity, "MARK")    ? 3
                    : SameText(parity, "NONE")  ? 0
                    : SameText(parity, "ODD")   ? 1
                    : SameText(parity, "SPACE") ? 4
                                                : 2;
    ControlLinesFromCode(UpperCase(field(8)), result.rtsOn, result.dtrOn);
    return result;
}

int PrepareCommand(char* command, int size)
{
    int length = size < TElecraftRadio::CommandCapacity ? size : TElecraftRadio::CommandCapacity;
    for (int i = 0; i < length && i < TElecraftRadio::CommandCapacity - 1; ++i)
        if (command[i] == ';') {
            length = i + 1;
            break;
        }
    for (int i = 0; i < length; ++i)
        if (command[i] == '\0')
            command[i] = '0';
    return length;
}

TElecraftRadio::TElecraftRadio(const std::string& portSettingsText, const std::string& portNameText)
    : TElecraftRadio(TPortSettings::Parse(portSettingsText), portNameText)
{
}

TElecraftRadio::TElecraftRadio(const TPortSettings& portLine, const std::string& portNameText)
    : model(portLine.model), line(portLine)
{
    CopyText(portName, portNameText.c_str(), 6);
    lastReplyMs = SteadyClockMs();
    pacer = std::make_unique<TCwPacer>([this] { PaceCw(); }, [this] { return NextPaceMs(); });
}

TElecraftRadio::~TElecraftRadio()
{
    pacer.reset();
    CloseLink();
}

void TElecraftRadio::Connect(TEventHandle event, int slotNumber, const std::string& radioDirectory)
{
    SetSettingsPaths(radioDirectory);
    LoadSettings();
    SaveSettings();
    LoadSettings();
    ChangeRecord(events, [event](THostEvents& handles) { handles.radio = event; });
    ChangeState([this](const TRadioState&) { signalledReadings.reset(); });   // a new event hears everything once
    slot = slotNumber;
    OpenLink();
    // The radio may need a moment after its port opens: up to 2 s (1 s in slot 2) to answer.
    AwaitFirstAnswer(slotNumber == 1 ? 2000 : 1000);
    RunStartupQueries(event != 0);
    // Polling begins once the radio has been brought into the expected state, so the
    // start-up queries reach it in their order.
    if (poller)
        poller->Resume();
}

void TElecraftRadio::OpenLink()
{
    CloseLink();
    {
        std::lock_guard<std::mutex> guard(messageLock);
        ForgetBufferQuestions();
    }
    auto newReader = std::make_shared<TSIOThread>(
        portName, [this](const uint8_t* bytes, int count) { ReceiveBytes(bytes, count); }, ReaderPeriodMs,
        PortInUseText);
    if (Events().radio != 0)
        poller = std::make_unique<TPollingThread>(
            1, [this] { PollCycle(); }, true);
    if (SameText(portName, "NONE")) {
        linkOpen = true;
    } else {
        try {
            const TPortSettings port = PortSettings();
            newReader->ConfigurePort(portName, static_cast<uint32_t>(port.baud), port.dataBits, port.stopBits,
                                     port.parity, port.rtsOn, port.dtrOn);
            linkOpen = newReader->OpenPort();
        } catch (const ECommError&) {
            linkOpen = false;   // the device failed right after opening: later writes are dropped
        }
    }
    std::lock_guard<std::mutex> guard(commandLock);
    reader = std::move(newReader);
}

void TElecraftRadio::CloseLink()
{
    // The polling thread goes first: it must not write to a port being closed.
    poller.reset();
    std::shared_ptr<TSIOThread> oldReader;
    {
        std::lock_guard<std::mutex> guard(commandLock);
        oldReader = std::move(reader);
    }
    // Outside the command lock: a reply being handled on the user-interface thread may
    // still send a command, and the reader waits for that hand-over to finish.
    try {
        if (oldReader && oldReader->IsPortOpen())
            oldReader->ClosePort();
    } catch (const ECommError&) {
        // A device that went away cannot be closed more than it is.
    }
    oldReader.reset();
}

bool TElecraftRadio::AskAndAwait(std::string_view question, int timeoutMs)
{
    const int answer = AnswerKindOf(question);
    const uint32_t heard = RepliesOf(answer);
    SendCommand(question);
    if (timeoutMs <= 0)
        return false;
    return AwaitAnswer(answer, heard, timeoutMs, [](const TRadioState&) { return true; }) == TReplyWait::Settled;
}

void TElecraftRadio::AwaitFirstAnswer(int timeoutMs)
{
    if (!PortOpen())
        return;   // nothing can answer
    const int64_t deadline = SteadyClockMs() + timeoutMs;
    for (int64_t left = timeoutMs; left > 0; left = deadline - SteadyClockMs())
        if (AskAndAwait(WakeUpQuestion, static_cast<int>(std::min<int64_t>(left, WakeUpAskEveryMs))))
            return;
}

// The polling thread asks once a cycle, so the tries end with it when the host disconnects.
// A radio that stayed powered keeps its settings: the carriage return of the open is all it
// needs. Buffer questions asked into the dead port get no answer: counting starts afresh.
bool TElecraftRadio::FindLostLink()
{
    std::lock_guard<std::mutex> keying(messageLock);
    std::lock_guard<std::mutex> guard(commandLock);
    if (!reader || !reader->DeviceLost())
        return true;
    ForgetBufferQuestions();
    linkOpen = reader->ReopenLostPort();
    return linkOpen;
}

void TElecraftRadio::RunStartupQueries(bool polled)
{
    for (const TStartupStep& step : StartupSteps) {
        if (step.polledOnly && !polled)
            continue;
        AskAndAwait(step.text, step.answerWaitMs);
    }
    if (polled)
        ChangeState([](TRadioState& state) { state.lockState = 0; });   // the unlock sequence has run
}

void TElecraftRadio::SetBaudRate(const std::string& text)
{
    const int baud = !text.empty() && text[0] >= '0' && text[0] <= '9' ? DecimalValue(text) : 0;
    ChangeRecord(line, [baud](TPortSettings& port) { port.baud = baud; });
    std::shared_ptr<TSIOThread> link;
    {
        std::lock_guard<std::mutex> guard(commandLock);
        link = reader;
    }
    // The port may be opened again and report a failure: never with the command lock held.
    try {
        if (link)
            link->SetPortBaud(static_cast<uint32_t>(baud));
    } catch (const ECommError&) {
        linkOpen = false;
    }
}

void TElecraftRadio::GetPortDescription(char* buffer, int length) const
{
    static constexpr const char* DataBitsTexts[] = {"", "5 Databits, ", "6 Databits, ", "7 Databits, ", "8 Databits, "};
    static constexpr const char* StopBitsTexts[] = {"1 Stopbit, ", "1.5 Stopbits, ", "2 Stopbits, "};
    static constexpr const char* ParityTexts[] = {"No parity", "Odd parity", "Even parity", "Mark parity",
                                                  "Space parity"};
    const TPortSettings port = PortSettings();
    std::string text = std::string(portName) + ", " + std::to_string(port.baud) + " Baud, ";
    if (port.dataBits >= 5 && port.dataBits <= 8)
        text += DataBitsTexts[port.dataBits - 4];
    text += StopBitsTexts[port.stopBits <= 2 ? port.stopBits : 0];
    text += ParityTexts[port.parity <= 4 ? port.parity : 2];
    CopyText(buffer, text.c_str(), length);
}

int TElecraftRadio::SecondsSinceLastReply() const
{
    return static_cast<int>((SteadyClockMs() - lastReplyMs.load()) / 1000);
}

TRadioState TElecraftRadio::State() const
{
    std::lock_guard<std::mutex> guard(stateLock);
    return radioState;
}

uint32_t TElecraftRadio::RepliesOf(int kind) const
{
    std::lock_guard<std::mutex> guard(stateLock);
    return kind >= 0 ? repliesOfKind[kind] : 0;
}

TReplyWait TElecraftRadio::Ask(TQuery query, int timeoutMs, const std::function<bool(const TRadioState&)>& settled)
{
    const int answer = AnswerKindOf(QuerySpec(query).text);
    const uint32_t heard = RepliesOf(answer);
    QueryNoWait(query);
    return AwaitAnswer(answer, heard, timeoutMs, settled);
}

// A reply of the kind already on its way when the question went out may still show the old
// value: only the deadline tells that the radio kept another.
TReplyWait TElecraftRadio::AwaitAnswer(int kind, uint32_t heard, int timeoutMs,
                                       const std::function<bool(const TRadioState&)>& settled) const
{
    auto outcome = [&] {   // state lock held
        if (kind < 0 || repliesOfKind[kind] == heard)
            return TReplyWait::Silent;
        return settled(radioState) ? TReplyWait::Settled : TReplyWait::Answered;
    };
    if (platform::IsUiThread()) {
        // Replies are taken in on this thread: it serves them while it waits.
        TReplyWait result = TReplyWait::Silent;
        platform::WaitServingUiThread(
            [&] {
                std::lock_guard<std::mutex> guard(stateLock);
                result = outcome();
                return result == TReplyWait::Settled;
            },
            timeoutMs);
        return result;
    }
    std::unique_lock<std::mutex> guard(stateLock);
    replyHeard.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return outcome() == TReplyWait::Settled; });
    return outcome();
}

bool TElecraftRadio::PortOpen() const
{
    std::lock_guard<std::mutex> guard(commandLock);
    return reader && reader->IsPortOpen();
}

void TElecraftRadio::SendCommand(std::string_view text)
{
    std::lock_guard<std::mutex> guard(commandLock);
    int size = text.size() < CommandCapacity ? static_cast<int>(text.size()) : CommandCapacity;
    std::memcpy(command, text.data(), static_cast<size_t>(size));
    int length = PrepareCommand(command, size);
    if (!reader)
        return;
    try {
        reader->WriteBytes(command, static_cast<uint32_t>(length));
    } catch (const ECommError&) {
        // A port that failed or went away drops the command, as a closed one does; the
        // growing time since the last reply tells the host.
    }
}

void TElecraftRadio::Send(std::string_view text, int waitMs)
{
    SendCommand(text);
    if (waitMs > 0)
        platform::SleepMs(waitMs);
}

void TElecraftRadio::Query(TQuery query)
{
    QueryNoWait(query);
    if (QuerySpec(query).waitMs > 0)
        platform::SleepMs(QuerySpec(query).waitMs);
}

void TElecraftRadio::QueryNoWait(TQuery query)
{
    // Counted before it goes: a report is never taken for fresher than it is.
    if (query == TQuery::ReadBufferState)
        ++bufferQuestions;
    SendCommand(QuerySpec(query).text);
}

void TElecraftRadio::ReceiveBytes(const uint8_t* bytes, int count)
{
    bool replied = false;
    for (int i = 0; i < count; ++i)
        replied = FeedReplyByte(bytes[i]) || replied;
    // The window cannot paint between the replies of one hand-over: one refresh shows them all.
    if (replied)
        RefreshPanel();
}

bool TElecraftRadio::FeedReplyByte(uint8_t byte)
{
    int kind = parser.Feed(byte);
    if (kind < 0)
        return false;
    TReply reply;
    std::memcpy(reply.text, parser.Text(), sizeof reply.text);
    parser.Reset();
    ProcessReply(kind, reply);
    return true;
}

void TElecraftRadio::PollCycle()
{
    if (!FindLostLink())
        return;
    const bool hasSubReceiver = State().hasSubReceiver;
    for (const TPollStep& step : PollCycleSteps)
        if (!step.needsSubReceiver || hasSubReceiver)
            Query(step.query);
}

void TElecraftRadio::SignalEvent(TEventHandle event) const
{
    if (event != 0)
        PlatformSetEvent(event);
}

}   // namespace tarnwick
