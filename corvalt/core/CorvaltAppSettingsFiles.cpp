// Reading and writing the application's settings files.
#include <velmora/Files.h>
#include <velmora/Messages.h>

#include <KeyValueLines.h>
#include <TextHelpers.h>

#include "CorvaltApp.h"
#include "TextFields.h"

// Reads the INI file into Paths. If the file cannot be read, the defaults set by the TAppPaths
// constructor stay in place. The forwarder gets Paths.LoggerForward in both cases.
void TCorvaltApp::ReadIniFile()
{
    std::vector<std::string> lines;
    if (platform::ReadAllLines(Paths.IniFile, lines))
        Paths.ApplyIniLines(lines);
    Forwarder.SetTargets(Paths.LoggerForward);
}

// Returns false when the restart file is absent or unreadable, or when falling back to the backup
// fails. It returns true only after Settings has taken the lines.
bool TCorvaltApp::ReadRestartFile()
{
    if (!NamedFileExists(Paths.RestartFile))
        return false;
    std::vector<std::string> lines;
    if (!platform::ReadAllLines(Paths.RestartFile, lines))
        return false;
    // A complete file ends with RestartEndMarker on its last line. An empty file, or one whose
    // last line differs, is treated as cut short.
    if (lines.empty() || !SameText(lines.back(), RestartEndMarker)) {
        // A file cut short by a crash: start from the copy installed with the program.
        if (!NamedFileExists(Paths.BackupRestartFile)) {
            platform::ShowMessage("Backup Restart file not found");
            return false;
        }
        // The backup is copied over the restart file, so the next start also finds a complete
        // file.
        if (!platform::CopyFileTo(platform::FindFileIgnoringCase(Paths.BackupRestartFile),
                                  platform::FindFileIgnoringCase(Paths.RestartFile), false))
            return false;
        platform::ShowMessage("Invalid restart file -- using backup");
        // Reads again so that Settings gets the backup's lines, not the truncated ones still held
        // in lines.
        if (!platform::ReadAllLines(Paths.RestartFile, lines))
            return false;
    }
    Settings.ApplyLines(lines);
    return true;
}

// savedSettings changes only when the write succeeds. After a failed write, SaveChangedSettings
// still sees a difference and tries again next time.
void TCorvaltApp::WriteRestartFile()
{
    const std::vector<std::string> lines = Settings.Lines();
    if (platform::ReplaceFileLines(platform::FindFileIgnoringCase(Paths.RestartFile), lines, false))
        savedSettings = lines;
}

// Writes only when the current lines differ from the last ones written. For example, changing a
// setting and changing it back before this runs causes no write.
void TCorvaltApp::SaveChangedSettings()
{
    if (Settings.Lines() != savedSettings)
        WriteRestartFile();
}

// The radio picked by selector reads the file's lines. Both radios get the file's path even when
// selector names no radio. Every line is then offered as a band limit, and both radios refresh
// their limits from the updated Bands.
void TCorvaltApp::ReadRadioRestartFile(int selector)
{
    std::vector<std::string> lines;
    if (!NamedFileExists(Paths.RadioRestartFile) || !platform::ReadAllLines(Paths.RadioRestartFile, lines))
        return;
    TRadio* radio = Radios.Radio(selector);
    if (radio)
        radio->ReadRadioRestart(lines);
    Radios.ForRadios(TRadioPair::Both, true, [&](TRadio& each) { each.SetRadioRestartPath(Paths.RadioRestartFile); });
    // Runs after ReadRadioRestart, so the memories stored are the ones just read.
    if (radio)
        radio->StoreVfoMemories();
    std::string value;
    if (FindKeyValue(lines, "RADIO_RIT_INCREMENT", value))
        RadioRitIncrement = DecimalValue(Trim(value));
    for (const std::string& line : lines)
        ApplyBandLimitLine(Bands, line);
    Radios.ForRadios(TRadioPair::Both, true, [](TRadio& each) { each.UpdateBandLimits(); });
}

// The left radio's VFO memories are refreshed first, so its lines carry the current values. With
// no left radio, the file holds only the band lines and the end line. The write's result is not
// checked.
void TCorvaltApp::WriteRadioRestartFile()
{
    std::vector<std::string> lines;
    if (TRadio* left = Radios.Radio(TRadioPair::Left)) {
        left->RefreshVfoMemories();
        lines = left->RadioRestartLines();
    }
    for (const TRadioBand& band : Bands)
        lines.push_back(band.Line());
    // Must stay last, because the file is recognised as complete by its final line.
    lines.push_back("END_OF_RADIORESTART_FILE=YES");
    platform::ReplaceFileLines(platform::FindFileIgnoringCase(Paths.RadioRestartFile), lines, false);
    Radios.ForRadios(TRadioPair::Both, true, [](TRadio& each) { each.UpdateBandLimits(); });
}

bool TCorvaltApp::ReadNamesHistory()
{
    if (!OperatorNames.Read(Paths.NamesHistoryFile)) {
        platform::ShowMessage("Could not open operator names/history file");
        return false;
    }
    return true;
}

// If the template file is missing or unreadable, the messages stay as they were.
void TCorvaltApp::ReadMessageTemplate()
{
    std::vector<std::string> lines;
    if (!NamedFileExists(Paths.MessageTemplateFile) || !platform::ReadAllLines(Paths.MessageTemplateFile, lines))
        return;
    // The file is the whole truth: a message emptied or left out there keys nothing any more.
    for (TMessageSlot& message : Messages)
        message = {};
    // MSG= lines fill the slots in file order. Lines beyond MessageSlotCount are dropped, and a
    // MSG line that splits into no second field takes no slot.
    size_t slot = 0;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = SplitFields(line, '=', true);
        if (line.starts_with("MSG=")) {
            if (slot < MessageSlotCount && fields.size() > 1)
                Messages[slot++].TemplateLine = CutText(fields[1], TMessageSlot::TemplateCapacity);
        } else if (line.starts_with("AUTOCQ_DELAY=") && fields.size() > 1) {
            Settings.AutoCqDelay = DecimalValue(fields[1]);
        }
    }
    // The label before the comma names the editor's row; the text after it is keyed.
    for (TMessageSlot& message : Messages) {
        const std::vector<std::string> parts = SplitFields(message.TemplateLine, ',', true);
        // For example, the TemplateLine "CQ,CQ TEST" gives the Text "CQ TEST". A line with no
        // comma gives empty text.
        message.Text = parts.size() > 1 ? CutText(parts[1], TMessageSlot::TextCapacity) : "";
    }
}
