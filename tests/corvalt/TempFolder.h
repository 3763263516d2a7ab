// A fresh folder per test, removed afterwards, with small helpers to lay out files in it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TTempFolder {
public:
    // mkdtemp rewrites the XXXXXX in place, which is why pattern is a mutable string; if it fails,
    // Path is left empty.
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvalt-XXXXXX").string();
        Path = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    ~TTempFolder() { std::filesystem::remove_all(Path); }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Creates any subfolders named in name first, then writes the text in binary, and returns the
    // full path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = Path + name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // Reads in binary, so the text matches what Write stored byte for byte.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path + name); }

    std::string Path;   // ends in '/'
};
