#include "DriverLibrary.h"

#include <velmora/DynamicLibrary.h>
#include <velmora/Files.h>

#include "DriverWindows.h"

namespace tarnwick {

namespace {
std::atomic<TDriverLibrary*> libraryInUse{nullptr};
}

TDriverLibrary& TDriverLibrary::Instance()
{
    // Never destroyed: a host may exit while a thread of its own still calls an entry point,
    // which must then find empty slots, not freed ones. The end of the process only closes the
    // links the host left open (the driver stays loaded until then).
    static TDriverLibrary* processWide = new TDriverLibrary;
    static TAtProcessEnd closing([] { processWide->CloseAll(); });
    TDriverLibrary* used = libraryInUse.load();
    return used ? *used : *processWide;
}

void TDriverLibrary::UseInstead(TDriverLibrary* library)
{
    libraryInUse = library;
}

std::shared_ptr<TElecraftRadio> TDriverLibrary::Radio(int radioId) const
{
    if (!ValidRadioId(radioId))
        return nullptr;
    std::lock_guard<std::mutex> guard(slotLock);
    return slots[radioId - 1];
}

void TDriverLibrary::ConnectRadio(const std::string& portName, TEventHandle radioEvent, const std::string& portSettings,
                                  int radioId)
{
    std::lock_guard<std::mutex> connecting(connectLock);
    SetRadioDirectory("");
    if (ValidRadioId(radioId)) {
        std::shared_ptr<TElecraftRadio> radio;
        {
            std::lock_guard<std::mutex> guard(slotLock);
            if (!slots[radioId - 1])
                slots[radioId - 1] = std::make_shared<TElecraftRadio>(portSettings, portName);
            radio = slots[radioId - 1];
        }
        radio->Connect(radioEvent, radioId, SettingsDirectory());
    }
    // One display manager serves both radios.
    if (!displayManager)
        displayManager = std::make_unique<TDisplayManagerThread>(1, [this] { DisplayTick(); });
}

void TDriverLibrary::DisconnectRadio(int radioId)
{
    std::lock_guard<std::mutex> connecting(connectLock);
    std::shared_ptr<TElecraftRadio> radio;
    bool bothEmpty;
    {
        std::lock_guard<std::mutex> guard(slotLock);
        if (ValidRadioId(radioId))
            radio = std::move(slots[radioId - 1]);
        bothEmpty = !slots[0] && !slots[1];
    }
    if (radio) {
        // No reply is processed and no poll cycle runs once the link is closed; then the
        // windows let go of the radio on the user-interface thread, where they use it.
        radio->CloseLink();
        WithWindows([&](IDriverWindows& windows) { windows.ReleaseRadio(*radio); });
        radio->SetLargePanelShowing(false);
        radio.reset();
    }
    if (bothEmpty)
        displayManager.reset();
}

void TDriverLibrary::CloseAll()
{
    std::lock_guard<std::mutex> connecting(connectLock);
    std::shared_ptr<TElecraftRadio> radios[2];
    {
        std::lock_guard<std::mutex> guard(slotLock);
        std::swap(radios, slots);
    }
    displayManager.reset();
    for (std::shared_ptr<TElecraftRadio>& radio : radios)
        if (radio)
            radio->CloseLink();
}

void TDriverLibrary::SetRadioDirectory(const std::string& directory)
{
    std::lock_guard<std::mutex> guard(slotLock);
    radioDirectory = directory.substr(0, 260);
}

std::string TDriverLibrary::RadioDirectory() const
{
    std::lock_guard<std::mutex> guard(slotLock);
    return radioDirectory;
}

std::string TDriverLibrary::LibraryFile() const
{
    static const char anchor = 0;
    return platform::ModulePathOf(&anchor);
}

std::string TDriverLibrary::LibraryFolder() const
{
    std::string folder = platform::FolderOf(LibraryFile());
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string TDriverLibrary::SettingsDirectory() const
{
    std::string directory = RadioDirectory();
    return directory.empty() ? LibraryFolder() : directory;
}

TPanelHost TDriverLibrary::PanelHost()
{
    TPanelHost host;
    host.session = [] {
        const TDriverLibrary& library = Instance();
        return TSessionTimes{library.sessionStart, library.sessionEndA, library.sessionEndB};
    };
    host.radioInSlot = [](int slot) -> std::shared_ptr<IPanelActions> { return Instance().Radio(slot); };
    return host;
}

bool TDriverLibrary::DisplayManagerRunning() const
{
    std::lock_guard<std::mutex> guard(connectLock);
    return displayManager != nullptr;
}

namespace {

void CloseLargePanel(TElecraftRadio& radio, IDriverWindows& windows)
{
    windows.CloseLargePanel(radio);
    radio.SetLargePanelShowing(false);
}

// The K2 panel and the small K3 panel are refreshed once a second; the K3's front panel
// after every reply instead.
void PanelTick(TElecraftRadio& radio, IDriverWindows& windows, const std::string& directory)
{
    TPanelLifecycle& panels = radio.Panels();
    if (panels.TakeLargeRequest())
        OpenLargePanel(radio, directory);
    else if (panels.TakeSmallRequest())
        OpenSmallPanel(radio, directory);
    // A changed title-bar choice takes effect on a new window.
    if (radio.Model() == ModelK3 && panels.TakeReopenRequest()) {
        CloseLargePanel(radio, windows);
        OpenLargePanel(radio, directory);
    }
    const TPanelShown shown = panels.Shown();
    if (shown == TPanelShown::K2 || shown == TPanelShown::Small)
        windows.RefreshSmallPanel(radio, radio.Snapshot());
}

}   // namespace

void TDriverLibrary::DisplayTick()
{
    IDriverWindows* windows = WindowsOnUiThread();
    if (!windows)
        return;   // requests stay until windows can serve them
    std::string directory = SettingsDirectory();
    for (int radioId = 1; radioId <= 2; ++radioId) {
        std::shared_ptr<TElecraftRadio> radio = Radio(radioId);
        if (radio && (radio->Model() == ModelK2 || radio->Model() == ModelK3))
            PanelTick(*radio, *windows, directory);
    }
}

void OpenLargePanel(TElecraftRadio& radio, const std::string& radioDirectory)
{
    IDriverWindows* windows = WindowsOnUiThread();
    if (!windows || radio.Panels().LargeShown())
        return;
    radio.SetSettingsPaths(radioDirectory);
    if (radio.Panels().SmallShown()) {
        windows->CloseSmallPanel(radio);
        radio.Panels().SmallClosed();
    }
    windows->OpenLargePanel(radio, TDriverLibrary::Instance().titleBarFlag);
    radio.SetLargePanelShowing(true);
    radio.RefreshPanelFromAnyThread();
}

void OpenSmallPanel(TElecraftRadio& radio, const std::string& radioDirectory)
{
    IDriverWindows* windows = WindowsOnUiThread();
    if (!windows || radio.Model() != ModelK3 || radio.Panels().SmallShown())
        return;
    if (radio.Panels().LargeShown())
        CloseLargePanel(radio, *windows);
    radio.SetSettingsPaths(radioDirectory);
    windows->OpenSmallPanel(radio, TDriverLibrary::Instance().titleBarFlag);
    radio.Panels().SmallOpened();
}

}   // namespace tarnwick
