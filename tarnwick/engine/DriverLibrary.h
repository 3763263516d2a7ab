// What the driver library holds for the whole process: the two radio slots, the radio
// folder, the display manager and the session clock. Entry points take a shared
// reference to a slot's radio for the length of their call, so a radio being
// disconnected by another thread is destroyed only after every call on it has returned.
// The entry points and the windows work on one process-wide library; a test may put a
// fresh one in its place for a while, so each test starts from empty slots.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <velmora/DateTime.h>

#include "ElecraftRadio.h"
#include "PanelHost.h"
#include "PollingThread.h"

namespace tarnwick {

// A step of the end of the process, run where the exit's other steps run: after everything
// made after it, before everything made before it.
class TAtProcessEnd {
public:
    explicit TAtProcessEnd(std::function<void()> step) : step(std::move(step)) { }
    ~TAtProcessEnd() { step(); }
    TAtProcessEnd(const TAtProcessEnd&) = delete;
    TAtProcessEnd& operator=(const TAtProcessEnd&) = delete;

private:
    std::function<void()> step;
};

class TDriverLibrary {
public:
    TDriverLibrary() = default;
    TDriverLibrary(const TDriverLibrary&) = delete;
    TDriverLibrary& operator=(const TDriverLibrary&) = delete;

    // The library in use: the process-wide one unless another is put in its place.
    static TDriverLibrary& Instance();
    // nullptr goes back to the process-wide library. The one put in place must outlive its use.
    static void UseInstead(TDriverLibrary* library);
    // What the windows are handed: the session and the slots of the library in use at each call.
    static TPanelHost PanelHost();

    // nullptr for an empty slot or a radioId other than 1 and 2.
    std::shared_ptr<TElecraftRadio> Radio(int radioId) const;
    static bool ValidRadioId(int radioId) { return radioId == 1 || radioId == 2; }

    void ConnectRadio(const std::string& portName, TEventHandle radioEvent, const std::string& portSettings,
                      int radioId);
    void DisconnectRadio(int radioId);
    // The end of the process: every link closed and the slots left empty, as any host thread
    // still calling in then finds them. The windows are the host's to close by then.
    void CloseAll();

    void SetRadioDirectory(const std::string& directory);
    std::string RadioDirectory() const;
    // The radio folder, or until the host names one, the folder that holds this library.
    std::string SettingsDirectory() const;
    std::string LibraryFolder() const;
    // This library's own file, wherever the host loaded it from.
    std::string LibraryFile() const;

    // One second's panel work on the user-interface thread.
    void DisplayTick();
    bool DisplayManagerRunning() const;

    std::atomic<platform::TDateTime> sessionStart{0}, sessionEndA{0}, sessionEndB{0};
    std::atomic<bool> titleBarFlag{false};
    // The host sets where dialogs are centred from any of its threads.

private:
    mutable std::mutex slotLock;
    std::shared_ptr<TElecraftRadio> slots[2];
    std::string radioDirectory;
    // Connecting and disconnecting run one at a time.
    mutable std::mutex connectLock;
    std::unique_ptr<TDisplayManagerThread> displayManager;
};

// Panel windows of one radio, opened by the display tick.
void OpenLargePanel(TElecraftRadio& radio, const std::string& radioDirectory);
void OpenSmallPanel(TElecraftRadio& radio, const std::string& radioDirectory);

}   // namespace tarnwick
