/*
 * Exports a colon-record log as ADIF in three steps: pick the log, pick the ADIF file, then
 * convert and report. A cancel at either file dialog ends the export and writes nothing.
 */
#include "AdifExport.h"

#include <QFileDialog>

#include <velmora/Messages.h>
#include <velmora/ModalRunner.h>

#include <DateHelpers.h>

#include "AdifLog.h"
#include "CorvaltApp.h"

namespace {

// One file from a file dialog, or an empty text when the operator cancelled.
QString Chosen(QFileDialog& dialog)
{
    // The file is taken only if the dialog was accepted and at least one file is selected.
    if (platform::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}   // namespace

void ExportLogAsAdif(TCorvaltApp& app, QWidget* mainWindow)
{
    QFileDialog logChooser(mainWindow, "Log to Export as ADIF", QString::fromStdString(app.Paths.LogsFolder));
    logChooser.setObjectName("OpenLogDialog");
    logChooser.setAcceptMode(QFileDialog::AcceptOpen);
    logChooser.setFileMode(QFileDialog::ExistingFile);
    logChooser.setNameFilters({"Log files (*.txt)", "All files (*)"});
    logChooser.selectFile(QString::fromStdString(app.Paths.DefaultLogFile));
    const QString log = Chosen(logChooser);
    if (log.isEmpty())
        return;

    // The ADIF dialog opens in the log's own folder, so both files sit together unless the
    // operator moves away.
    QFileDialog adifChooser(mainWindow, "Export Log as ADIF", QFileInfo(log).absolutePath());
    adifChooser.setObjectName("SaveAdifDialog");
    adifChooser.setAcceptMode(QFileDialog::AcceptSave);
    adifChooser.setDefaultSuffix("adi");
    adifChooser.setNameFilters({"ADIF files (*.adi)", "All files (*)"});
    // This proposes the log's base name with .adi; for "field.txt" it proposes "field.adi", and
    // the default suffix adds "adi" to a name typed without one.
    adifChooser.selectFile(QFileInfo(log).completeBaseName() + ".adi");
    const QString adif = Chosen(adifChooser);
    if (adif.isEmpty())
        return;

    TAdifExport result;
    // Each failure names the file that caused it and returns before any count is shown.
    switch (ExportAdifFile(log.toStdString(), adif.toStdString(), app.Paths.Version, UtcNow(), result)) {
    case TAdifExportResult::CannotRead:
        platform::ShowMessage("Could not read the log file " + log.toStdString());
        return;
    case TAdifExportResult::CannotWrite:
        platform::ShowMessage("Could not write the ADIF file " + adif.toStdString());
        return;
    case TAdifExportResult::Done: break;
    }
    // With 40 written and 2 skipped this reads "40 contacts written to ...; 2 lines that are no
    // contact were skipped"; with no skips the second part is left off.
    std::string text = std::to_string(result.Written) + " contacts written to " + adif.toStdString();
    if (result.Skipped > 0)
        text += "; " + std::to_string(result.Skipped) + " lines that are no contact were skipped";
    platform::ShowMessage(text);
}
