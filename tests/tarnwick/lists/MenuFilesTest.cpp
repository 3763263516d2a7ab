/*
 * Checks the menu and help text files shipped for the K3 and the K2 against the form the panel
 * expects. Each menu line must split on commas into exactly four non-blank fields: a unique
 * three-digit id, a help key, one of the panel's menu types, and a fourth field. The help key must
 * have an entry in the matching help file, looked up with FindKeyValue. The line counts are fixed
 * at 119 for the K3 and 25 for the K2. Only the K3 menu has to use every menu type at least once.
 */
#include <gtest/gtest.h>

#include <set>

#include <velmora/Files.h>

#include "KeyValueLines.h"
#include "TextHelpers.h"

namespace {

// VELMORA_SOURCE_DIR must be defined at build time; the files are read from the source tree, not
// from an installed copy.
const std::string DevicesFolder = std::string(VELMORA_SOURCE_DIR) + "/data/Devices/";

// The large panel lists a menu type's entries from the K3 menu file and shows each entry's
// help from the help file; an entry that breaks the line form would shift the panel's fields.
TEST(ShippedMenuFiles, EveryEntryIsWellFormedAndHasHelp)
{
    const std::set<std::string> menuTypes = {"Accessory", "CW",   "Digital", "Display", "FM",      "General", "RX",
                                             "SSB",       "Tech", "TX",      "VHF/UHF", "Trouble", "Advanced"};
    const struct {
        const char* menuFile;
        const char* helpFile;
        size_t entries;   // the whole menu of the radio
        bool everyTypeUsed;
    } radios[] = {{"K3_MENUS.txt", "K3MenuHelp.txt", 119, true}, {"K2_MENUS.txt", "K2MenuHelp.txt", 25, false}};
    for (const auto& radio : radios) {
        SCOPED_TRACE(radio.menuFile);
        std::vector<std::string> menuLines, helpLines;
        ASSERT_TRUE(platform::ReadAllLines(DevicesFolder + radio.menuFile, menuLines));
        ASSERT_TRUE(platform::ReadAllLines(DevicesFolder + radio.helpFile, helpLines));
        EXPECT_EQ(menuLines.size(), radio.entries);

        std::set<std::string> ids, typesUsed;
        for (const std::string& line : menuLines) {
            SCOPED_TRACE(line);
            std::vector<std::string> fields;
            size_t start = 0;
            // Splits by hand so that empty fields are kept and counted: "a,,b" gives three fields,
            // and a trailing comma adds an empty one.
            for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
                fields.push_back(line.substr(start, comma - start));
            fields.push_back(line.substr(start));
            ASSERT_EQ(fields.size(), 4u);
            for (const std::string& field : fields)
                EXPECT_FALSE(Trim(field).empty());
            EXPECT_EQ(fields[0].size(), 3u);
            EXPECT_TRUE(IsAllDigits(fields[0].c_str()));
            EXPECT_TRUE(ids.insert(fields[0]).second) << "menu id used twice";
            EXPECT_TRUE(menuTypes.count(fields[2])) << "not a menu type of the panel";
            typesUsed.insert(fields[2]);
            std::string help;
            // The final false is passed through to FindKeyValue unchanged; the key searched for is
            // the menu line's second field.
            EXPECT_TRUE(FindKeyValue(helpLines, fields[1], help, false)) << "no help text";
        }
        if (radio.everyTypeUsed) {
            EXPECT_EQ(typesUsed, menuTypes) << "every menu type lists something";
        }
    }
}

}   // namespace
