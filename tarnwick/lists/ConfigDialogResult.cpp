/*
 * Copies a settings-dialog result into the driver settings and lists. The three flags are always
 * overwritten, while a number or the page step is written only when its chosen text is non-empty.
 */
#include "ConfigDialogResult.h"

#include "DecimalText.h"
#include "ListFields.h"

namespace {

void ChooseNumber(const std::string& choice, int32_t& value)
{
    if (!choice.empty())
        value = DecimalValue(choice);
}

}   // namespace

void ApplyConfigDialogResult(const TConfigDialogResult& result, TDriverSettings& settings, TRadioLists& lists)
{
    ChooseNumber(result.holdMs, settings.holdMs);
    ChooseNumber(result.ritIncrementHz, settings.ritIncrementHz);
    if (!result.pageStep.empty())
        SetField(settings.pageStep, result.pageStep);
    settings.maintainMode = result.maintainMode;
    settings.cwTuneAlwaysOn = result.cwTuneAlwaysOn;
    settings.prefPowerEnabled = result.prefPowerEnabled;
    // Tab order goes first, then the quick-memory rows and preferred-power cells, each stored in
    // the order the dialog gives them.
    lists.ApplyTabOrder(result.tickedTabCaptions);
    for (const TQuickMemoryRow& row : result.quickMemoryRows)
        lists.StoreQuickMemoryRow(row);
    for (const TPrefPowerCell& cell : result.prefPowerCells)
        lists.StorePreferredPower(cell.antenna, cell.modeName, cell.watts);
    ChooseNumber(result.tuneWatts, settings.tuneWatts);
    ChooseNumber(result.tuneSeconds, settings.tuneSeconds);
}
