// The driver's export list (its version script, written by the build) names exactly the
// entry points of its list, so no row is left unexported, however it is laid out.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> ListedNames()
{
    std::vector<std::string> names = {
#define TARNWICK_ENTRY(name, params, missing) #name,
#define TARNWICK_DRIVER_ENTRY(name, params) #name,
#include "TarnwickEntries.h"
    };
    std::sort(names.begin(), names.end());
    return names;
}

// The names between "global:" and "local:", each ended by ";".
std::vector<std::string> VersionScriptNames(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    const size_t global = script.find("global:");
    const size_t local = script.find("local:");
    if (global == std::string::npos || local == std::string::npos)
        return {};
    std::vector<std::string> names;
    std::stringstream exported(script.substr(global + 7, local - global - 7));
    std::string name;
    while (std::getline(exported, name, ';')) {
        name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }),
                   name.end());
        if (!name.empty())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EntryList, VersionScriptExportsExactlyTheListedEntryPoints)
{
    const std::vector<std::string> listed = ListedNames();
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "a name listed twice";
    EXPECT_EQ(VersionScriptNames(TARNWICK_VERSION_SCRIPT), listed);
}

}   // namespace
