/*
 * Tests the file helpers in a temporary folder: reading lines, finding a file ignoring case,
 * replacing a whole file, appending durably, matching a file's last lines, copying, folders and
 * write times. One test forks a child that saves a large file in a loop and kills it until a
 * temporary is left behind. It then checks that the next save removes that temporary but keeps
 * others.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <velmora/Files.h>

#include "TempFolder.h"

using namespace platform;

namespace {
std::string Slurp(const std::string& path)
{
    // Binary mode keeps line ends byte for byte, so "\r\n" against "\n" can be told apart.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
}   // namespace

TEST(Files, ReadAllLinesAcceptsBothLineEnds)
{
    TTempFolder folder;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        const char* why;
    } cases[] = {
        {"A=1\r\nB=2\r\n", {"A=1", "B=2"}, "CR LF"},
        {"A=1\nB=2", {"A=1", "B=2"}, "LF, last line without break"},
        {"A=1\n\nB=2\n", {"A=1", "", "B=2"}, "an empty line is kept"},
        {"", {}, "empty file"},
    };
    for (const Case& c : cases) {
        Write(folder.Path + "f.txt", c.text);
        // The vector is seeded with "stale" to show that ReadAllLines replaces its contents rather
        // than appending.
        std::vector<std::string> lines{"stale"};
        ASSERT_TRUE(ReadAllLines(folder.Path + "f.txt", lines)) << c.why;
        EXPECT_EQ(lines, c.lines) << c.why;
    }
    std::vector<std::string> lines;
    EXPECT_FALSE(ReadAllLines(folder.Path + "missing.txt", lines));
}

TEST(Files, NamedFileIsFoundIgnoringCase)
{
    TTempFolder folder;
    Write(folder.Path + "Tarnwick.DLL", "x");
    EXPECT_EQ(FindFileIgnoringCase(folder.Path + "tarnwick.dll"), folder.Path + "Tarnwick.DLL");
    EXPECT_EQ(FindFileIgnoringCase(folder.Path + "Tarnwick.DLL"), folder.Path + "Tarnwick.DLL");
    // When no file matches in any case, the path comes back unchanged.
    EXPECT_EQ(FindFileIgnoringCase(folder.Path + "other.dll"), folder.Path + "other.dll");
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadAllLines(folder.Path + "TARNWICK.dll", lines));
}

TEST(Files, ReplaceWritesWholeFileAndLeavesNoTemporary)
{
    TTempFolder folder;
    const std::string path = folder.Path + "Velmora_RESTART.txt";
    Write(path, "OLD=1\n");
    // With false, no break follows the last line. The default used next ends every line with "\n".
    ASSERT_TRUE(ReplaceFileLines(path, {"A=1", "END=YES"}, false));
    EXPECT_EQ(Slurp(path), "A=1\nEND=YES");
    ASSERT_TRUE(ReplaceFileLines(path, {"B=2"}));
    EXPECT_EQ(Slurp(path), "B=2\n");
    int entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.Path)) {
        (void)entry;
        ++entries;
    }
    // Only the target remains: the replace left no temporary in the folder.
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(ReplaceFileText(folder.Path + "no-such-folder/x.txt", "x"));
}

namespace {
std::vector<std::string> Temporaries(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string entryName = entry.path().filename().string();
        // Counts names that start with name but are not name itself, such as
        // "K3_Restart.rst.tmp-...".
        if (entryName != name && entryName.rfind(name, 0) == 0)
            found.push_back(entryName);
    }
    return found;
}

// A child that saves the file over and over until it is killed.
pid_t StartSaving(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0) {
        // A 4 MiB (4 << 20) text makes each save long enough that a kill often lands midway. The
        // child never returns and saves until killed.
        const std::string text(4 << 20, 'x');
        for (;;)
            ReplaceFileText(path, text);
    }
    return child;
}
}   // namespace

TEST(Files, ASaveKilledMidwayLeavesNoTemporaryAfterTheNextSave)
{
    TTempFolder folder;
    const std::string name = "K3_Restart.rst";
    const std::string path = folder.Path + name;
    bool leftOne = false;
    // Up to 50 tries. Each waits up to 20 s for a temporary to show, then kills the child. waitpid
    // reaps it before the folder is checked again.
    for (int attempt = 0; attempt < 50 && !leftOne; ++attempt) {
        const pid_t child = StartSaving(path);
        ASSERT_GT(child, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Temporaries(folder.Path, name).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        leftOne = !Temporaries(folder.Path, name).empty();
    }
    ASSERT_TRUE(leftOne) << "no kill landed during a save";

    // A save under way in a live process (this one, or another) is left alone, as is
    // another file's temporary.
    const std::string ours = name + ".tmp-" + std::to_string(getpid()) + "-abcdef";
    const std::string otherFile = "Hollisk_RESTART.txt.tmp-999999999-abcdef";
    Write(folder.Path + ours, "half");
    Write(folder.Path + otherFile, "half");

    ASSERT_TRUE(ReplaceFileText(path, "AUTOINFO=YES\n"));
    EXPECT_EQ(Slurp(path), "AUTOINFO=YES\n");
    // Only ours is left. The next save removed the killed child's temporary but kept the live one.
    EXPECT_EQ(Temporaries(folder.Path, name), std::vector<std::string>{ours});
    EXPECT_TRUE(std::filesystem::exists(folder.Path + otherFile));
}

TEST(Files, AppendDurableAddsToTheEnd)
{
    TTempFolder folder;
    const std::string path = folder.Path + "log.txt";
    ASSERT_TRUE(AppendDurable(path, "one\n"));
    ASSERT_TRUE(AppendDurable(path, "two\n"));
    EXPECT_EQ(Slurp(path), "one\ntwo\n");
    // Appending into a missing folder fails rather than creating it.
    EXPECT_FALSE(AppendDurable(folder.Path + "missing/log.txt", "x"));
}

TEST(Files, EndsWithLinesLooksAtWholeLinesOnly)
{
    TTempFolder folder;
    const std::string path = folder.Path + "log.txt";
    const struct {
        const char* file;
        const char* text;
        bool ends;
    } cases[] = {
        {"one\ntwo\n", "two\n", true},
        {"two\n", "two\n", true},
        {"one\ntwo\n", "one\ntwo\n", true},
        {"one\nnetwo\n", "two\n", false},   // the end of a longer line is not the line
        {"one\ntwo", "two\n", false},
        {"one\ntwo\nthree\n", "two\n", false},
        {"wo\n", "two\n", false},
        {"one\n", "", false},
    };
    for (const auto& c : cases) {
        Write(path, c.file);
        EXPECT_EQ(FileEndsWithLines(path, c.text), c.ends) << c.file << " / " << c.text;
    }
    EXPECT_FALSE(FileEndsWithLines(folder.Path + "missing.txt", "two\n"));
}

TEST(Files, CopyRespectsFailIfExists)
{
    TTempFolder folder;
    Write(folder.Path + "a.txt", "alpha");
    Write(folder.Path + "b.txt", "beta");
    // With fail-if-exists set, the copy is refused and b.txt keeps its old text.
    EXPECT_FALSE(CopyFileTo(folder.Path + "a.txt", folder.Path + "b.txt", true));
    EXPECT_EQ(Slurp(folder.Path + "b.txt"), "beta");
    EXPECT_TRUE(CopyFileTo(folder.Path + "a.txt", folder.Path + "b.txt", false));
    EXPECT_EQ(Slurp(folder.Path + "b.txt"), "alpha");
    // Copying a missing source fails and creates no target.
    EXPECT_FALSE(CopyFileTo(folder.Path + "none.txt", folder.Path + "c.txt", false));
    EXPECT_FALSE(FileExists(folder.Path + "c.txt"));
}

TEST(Files, FoldersAndTimes)
{
    TTempFolder folder;
    EXPECT_EQ(FolderOf("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(FolderOf("c.txt"), "");
    EXPECT_TRUE(FolderExists(ProgramFolder()));
    EXPECT_EQ(ProgramFolder().back(), '/');
    EXPECT_TRUE(CreateFolder(folder.Path + "Logs"));
    // Creating a folder that already exists still reports success.
    EXPECT_TRUE(CreateFolder(folder.Path + "Logs"));
    Write(folder.Path + "t.txt", "x");
    TFileTime time{};
    ASSERT_TRUE(FileLastWriteTime(folder.Path + "t.txt", time));
    // Only a plausibility check: the year of a file written just now.
    EXPECT_GE(time.year, 2020);
    EXPECT_FALSE(FileLastWriteTime(folder.Path + "none.txt", time));
}
