// One radio position as the program sees it: its driver binding, the readings last polled
// from the driver, its VFO memories and mode names, and the texts the log line shows.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RadioLib.h"
#include "VfoMemory.h"

// What the driver last read from the radio, copied whole.
struct TRadioReadings {
    int32_t Frequency = 14030;
    int32_t OutputPower = 0;
    int32_t RitOffset = 0, XitOffset = 0;
    bool RitOn = false, XitOn = false;
    int32_t KeyerSpeed = 30;
    int32_t ModeIndex = 0;
};

class TRadio : public TEntryReads<TRadio> {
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

    // Calls the driver's entry point for this radio, its id appended where the entry takes
    // one. Without a driver nothing is called: the calls the operator expects to act say so.
    template <TDriverEntry Entry, typename... TArgs> bool Call(TArgs... args)
    {
        if (!binding)
            return TellNoDriver(Entry);
        if constexpr (DriverEntryInfo(Entry).TakesRadioId)
            return binding->Call<Entry>(args..., RadioId);
        else
            return binding->Call<Entry>(args...);
    }

    // Reads the radio's values from the driver into the readings; without a driver the
    // keyer speed reads 0 and the rest stay.
    void PollReadings();
    TRadioReadings Readings() const;
    template <typename TFn> void ChangeReadings(TFn change)
    {
        std::lock_guard<std::mutex> guard(readingsLock);
        change(readings);
    }

    std::string FrequencyText(size_t capacity) const;
    std::string PowerText() const;
    std::string ModeText() const;

    // The port the protocol's clients reach this radio on; 0 when off or it could not listen.
    int32_t SetRadioSharing(TShareProtocol protocol, const TShareRequest& request);

    // Has the driver read the band limits again from this radio's restart file.
    void UpdateBandLimits() { Call<TDriverEntry::UPDATEBANDLIMITS>(RadioRestartPath.c_str()); }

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
    // Tells the operator a call found no driver, for the calls that say so; always false.
    static bool TellNoDriver(TDriverEntry entry);

    std::unique_ptr<TRadioLib> binding;
    mutable std::mutex readingsLock;
    TRadioReadings readings;
};
