/*
 * Makes sure the chosen user log file exists, creating it empty by an append of nothing; an empty
 * path or a folder fails.
 */
#include "UserLogSetup.h"

#include <velmora/Files.h>

#include "TextFields.h"

bool PrepareUserLogFile(const std::string& path)
{
    if (path.empty() || platform::FolderExists(path))
        return false;
    if (!NamedFileExists(path))
        platform::AppendDurable(path, "");
    return NamedFileExists(path);
}
