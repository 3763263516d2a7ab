// Turning a fuzzer's bytes into what the readers take: lines as a file gives them, or a
// file in a folder of this process's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

inline std::string FuzzText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Split as the readers split a file: at LF, a CR before it dropped.
inline std::vector<std::string> FuzzLines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines;
    std::istringstream in(FuzzText(data, size));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// One folder for the whole run, ending in '/', removed at exit.
inline const std::string& FuzzFolder()
{
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        auto* made = new std::string(pattern + "/");   // outlives the exit handler below
        std::atexit([] { std::filesystem::remove_all(FuzzFolder()); });
        return made;
    }();
    return *folder;
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A broken oracle: print what was expected and stop, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
