// A fresh folder per test, removed afterwards.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

// Each object makes a new, uniquely named folder under the system temporary folder and deletes it
// with all its contents on destruction.
struct TTempFolder {
    std::string path;
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        // The trailing slash lets callers append file names directly.
        path = std::string(mkdtemp(pattern.data())) + "/";
    }
    ~TTempFolder() { std::filesystem::remove_all(path); }
};
