// A fresh folder per test, removed afterwards, with small helpers to lay out files in it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

class TTempFolder {
public:
    TTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        Path = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }
    ~TTempFolder() { std::filesystem::remove_all(Path); }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = Path + name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path + name); }
    std::string File(const std::string& name) const { return Path + name; }

    // Settings and list files line by line, with the line end the test asks for.
    void WriteLines(const std::string& name, const std::vector<std::string>& lines, const char* lineEnd = "\n") const
    {
        std::ofstream out(Path + name, std::ios::binary);
        for (const std::string& line : lines)
            out << line << lineEnd;
    }
    std::vector<std::string> ReadLines(const std::string& name) const
    {
        std::vector<std::string> lines;
        std::ifstream in(Path + name, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Copies a program folder in, as installed: what a run of the suite from that folder left
    // there (its restart files, logs and simulated ports) stays behind. Other tests may be
    // writing settings files into the same source folder meanwhile; a file that vanishes
    // between listing and copying is skipped.
    void CopyFrom(const std::string& source) const
    {
        namespace fs = std::filesystem;
        static const std::set<std::string> runFiles = {
            "Velmora_RESTART.txt", "Hollisk_RESTART.txt", "Logs", "SioLogs", "SimulatedPorts", "Ports"};
        std::error_code error;
        for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
            const fs::path relative = fs::relative(it->path(), source, error);
            const fs::path target = Path / relative;
            if (it->is_directory(error))
                fs::create_directories(target, error);
            else if (!runFiles.count(relative.begin()->string()))
                fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
            error.clear();
        }
    }

    std::string Path;   // ends in '/'
};
