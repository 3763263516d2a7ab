// A fresh folder per test, removed afterwards.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

struct TTestFolder {
    std::string path;
    TTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hollisk-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern must be a writable buffer. The trailing
        // '/' lets callers append file names directly.
        path = std::string(mkdtemp(pattern.data())) + "/";
    }
    ~TTestFolder() { std::filesystem::remove_all(path); }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;
};
