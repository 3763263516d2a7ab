/*
 * Builds the about box's version caption, its patch hint and the line giving the driver library's
 * build time.
 */
#include "AboutTexts.h"

#include <velmora/Files.h>

#include <DateHelpers.h>

#include "TextFields.h"

TVersionTexts VersionTexts(const std::string& version)
{
    std::vector<std::string> parts = SplitFields(version, '.', false);
    parts.resize(std::max<size_t>(parts.size(), 4));
    const std::string& patch = parts[3];
    TVersionTexts texts;
    texts.Caption = "Version " + version;
    texts.Hint = "Version " + parts[0] + "." + parts[1] + "." + parts[2] + " patched through Patch " + parts[0] +
                 parts[1] + parts[2] + "-" + (patch.size() < 2 ? "0" : "") + patch;
    return texts;
}

std::string DriverBuiltText(const std::string& libraryPath)
{
    return "Uses Tarnwick.DLL by Dravic Built " +
           platform::FormatDateTime("dd-mmm-yyyy hh:nn", FileDateTime(platform::FindFileIgnoringCase(libraryPath)));
}
