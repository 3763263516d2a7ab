// One transceiver on one serial port: the link and its threads, the reply parser and the
// radio state, the command operations, CW keying, the lists, the driver settings, SWR
// tuning and the panel requests that the display manager serves.
//
// Threads: replies are parsed on the user-interface thread; the polling thread and the
// host's threads send commands. Every command goes out whole under the command lock; the
// stored-message position is guarded by the message lock (taken before the command lock);
// the lists guard themselves; the small records the host changes (line, events, options,
// panel options) are copied whole under the record lock; single numbers and flags are atomic.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "CommandTable.h"
#include "CwText.h"
#include "ReplyTable.h"
#include "RadioLists.h"
#include "DriverSettings.h"
#include "RadioState.h"
#include "PanelActions.h"
#include "PanelLifecycle.h"
#include "ReplyParser.h"
#include "RigControl.h"

class TSIOThread;

namespace tarnwick {

class TPollingThread;
class TCwPacer;

using TEventHandle = uintptr_t;

// The host's line settings: "K3,x,38400,8,1,NONE,x,PRPD".
struct TPortSettings {
    int model = ModelUnknown;
    int baud = 0;
    uint8_t dataBits = 8;
    uint8_t stopBits = 0;   // 0 one, 1 one and a half, 2 two
    uint8_t parity = 2;     // 0 none, 1 odd, 2 even, 3 mark, 4 space
    bool rtsOn = true;
    bool dtrOn = true;

    static TPortSettings Parse(const std::string& portSettings);
};

// The host's event handles: a reply processed, a stored message starting and over, the
// panel's log key.
struct THostEvents {
    TEventHandle radio = 0, msgStart = 0, msgOver = 0, logRequest = 0;
};

// The driver settings the reply handlers and host threads act on, mirrored out of the
// settings file so that they are read without the settings lock.
struct TRadioOptions {
    bool cwTuneAlwaysOn = false, paddleTracksExternal = false, maintainMode = false;
    bool prefPowerEnabled = false;
    int tuneWatts = 30, tuneSeconds = 5;
};

// Bytes of a command as it goes to the port: up to and including the first ';' within
// 40 characters, else the first 41; zero bytes become '0'. Returns the length.
int PrepareCommand(char* command, int size);

class TElecraftRadio : public IPanelActions, public IRigControl {
public:
    static constexpr int CommandCapacity = 41;
    static constexpr int MessageSlotCount = 6;
    static constexpr int MessageCapacity = CwTextCapacity;
    static constexpr int ChunkSize = 20;
    // The radio keys at most this many characters from one KY command; a K2's keyer
    // buffer holds no more than one such packet.
    static constexpr int KeyerPacketSize = 24;

    TElecraftRadio(const std::string& portSettings, const std::string& portName);
    TElecraftRadio(const TPortSettings& line, const std::string& portName);
    ~TElecraftRadio();
    TElecraftRadio(const TElecraftRadio&) = delete;
    TElecraftRadio& operator=(const TElecraftRadio&) = delete;

    // --- link and connection ---
    void Connect(TEventHandle radioEvent, int slot, const std::string& radioDirectory);
    void CloseLink();
    void SetBaudRate(const std::string& text);
    void GetPortDescription(char* buffer, int length) const;
    int SecondsSinceLastReply() const;
    // Every command of the driver ends here.
    void SendCommand(std::string_view text) override;
    void Send(std::string_view text, int waitMs);
    void Query(TQuery query);
    void QueryNoWait(TQuery query);

    // --- what programs sharing the radio see (IRigControl) ---
    int Model() const override { return model; }
    bool LinkOpen() const override { return linkOpen; }
    // The whole picture, copied under the state lock.
    TRadioState State() const override;
    int64_t LastReplyMs() const override { return lastReplyMs; }
    TReplyWait Ask(TQuery query, int timeoutMs, const std::function<bool(const TRadioState&)>& settled) override;
    bool CwBusy() const override;

    // --- replies (user-interface thread) ---
    // One hand-over of the reader; a bound front panel is refreshed once after it.
    void ReceiveBytes(const uint8_t* bytes, int count);
    // True when the byte completed a reply, which has then been processed.
    bool FeedReplyByte(uint8_t byte);

    // --- polling ---
    void PollCycle();

    // --- command operations ---
    bool SetVfoA(int32_t frequencyHz) override;
    bool SetVfoB(int32_t frequencyHz) override;
    void SetVfoADirect(int32_t frequencyHz) override;
    void SetMode(int modeIndex) override;
    void SetRit(bool on) override;
    void SetXit(bool on) override;
    // Keys the transmitter ("TX;") or returns it to receive ("RX;").
    void SetTransmit(bool on) override;
    // Transmits on VFO B while receiving on A.
    void SetSplit(bool on) override;
    void SetDataMode(TDataMode dataMode) override;
    void ClearRit() override;
    void RitUp(int waitMs);
    void RitDown(int waitMs);
    void SetRitOffset(bool minus, int value) override;
    void SetAfGain(int value) override;
    void SetRfGain(int value) override;
    void SetBandwidth(int value) override;
    void SetKeyerSpeed(int value) override;
    void SetKeyerSpeedLimited(int value) override;
    void SetPower(int value) override;
    void SetMicGain(int value) override;
    void SetMenu(std::string_view threeCharacters) override;
    void PowerOff();
    void SendSwitch(bool hold, std::string_view code) override;
    void Press(TSwitch switchId);
    void SendK2Switch(std::string_view code) override;
    void CycleAgc() override;
    void ChangeAfGainByOne(bool up);
    int32_t PageTarget(bool up) const override;
    void RecallQuickMemory(const std::string& id) override;

    // --- CW ---
    void SendCwText(const std::string& text) override;
    void SendAutoRepeatMessage(const std::string& repeatText, const std::string& firstText);
    void StopAutoRepeatMessage();
    // Stops the radio's keyer and drops the text still waiting for it.
    void StopCw() override;
    void StoreMessage(int index, const std::string& text);
    void StartStoredMessage(int index) override;
    void StopAllMessages() override;
    void SetAutoRepeat(bool on) { autoRepeat = on; }
    void SetAutoRepeatDelay(const std::string& text);
    int MessageIndex() const { return msgIndex; }
    // The panel keyboard (user-interface thread).
    void SendKeyboardChar(char c) override;
    void ChangePaddleSpeed(int speed);
    void IncrementPaddleSpeed(int step);

    // --- SWR tuning and preferred power ---
    void StartSwrTune();
    void StopSwrTune() override;
    void ToggleSwrTune();

    // --- settings files ---
    void SetSettingsPaths(const std::string& radioDirectory);
    // A full load reads the lists and numbers too; by default only while the large panel is open.
    void LoadSettings();
    void LoadSettings(bool full);
    void SaveSettings();
    void LoadSmallSettings() override;
    void SaveSmallSettings();
    // SHOWCONFIG: the settings dialog on the file's values; saved when the operator accepts it.
    void EditSettings() override;
    TDriverSettings Settings() const;

    // --- panels (flags the display manager reads; the windows act through IPanelActions) ---
    // Closed, the level boxes are the refresh's again for the next panel.
    void SetLargePanelShowing(bool showing);
    // The large K3 panel is open: every processed reply refreshes it.
    bool LargePanelBound() const { return panels.Shown() == TPanelShown::Large; }
    // Refreshes a bound large panel; safe from any thread.
    void RefreshPanelFromAnyThread();
    bool Paging() const { return vfoAKnobPaging; }

    // --- identity and link ---
    TPortSettings PortSettings() const { return ReadRecord(line); }
    // The entry points that hand over event handles (the radio's own comes with Connect).
    template <class Change> void ChangeEvents(Change change) { ChangeRecord(events, change); }

    // --- the lists (they guard themselves) ---
    const TRadioLists& Lists() const { return lists; }
    template <class Change> void ChangeLists(Change change) { change(lists); }

    // --- the settings mirrors and what the host asked of the panels, each read whole ---
    TRadioOptions Options() const { return ReadRecord(options); }
    THostPanelOptions HostPanelOptions() const { return ReadRecord(hostPanel); }
    template <class Change> void ChangeHostPanelOptions(Change change) { ChangeRecord(hostPanel, change); }
    TPanelLifecycle& Panels() { return panels; }

    // --- CW and SWR bookkeeping, as callers need to see it ---
    bool ModeChangePending() const { return modeChangePending; }
    int KeyerBufferCount() const { return tbCount; }
    bool SwrTuneActive() const { return swrTuneActive; }
    bool SwrTuning() const { return swrTuning; }

    // --- what the panel windows do (IPanelActions) ---
    TPanelSnapshot Snapshot() const override;
    std::string MessageText(int slot) const override;
    std::vector<TTabStop> TabStopList() const override;
    void SendPanelCommand(std::string_view text) override;
    void ToggleMirror(TPanelMirror mirror) override;
    void SetLevel(TPanelLevel level, int value) override;
    void EditingLevel(TPanelLevel level, bool editing) override;
    void SetRitOffsetHz(int32_t offsetHz) override;
    void SetKnobStep(int hz) override;
    void SetPaging(bool paging) override;
    void SetMenuMode(bool on) override;
    void SetMenuDisplay(bool on) override;
    void ClearDisplayText() override;
    void SignalLogRequest() override;
    void ClearKeyboard() override;
    void StopAllCw() override;
    void StartSwrCheck() override;
    void TickSwrCheck() override;
    void ReloadSettings() override;
    void ApplyTabOrder(const std::vector<std::string>& tickedCaptions) override;
    void RequestSmallPanel() override;
    void RequestLargePanel() override;
    void LargePanelClosed(const TPanelBounds& rectangle) override;
    int32_t BandLimitLow(int32_t frequencyHz, int mode) const override;
    int32_t BandLimitHigh(int32_t frequencyHz, int mode) const override;
    void StartSwrTuneTimedByPanel() override;
    void SetClockShown(bool shown) override;
    void SmallPanelClosed(const TPanelBounds& rectangle) override;
    std::vector<TQuickMemory> QuickMemories() const override;

private:
    template <class Record> Record ReadRecord(const Record& record) const
    {
        std::lock_guard<std::mutex> guard(recordLock);
        return record;
    }
    template <class Record, class Change> void ChangeRecord(Record& record, Change change)
    {
        std::lock_guard<std::mutex> guard(recordLock);
        change(record);
    }
    THostEvents Events() const { return ReadRecord(events); }
    // Used by the operations above only.
    bool PortOpen() const;
    // Asks for a value just set, so that what is read next is what the radio took.
    void ReadBack(TQuery query);
    void SetVfoBDirect(int32_t frequencyHz);
    void SetModeDigit(char digit);
    void SetAntenna(char antenna);
    void SetK3Mode(int mode);
    void SetK2Mode(int mode);
    void SetSubAfGain(double value);
    void SetSubRfGain(double value);
    TSettingsModel SettingsModel() const;
    void StoreLargePanelBounds(const TPanelBounds& bounds);
    void StoreSmallPanelBounds(const TPanelBounds& bounds);
    void OpenLink();
    // A pulled cable: the same port tried again, quietly; true while the link is there.
    bool FindLostLink();
    void RunStartupQueries(bool polled);
    // Asks once for the radio's identity, again every so often, until it answers or the time is up.
    void AwaitFirstAnswer(int timeoutMs);
    // Sends the question and waits at most timeoutMs for its answer; true when it came.
    bool AskAndAwait(std::string_view question, int timeoutMs);
    // Replies of the kind read so far; a wait counts those read after its question.
    uint32_t RepliesOf(int kind) const;
    // Until a reply of `kind` beyond the `heard` first leaves the state `settled`, or the time is up.
    TReplyWait AwaitAnswer(int kind, uint32_t heard, int timeoutMs,
                           const std::function<bool(const TRadioState&)>& settled) const;
    // A completed reply, copied out of the parser so that a modal window opened while it is
    // handled may let further replies through.
    struct TReply {
        char text[TReplyParser::Capacity];
        char At(int position) const
        {
            return position >= 0 && position < TReplyParser::Capacity ? text[position] : ';';
        }
        bool LettersAre(std::string_view mnemonic) const;
        bool AllDigits(int from, int count) const;
        // The field's value when all its characters are digits, else 0.
        int Number(int from, int count) const;
    };
    void ProcessReply(int kind, const TReply& reply);
    // The host's readings differ from those it was last told about (and are now those).
    bool HostReadingsChanged();
    // What a reply changes in the picture of the radio (state lock held). False when the
    // reply carried nothing usable (the host is then not told).
    static bool ApplyReply(const TReplyKind& kind, const TReply& reply, int model, TRadioState& state);
    static bool HandleFrequency(const TReply& reply, bool vfoA, TRadioState& state);
    static void HandleInfo(const TReply& reply, TRadioState& state);
    static void HandleDisplay(const TReply& reply, TRadioState& state);
    static void HandleMode(const TReply& reply, TRadioState& state);
    static void HandleLock(const TReply& reply, int model, TRadioState& state);
    // What the radio does next because of a reply: the preferred power, the SWR watch, the
    // CW tuning aid, a mode change waiting, the CW pacing (no lock held).
    void FollowReply(const TReplyKind& kind, const TReply& reply);
    void FollowModeReply();
    // Changes the picture under the state lock; returns what `change` returns.
    template <class Change> auto ChangeState(Change change)
    {
        std::lock_guard<std::mutex> guard(stateLock);
        return change(radioState);
    }
    void RefreshPanel();
    // CW internals.
    void HandleTransmitBuffer(char countCharacter);
    // The keying time in dots of the chunk sent; 0 when the stored message has nothing to
    // send at this report.
    int SendMessageChunk(int count);
    // The radio's buffer is empty: a stored message that was handed over whole is over.
    void EndMessagePassIfKeyed();
    void FlushKeyboard();
    // The keyer is given `units` dot lengths more to key (message lock held).
    void ExpectKeying(int units);
    void SignalEvent(TEventHandle event) const;
    // The pacer's side (message lock not held): ask the K3 how full its buffer is, or hand
    // a K2, which cannot be asked, its next piece once it has keyed the last one.
    void PaceCw();
    int NextPaceMs();
    // Message lock held from here on.
    void StopKeying();
    void MarkBufferReportsStale();
    // A new link: no question asked so far will be answered.
    void ForgetBufferQuestions();
    // Sends the next piece of the first one-off text; its keying time in dots.
    int SendCwPiece();
    // A K2's keyer has keyed all it was given: its next piece, or the end of a message.
    int FeedIdleK2Keyer();
    // SWR internals.
    void WatchSwrTune();
    void BeginTimedTune();
    void SaveAndBypassAtu();
    // The ATU out of the way, the tune power set, then TUNE.
    void KeyTune();
    bool swrReadoutShowing = false;   // user-interface thread only
    void ApplyPreferredPower();
    // Settings internals.
    void MirrorSettings();
    // Panel internals.
    bool EndTimedCheckIfDue();

    // Identity and link.
    const int model;
    std::atomic<int> slot{0};
    char portName[7] = "";
    // The small records below are copied whole under this lock: the host's threads change
    // them while the user-interface and polling threads read them.
    mutable std::mutex recordLock;
    TPortSettings line;   // SETBAUDRATE may change the speed while another host thread reads it
    THostEvents events;
    TRadioOptions options;
    THostPanelOptions hostPanel;
    std::atomic<bool> linkOpen{false};
    // Steady-clock milliseconds of the last complete reply.
    std::atomic<int64_t> lastReplyMs{0};

    TRadioLists lists;

    // Commands.
    std::atomic<bool> modeChangePending{false};
    std::atomic<int> pendingMode{-1};

    // CW.
    std::atomic<bool> autoRepeat{false};
    std::atomic<int> repeatDelay{0};   // seconds from the end of one CQ to the start of the next
    std::atomic<int> tbCount{0};
    std::atomic<bool> msgSending{false};

    TPanelLifecycle panels{model == ModelK2};

    // SWR tuning.
    std::atomic<bool> swrTuneActive{false}, swrTuning{false};
    std::atomic<int64_t> tuneStartMs{0}, tuneLengthMs{0};
    std::atomic<int16_t> savedPower{0};
    std::atomic<bool> savedAtu{false};

    // Level boxes the refresh writes; the operator's edit suspends one.
    std::atomic<bool> levelShown[PanelLevelCount] = {true, true, true, true, true, true, true};
    std::atomic<bool> vfoAKnobPaging{false};
    std::atomic<bool> menuDisplay{true};
    std::atomic<int> knobStepHz{10};

    mutable std::mutex commandLock;
    char command[CommandCapacity] = {};
    // Shared so that a baud change can work on the port without holding the command lock.
    std::shared_ptr<TSIOThread> reader;
    std::unique_ptr<TPollingThread> poller;

    TReplyParser parser;

    mutable std::mutex stateLock;
    // Woken after each reply has changed the picture, for those awaiting an answer.
    mutable std::condition_variable replyHeard;
    TRadioState radioState;
    // Replies read of each kind: a question is answered by the first of its kind after it.
    uint32_t repliesOfKind[ReplyKindCount] = {};
    // The readings at the last radio-state signal; none yet on a new link.
    std::optional<THostReadings> signalledReadings;

    mutable std::mutex messageLock;
    char messageSlots[MessageSlotCount][MessageCapacity + 1] = {};
    std::atomic<int> msgIndex{-1};
    int msgPos = 0;
    // Steady-clock time before which message 0 does not start again; 0 for at once.
    int64_t repeatStartMs = 0;
    char repeatText[24] = "";
    TCircularKeyboardBuffer keyboardRing;
    bool keyboardPending = false;
    int typedSinceReport = 0;
    // One-off texts waiting for room in the radio's buffer, in the order given.
    std::deque<std::string> cwTexts;
    // Buffer questions sent and reports received since the link opened; a report to a
    // question asked before the last text went out does not count that text.
    std::atomic<int> bufferQuestions{0};
    int bufferReports = 0;
    int staleBufferReports = 0;
    // When the radio's keyer will have keyed everything it was given: a K2's paces its
    // pieces; a K3's one-off texts are reckoned from their length until it reports empty.
    int64_t keyerFreeMs = 0;
    std::unique_ptr<TCwPacer> pacer;

    mutable std::mutex settingsLock;
    TDriverSettings settings;
    TSettingsPaths paths;
};

}   // namespace tarnwick
