/*
 * Runs the driver's dialogs. Settings, About and the number pad are modal and live only for the
 * call; the SWR readout is kept per radio and reused. A quick-memory recall chosen on the number
 * pad runs on its own thread, and at most one runs at a time, because WaitForRecall is called
 * before a new recall starts, when a radio is released, and in the destructor.
 */
#include "DriverDialogs.h"

#include <velmora/ModalRunner.h>

#include "TfmAbout.h"
#include "TfmNumPad.h"
#include "TfmSWR.h"
#include "TfmSetTabs.h"

namespace tarnwick {

TDriverDialogs::TDriverDialogs(const TPanelHost& host) : host(host) { }

TDriverDialogs::~TDriverDialogs()
{
    // Blocks until any recall still running has finished, so none outlives these dialogs.
    WaitForRecall();
}

std::optional<TConfigDialogResult> TDriverDialogs::EditSettings(const TDriverSettings& values, const TRadioLists& lists)
{
    TfmSetTabs fmSetTabs;
    fmSetTabs.Fill(values, lists);
    platform::RunModal(fmSetTabs);
    // A dialog closed without applying gives nullopt.
    if (!fmSetTabs.Applied())
        return std::nullopt;
    return fmSetTabs.Result();
}

void TDriverDialogs::ShowAbout(const TAboutInfo& info)
{
    TfmAbout fmAbout(info, info.folder);
    platform::RunModal(fmAbout);
}

TSwrReadoutClose TDriverDialogs::ShowSwrReadout(const IPanelActions& radio, const std::string& text)
{
    // One readout per radio, created on first use and then reused.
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
    // Centred horizontally on the panel's frame and level with its top: a frame at left 100 and
    // width 400 with a 200-wide pad gives x = 100 + 200 - 100 = 200.
    fmNumPad.move(over.left() + over.width() / 2 - fmNumPad.width() / 2, over.top());
    platform::RunModal(fmNumPad);
    const std::string id = fmNumPad.ChosenId();
    // The radio is held while it recalls, even if the host disconnects it meanwhile.
    std::shared_ptr<IPanelActions> held = host.RadioInSlot(radio.Snapshot().slot);
    // Nothing happens if no memory was chosen, or if the slot now holds no radio or a different
    // one.
    if (id.empty() || held.get() != &radio)
        return;
    // Lets the earlier recall finish before its future is replaced.
    WaitForRecall();
    std::lock_guard<std::mutex> guard(recallLock);
    recall = std::async(std::launch::async, [held, id] { held->RecallQuickMemory(id); });
}

void TDriverDialogs::ReleaseRadio(const IPanelActions& radio)
{
    // Drops this radio's SWR readout and waits for any recall, which may be holding this radio.
    readouts.erase(&radio);
    WaitForRecall();
}

void TDriverDialogs::WaitForRecall()
{
    std::lock_guard<std::mutex> guard(recallLock);
    if (recall.valid())
        recall.wait();
}

}   // namespace tarnwick
