/*
 * File helpers for POSIX: path splitting, lookup of existing files ignoring case, and writes that
 * survive a crash. ReplaceFileText writes a uniquely named temporary in the target's folder, syncs
 * it, renames it over the target and syncs the folder, so readers see either the old content or
 * the new; CopyFileTo and ReplaceFileLines go through it. Before each save it deletes temporaries
 * of that file left by processes that no longer run, knowing each one's writer from the process id
 * in its name. AppendDurable appends and syncs in place instead.
 */
#include <velmora/Files.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <fstream>

namespace platform {
namespace {

// write may take fewer bytes than asked, so it loops until all are written, retrying after a
// signal; any other error returns false with part of the data written.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Syncing the folder makes the rename itself durable, not just the file's content.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A save in progress is "<name>.tmp-<writer's pid>-XXXXXX" beside its file.
std::string TemporaryPrefix(const std::string& name)
{
    return name + ".tmp-";
}

// The writer's process id, or 0 when the entry is no temporary of this file.
pid_t TemporaryWriter(const std::string& entry, const std::string& prefix)
{
    // An entry is accepted only as prefix, 1 to 9 digits, '-' and six more characters, as mkstemp
    // leaves them: "a.ini.tmp-4242-Ab3xYz" gives 4242.
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const size_t dash = entry.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || dash > prefix.size() + 9 || entry.size() - dash != 7)
        return 0;
    pid_t pid = 0;
    for (size_t i = prefix.size(); i < dash; ++i) {
        if (entry[i] < '0' || entry[i] > '9')
            return 0;
        pid = pid * 10 + (entry[i] - '0');
    }
    return pid;
}

bool ProcessAlive(pid_t pid)
{
    // Signal 0 only probes; any error but "no such process", such as lacking permission, counts as
    // alive, so such a temporary is kept.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Temporaries a crashed save left behind. One whose writer still runs (this process
// included: another thread may be saving the same file) is never touched.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const std::string prefix = TemporaryPrefix(name);
    std::vector<std::string> stale;
    while (dirent* entry = ::readdir(dir)) {
        const pid_t writer = TemporaryWriter(entry->d_name, prefix);
        if (writer > 0 && writer != ::getpid() && !ProcessAlive(writer))
            stale.push_back(folder + entry->d_name);
    }
    ::closedir(dir);
    // Entries are deleted only after the scan, so the folder does not change while it is being
    // read.
    for (const std::string& path : stale)
        ::unlink(path.c_str());
}

}   // namespace

// The running program's folder, with a trailing '/', read from /proc/self/exe; "./" when that link
// cannot be read.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return "./";
    return FolderOf(std::string(path, static_cast<size_t>(length)));
}

// Everything up to and including the last '/': "/opt/v/run" gives "/opt/v/". A bare name gives
// empty text, which the helpers here read as the current folder.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Returns path as it is when a regular file exists there, else the first entry in its folder whose
// name matches ignoring case, else path unchanged so the caller's open fails as usual. Only the
// last component is matched loosely.
std::string FindFileIgnoringCase(const std::string& path)
{
    if (path.empty() || FileExists(path))
        return path;
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(folder.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return path;
    std::string found = path;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = folder + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path)
{
    // A folder that already exists counts as made; a file of that name does not. Only the last
    // level is created.
    return ::mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && FolderExists(path));
}

bool FileLastWriteTime(const std::string& path, TFileTime& time)
{
    struct stat info;
    if (::stat(FindFileIgnoringCase(path).c_str(), &info) != 0)
        return false;
    struct tm local;
    if (!::localtime_r(&info.st_mtime, &local))
        return false;
    time = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return true;
}

bool CopyFileTo(const std::string& source, const std::string& destination, bool failIfExists)
{
    if (failIfExists && FileExists(destination))
        return false;
    // Only the source is looked up ignoring case. The whole file is read into memory and written
    // through ReplaceFileText, so the destination is replaced in one step.
    std::ifstream in(FindFileIgnoringCase(source), std::ios::binary);
    if (!in)
        return false;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    return ReplaceFileText(destination, content);
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool ReadAllLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(FindFileIgnoringCase(path), std::ios::binary);
    if (!in)
        return false;
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        // A trailing CR is stripped, so CRLF files give the same lines; a last line with no line
        // break is kept, and a final line break adds no empty line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return !in.bad();
}

bool ReplaceFileText(const std::string& path, const std::string& text)
{
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(folder.size());
    RemoveStaleTemporaries(folder, name);
    std::string temporary = folder + TemporaryPrefix(name) + std::to_string(::getpid()) + "-XXXXXX";
    // mkstemp fills in the X's and creates the file exclusively; the process id before them lets
    // RemoveStaleTemporaries tell whose save it is.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, 0644);   // mkstemp makes it private; settings files are ordinary files
    const bool written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // On any failure the temporary is deleted and the target stays as it was; the rename stays
    // within one folder.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool ReplaceFileLines(const std::string& path, const std::vector<std::string>& lines, bool finalLineBreak)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // With finalLineBreak false the last line ends without '\n'; an empty vector gives an
        // empty file either way.
        if (finalLineBreak || i + 1 < lines.size())
            text += '\n';
    }
    return ReplaceFileText(path, text);
}

bool AppendDurable(const std::string& path, const std::string& text)
{
    // O_APPEND sends each write to the current end of the file; a new file is created with mode
    // 0644 as the umask allows.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
}

// True when the file's last bytes are text and text starts a line. For file "a\nb\n" and text
// "b\n", start is 1 and tail "\nb\n" passes; for "ab\n" the tail starts with 'a' and fails. Empty
// text is always false.
bool FileEndsWithLines(const std::string& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || text.empty())
        return false;
    const std::streamoff size = in.tellg();
    const auto length = static_cast<std::streamoff>(text.size());
    if (size < length)
        return false;
    // One byte more than the text: the line before must have ended there.
    const std::streamoff start = size == length ? size - length : size - length - 1;
    std::string tail(static_cast<size_t>(size - start), '\0');
    in.seekg(start);
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (!in)
        return false;
    return tail.ends_with(text) && (tail.size() == text.size() || tail.front() == '\n');
}

}   // namespace platform
