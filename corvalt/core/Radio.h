// One radio position as the program sees it: its driver binding, the values last polled
// from the driver, its VFO memories and mode names, and the texts the log line shows.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RadioLib.h"
#include "VfoMemory.h"

class TRadio {
public:
    static constexpr size_t ModelCapacity = 29;
    static constexpr size_t ControlLineCodeCapacity = 4;
    // How long a connect waits for the radio's answers to the start-up queries to arrive.
    static constexpr int AnswerWaitMs = 3000;
    // A radio polled about every 1.5 s that has said nothing for this long is not answering:
    // its cable is out, it is off, or its adapter is gone, and the driver keeps trying.
    static constexpr int SilentSeconds = 3;

    enum class TStart { Connected = 0, NoBinding = 1, Failed = 2 };

    TRadio(int32_t radioId, const std::string& model, const std::string& libraryPath);
    ~TRadio();
    TRadio(const TRadio&) = delete;
    TRadio& operator=(const TRadio&) = delete;

    // Binds the driver and connects; on success reads the mode names and RIT/XIT support.
    // A radio that never answered is disconnected again, with ConnectFailure saying why.
    TStart StartRadio(const std::string& radioData, uintptr_t radioEvent, const std::string& portName, bool titleBars);
    // Disconnects in the driver (which unloads it) and drops the binding.
    void StopRadio();
    bool IsConnected() const;
    // Connected and heard from lately.
    bool IsAnswering();

    // Polls: the radio listener thread runs these; the user-interface thread reads the results.
    void PollFrequency();
    void PollOutputPower();
    void PollMode();
    void PollKeyerSpeed();

    std::string FrequencyText(size_t capacity) const;
    std::string PowerText() const;
    std::string ModeText() const;

    // Ask the radio at once; false without a driver. It answers after carrying out what it
    // was told before (the restored state), so the window is not frozen for a pause first.
    bool ReadFrequencyNow();
    bool ReadModeNow();

    void SetMsgAtIndex(int32_t index, const std::string& text);
    void SendMsgAtIndex(int32_t index);
    void StopAutoRepeatMessage();
    void SetAutoRepeatDelayTime(const std::string& seconds);
    void SetAutoRepeatStatus(bool on);
    void SetBaudRate(const std::string& baud);
    int32_t GetMsgId();
    void SetLogRequestEvent(uintptr_t logRequestEvent);
    void SetMsgEvents(uintptr_t msgOverEvent, uintptr_t msgStartEvent);

    void ShowKeyboard();
    void HideKeyboard();
    void ShowMsgButtons();
    void HideMsgButtons();
    void ShowTitleBars();
    void HideTitleBars();
    void TurnOffRadio();
    void HideConfigPanel();
    void HideClosePanel();
    void HideSmallPanel();
    void ShowSmallPanel();
    void DisableMoreFormEscapeKey();
    void ShowMoreControls();
    void ShowConfig();
    void SetCenteredFormsInfo(int32_t bottom, int32_t right, int32_t top, int32_t left);
    // The port the protocol's clients reach this radio on; 0 when off or it could not listen.
    int32_t SetRadioSharing(TShareProtocol protocol, const TShareRequest& request);
    void UpdateBandLimits();

    // Stores every memory of the list into the driver, in list order.
    void StoreVfoMemories();
    // Replaces the list with the driver's memories.
    void RefreshVfoMemories();

    // Takes this radio's LEFT_ or RIGHT_ keys and its VFO memory lines from the radio restart file.
    void ReadRadioRestart(const std::vector<std::string>& lines);
    void SetRadioRestartPath(const std::string& path);
    // This radio's keys of the radio restart file, as they are written.
    std::vector<std::string> RadioRestartLines() const;

    int32_t RadioId;
    std::string Model;
    std::string LibraryPath;
    std::string RadioRestartPath;
    // The driver's settings folder; empty: beside the driver library.
    std::string RadioFolder;
    std::string ControlLineCode = "NRND";
    std::atomic<int32_t> Frequency{14030};
    std::atomic<int32_t> OutputPower{0};
    std::atomic<int32_t> RitOffset{0};
    std::atomic<int32_t> XitOffset{0};
    std::atomic<bool> RitOn{false};
    std::atomic<bool> XitOn{false};
    std::atomic<int32_t> KeyerSpeed{30};
    std::atomic<int32_t> ModeIndex{0};
    int32_t TuningStep = 100;
    bool SupportsRit = false;
    bool SupportsXit = false;
    std::vector<std::string> ModeNames;
    std::vector<TVFOMemory> VfoMemories;
    bool RightAutoCqOn = false;
    int32_t RightAutoCqDelay = 0;
    // Why the last connect failed, in a few words for the status line; empty after success.
    std::string ConnectFailure;

private:
    std::string KeyPrefix() const;

    std::unique_ptr<TRadioLib> binding;
};
