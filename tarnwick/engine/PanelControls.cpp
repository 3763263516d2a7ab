/*
 * Scans the control rows in table order for the first whose tab stop id matches; rows without a
 * tab stop never match.
 */
#include "PanelControls.h"

#include <string>

#include "TextHelpers.h"

namespace tarnwick {

const TPanelControlRow* ControlByTabStop(std::string_view tabStopId)
{
    for (const TPanelControlRow& row : PanelControls)
        if (!row.tabStopId.empty() && SameText(std::string(row.tabStopId), std::string(tabStopId)))
            return &row;
    return nullptr;
}

}   // namespace tarnwick
