/*
 * Lists the system's serial ports, or an empty list when listing fails, sorted ignoring case;
 * stable_sort keeps names that differ only in case in the order the system gave them.
 */
#include "PortChoices.h"

#include <algorithm>

#include <CommPort.h>
#include <TextHelpers.h>

std::vector<std::string> SystemPortChoices()
{
    std::vector<std::string> names;
    if (ListSerialPorts(names) < 0)
        names.clear();
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    return names;
}
