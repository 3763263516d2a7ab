// The driver's settings files for this radio, and the panel options kept beside them.
#include "DriverWindows.h"
#include "ElecraftRadio.h"

namespace tarnwick {

TSettingsModel TElecraftRadio::SettingsModel() const
{
    // ModelUnknown, or any value other than K2 or K3, gives Unrecognized.
    return model == ModelK3 ? TSettingsModel::K3 : model == ModelK2 ? TSettingsModel::K2 : TSettingsModel::Unrecognized;
}

void TElecraftRadio::SetSettingsPaths(const std::string& radioDirectory)
{
    std::lock_guard<std::mutex> guard(settingsLock);
    // The paths follow the model as SettingsModel reads it at this call.
    paths = SettingsPaths(SettingsModel(), radioDirectory);
}

void TElecraftRadio::MirrorSettings()
{
    // Every caller shown here holds settingsLock, so these six values are read together from one
    // consistent settings record.
    const TRadioOptions mirrored{settings.cwTuneAlwaysOn, settings.paddleTracksExternal,
                                 settings.maintainMode,   settings.prefPowerEnabled,
                                 settings.tuneWatts,      settings.tuneSeconds};
    ChangeRecord(options, [&](TRadioOptions& kept) { kept = mirrored; });
}

void TElecraftRadio::LoadSettings()
{
    // A full load happens only while the large panel is shown.
    LoadSettings(panels.LargeShown());
}

void TElecraftRadio::LoadSettings(bool full)
{
    bool listsRead;
    {
        std::lock_guard<std::mutex> guard(settingsLock);
        // The lists are read into the shared record under the lock; the returned flag tells
        // whether they were read.
        listsRead = ::LoadSettings(paths, SettingsModel(), full, settings, lists);
        MirrorSettings();
    }
    // Tab stops are pushed to the windows only after settingsLock is released, and only when the
    // lists were read.
    if (listsRead && LargePanelBound())
        WithWindows([this](IDriverWindows& windows) { windows.ApplyTabStops(*this); });
}

void TElecraftRadio::SaveSettings()
{
    std::lock_guard<std::mutex> guard(settingsLock);
    ::SaveSettings(paths, SettingsModel(), settings, lists);
}

void TElecraftRadio::LoadSmallSettings()
{
    std::lock_guard<std::mutex> guard(settingsLock);
    ::LoadSmallSettings(paths, panels.LargeShown(), settings, lists);
    MirrorSettings();
}

void TElecraftRadio::SaveSmallSettings()
{
    std::lock_guard<std::mutex> guard(settingsLock);
    ::SaveSmallSettings(paths, settings, lists);
}

TDriverSettings TElecraftRadio::Settings() const
{
    std::lock_guard<std::mutex> guard(settingsLock);
    return settings;
}

void TElecraftRadio::EditSettings()
{
    // Without driver windows there is no dialog to show, so nothing is loaded or changed.
    if (!DriverWindows())
        return;
    // A full reload first, so the dialog starts from what the files hold.
    LoadSettings(true);
    TDriverSettings values = Settings();
    std::optional<TConfigDialogResult> chosen;
    WithWindows([&](IDriverWindows& windows) { chosen = windows.EditSettings(*this, values, lists); });
    // A cancelled dialog leaves the settings and the files untouched.
    if (!chosen)
        return;
    // The dialog's result is folded into the local copies; settings is replaced under the lock
    // afterwards.
    ApplyConfigDialogResult(*chosen, values, lists);
    {
        std::lock_guard<std::mutex> guard(settingsLock);
        settings = values;
        MirrorSettings();
    }
    // Save then reload, so the mirrored options and the tab stops follow what was written.
    SaveSettings();
    LoadSettings();
}

void TElecraftRadio::StoreLargePanelBounds(const TPanelBounds& bounds)
{
    std::lock_guard<std::mutex> guard(settingsLock);
    settings.largePanelBounds = bounds;
}

void TElecraftRadio::StoreSmallPanelBounds(const TPanelBounds& bounds)
{
    std::lock_guard<std::mutex> guard(settingsLock);
    settings.smallPanelBounds = bounds;
}

void TElecraftRadio::SetLargePanelShowing(bool showing)
{
    if (!showing) {
        // Replies are processed on the user-interface thread, where this runs: no refresh is
        // in flight, so the panel lets go at once instead of pausing the radio for seconds.
        panels.LargeClosed();
        // With no panel left to edit in, every level is shown again.
        for (std::atomic<bool>& shown : levelShown)
            shown = true;
        return;
    }
    panels.LargeOpened();
    // The panel is marked opened before loading, since LoadSettings chooses a full or partial load
    // from panels.LargeShown().
    LoadSettings();
}

}   // namespace tarnwick
