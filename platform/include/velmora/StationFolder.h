// The station folder: where one operator's settings, logs, documents, ports and the
// driver's settings files live. A portable program folder (the staged build, or a copy of
// it in the operator's home) is its own station folder; an installed one is read-only and
// shared, so each operator gets a folder of their own, filled from the installed data.
#pragma once
#include <string>

namespace platform {

// Beside the programs: the data files a station folder starts from, one relative path a line.
inline constexpr const char* StationDataListName = "velmora-data.txt";
// Laid down by the install only: this program folder is an installation.
inline constexpr const char* InstalledMarkerName = "velmora-installed";

// With a trailing '/': $VELMORA_HOME when set; else the program folder when it is writable
// and not an installation; else $XDG_DATA_HOME/velmora (~/.local/share/velmora).
std::string ChooseStationFolder(const std::string& programFolder);

// Creates the folder and its Logs, Documents and Devices folders, and copies in every listed
// data file it lacks; a file already there is never overwritten, unless it is damaged (a text
// file holding a zero byte): that one is renamed NAME.damaged and the installed one copied in.
// Empty text when all went well, otherwise one message saying what was mended or could not be made.
std::string PrepareStationFolder(const std::string& programFolder, const std::string& stationFolder);

// The running program's station folder, made ready; what could not be made is told to the
// operator in one message, and the program carries on with what there is.
std::string OpenStationFolder();

}   // namespace platform
