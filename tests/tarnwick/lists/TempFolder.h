// A fresh folder per test, removed afterwards, so tests running side by side never share files.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

class TTempFolder {
public:
    // mkdtemp replaces the six X characters with a unique name and creates the folder. If it
    // fails, path stays empty and the destructor removes nothing.
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lists-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TTempFolder()
    {
        // This overload reports failure through the error_code, so a folder that cannot be removed
        // does not throw from the destructor.
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
    // Copying is disabled, so two objects can never remove the same folder.
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }

    // Binary mode writes lineEnd byte for byte, so "\r\n" gives CR LF line ends on every platform.
    void Write(const std::string& name, const std::vector<std::string>& lines, const char* lineEnd = "\n") const
    {
        std::ofstream out(File(name), std::ios::binary);
        for (const std::string& line : lines)
            out << line << lineEnd;
    }

    std::vector<std::string> Read(const std::string& name) const
    {
        std::vector<std::string> lines;
        // getline splits only at '\n', so lines written with "\r\n" come back still ending in
        // '\r'.
        std::ifstream in(File(name), std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string path;
};
