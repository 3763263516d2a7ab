#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <velmora/Files.h>

#include "TempFolder.h"

using namespace platform;

namespace {
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(Files, ReadAllLinesAcceptsBothLineEnds)
{
    TTempFolder folder;
    struct Case { const char* text; std::vector<std::string> lines; const char* why; } cases[] = {
        {"A=1\r\nB=2\r\n", {"A=1", "B=2"}, "CR LF"},
        {"A=1\nB=2", {"A=1", "B=2"}, "LF, last line without break"},
        {"A=1\n\nB=2\n", {"A=1", "", "B=2"}, "an empty line is kept"},
        {"", {}, "empty file"},
    };
    for (const Case& c : cases) {
        Write(folder.Path + "f.txt", c.text);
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
    EXPECT_EQ(FindFileIgnoringCase(folder.Path + "other.dll"), folder.Path + "other.dll");
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadAllLines(folder.Path + "TARNWICK.dll", lines));
}

TEST(Files, ReplaceWritesWholeFileAndLeavesNoTemporary)
{
    TTempFolder folder;
    const std::string path = folder.Path + "Velmora_RESTART.txt";
    Write(path, "OLD=1\n");
    ASSERT_TRUE(ReplaceFileLines(path, {"A=1", "END=YES"}, false));
    EXPECT_EQ(Slurp(path), "A=1\nEND=YES");
    ASSERT_TRUE(ReplaceFileLines(path, {"B=2"}));
    EXPECT_EQ(Slurp(path), "B=2\n");
    int entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.Path)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(ReplaceFileText(folder.Path + "no-such-folder/x.txt", "x"));
}

TEST(Files, AppendDurableAddsToTheEnd)
{
    TTempFolder folder;
    const std::string path = folder.Path + "log.txt";
    ASSERT_TRUE(AppendDurable(path, "one\n"));
    ASSERT_TRUE(AppendDurable(path, "two\n"));
    EXPECT_EQ(Slurp(path), "one\ntwo\n");
    EXPECT_FALSE(AppendDurable(folder.Path + "missing/log.txt", "x"));
}

TEST(Files, CopyRespectsFailIfExists)
{
    TTempFolder folder;
    Write(folder.Path + "a.txt", "alpha");
    Write(folder.Path + "b.txt", "beta");
    EXPECT_FALSE(CopyFileTo(folder.Path + "a.txt", folder.Path + "b.txt", true));
    EXPECT_EQ(Slurp(folder.Path + "b.txt"), "beta");
    EXPECT_TRUE(CopyFileTo(folder.Path + "a.txt", folder.Path + "b.txt", false));
    EXPECT_EQ(Slurp(folder.Path + "b.txt"), "alpha");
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
    EXPECT_TRUE(CreateFolder(folder.Path + "Logs"));
    Write(folder.Path + "t.txt", "x");
    TFileTime time{};
    ASSERT_TRUE(FileLastWriteTime(folder.Path + "t.txt", time));
    EXPECT_GE(time.year, 2020);
    EXPECT_FALSE(FileLastWriteTime(folder.Path + "none.txt", time));
}
