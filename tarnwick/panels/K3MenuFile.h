// The radio's menu list and help texts, read from the menu files in the radio folder.
// A missing or odd file gives fewer entries, never a failure.
#pragma once
#include <string>
#include <vector>

namespace tarnwick {

// Entry i of the three lists is one menu entry.
struct TMenuEntries {
    std::vector<std::string> ids, names, defaults;
};

// Lines "id,name,type,default"; the entries whose type matches (case ignored), in file order.
TMenuEntries ReadMenuEntries(const std::string& menuFile, const std::string& menuType);
// "NAME(Default=x) help" from the help file's "NAME=help" lines.
std::string MenuHelpText(const std::string& helpFile, const std::string& name, const std::string& defaultValue);

}   // namespace tarnwick
