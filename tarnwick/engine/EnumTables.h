// Tables whose rows are looked up by an enum value.
#pragma once
#include <cstddef>

namespace tarnwick {

// Rows indexed by their enum must stand in its order.
template <class TRow, size_t N, class TKey> constexpr bool InEnumOrder(const TRow (&rows)[N], TKey TRow::*key)
{
    for (size_t i = 0; i < N; ++i)
        if (static_cast<size_t>(rows[i].*key) != i)
            return false;
    return true;
}

}   // namespace tarnwick
