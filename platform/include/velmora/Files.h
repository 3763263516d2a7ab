// Folders and files. Paths use '/'; a file the suite names is found even when its
// name on disk differs only in case, as it would be on the radio operator's old system.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Folder of the running executable, with a trailing '/'.
std::string ProgramFolder();
// Folder part of a path with a trailing '/' ("" when the path has no folder).
std::string FolderOf(const std::string& path);
// The existing file in the same folder whose name equals the path's name ignoring case;
// the path itself when it exists or when no such file is there.
std::string FindFileIgnoringCase(const std::string& path);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool CreateFolder(const std::string& path);
// Last-write time of the file as local broken-down time; false when it cannot be read.
struct TFileTime {
    int year, month, day, hour, minute, second;
};
bool FileLastWriteTime(const std::string& path, TFileTime& time);
// Copies a file; false on any failure (the destination is then unchanged or absent).
bool CopyFileTo(const std::string& source, const std::string& destination, bool failIfExists);
bool RemoveFile(const std::string& path);
// Reads every line; accepts CR LF and LF line ends. False when the file cannot be read.
bool ReadAllLines(const std::string& path, std::vector<std::string>& lines);
// Writes the text to a temporary file beside the path, flushes it and renames it over the
// old one, so a crash or power loss never leaves half a file. The temporary is named
// "<name>.tmp-<pid>-XXXXXX"; one a crashed save left is removed at the file's next save,
// once no process of that id runs.
bool ReplaceFileText(const std::string& path, const std::string& text);
// The same for lines, each ending in '\n'; the last one too unless finalLineBreak is false.
bool ReplaceFileLines(const std::string& path, const std::vector<std::string>& lines, bool finalLineBreak = true);
// Appends the text and flushes it to the disk before returning.
bool AppendDurable(const std::string& path, const std::string& text);
// True when the file's last whole lines are exactly the text (lines ending in '\n'): only the
// end of the file is read, so a long log costs no more than a short one.
bool FileEndsWithLines(const std::string& path, const std::string& text);

}   // namespace platform
