#include "DriverDialogs.h"

#include <velmora/ModalRunner.h>

#include "ConfigDialogResult.h"
#include "DriverLibrary.h"
#include "TfmAbout.h"
#include "TfmNumPad.h"
#include "TfmSWR.h"
#include "TfmSetTabs.h"

namespace tarnwick {

TDriverDialogs::TDriverDialogs() = default;

TDriverDialogs::~TDriverDialogs()
{
    WaitForRecall();
}

bool TDriverDialogs::EditSettings(TDriverSettings& values, TRadioLists& lists)
{
    TfmSetTabs fmSetTabs;
    fmSetTabs.Fill(values, lists);
    platform::RunModal(fmSetTabs);
    if (!fmSetTabs.Applied())
        return false;
    ApplyConfigDialogResult(fmSetTabs.Result(), values, lists);
    return true;
}

void TDriverDialogs::ShowAbout(const TAboutInfo& info, const std::string& radioDirectory)
{
    TfmAbout fmAbout(info, radioDirectory);
    platform::RunModal(fmAbout);
}

TSwrReadoutClose TDriverDialogs::ShowSwrReadout(const IPanelActions& radio, const std::string& text)
{
    std::unique_ptr<TfmSWR>& fmSWR = readouts[&radio];
    if (!fmSWR)
        fmSWR = std::make_unique<TfmSWR>();
    return fmSWR->ShowReading(text);
}

void TDriverDialogs::ShowNumPad(IPanelActions& radio, const QWidget& panel)
{
    TfmNumPad fmNumPad;
    fmNumPad.Fill(radio.QuickMemories());
    const QRect over = panel.frameGeometry();
    fmNumPad.move(over.left() + over.width() / 2 - fmNumPad.width() / 2, over.top());
    platform::RunModal(fmNumPad);
    const std::string id = fmNumPad.ChosenId();
    // The radio is held while it recalls, even if the host disconnects it meanwhile.
    std::shared_ptr<IPanelActions> held = TDriverLibrary::Instance().Radio(radio.Snapshot().slot);
    if (id.empty() || held.get() != &radio)
        return;
    WaitForRecall();
    std::lock_guard<std::mutex> guard(recallLock);
    recall = std::async(std::launch::async, [held, id] { held->RecallQuickMemory(id); });
}

void TDriverDialogs::ReleaseRadio(const IPanelActions& radio)
{
    readouts.erase(&radio);
    WaitForRecall();
}

void TDriverDialogs::WaitForRecall()
{
    std::lock_guard<std::mutex> guard(recallLock);
    if (recall.valid())
        recall.wait();
}

} // namespace tarnwick
