// The driver library's entry points as the program finds them, from the driver's own list:
// the name each is exported under, in lookup order, its exact signature, and what the
// operator is told when a driver lacks it (nullptr: nothing).
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

enum class TDriverEntry : uint8_t {
#define TARNWICK_ENTRY(name, params, missing) name,
#define TARNWICK_DRIVER_ENTRY(name, params)
#include <TarnwickEntries.h>
    Count
};

struct TDriverEntryInfo {
    TDriverEntry Entry;
    const char* Name;
    const char* MissingMessage;
};

inline constexpr TDriverEntryInfo DriverEntries[] = {
#define TARNWICK_ENTRY(name, params, missing) {TDriverEntry::name, #name, missing},
#define TARNWICK_DRIVER_ENTRY(name, params)
#include <TarnwickEntries.h>
};

inline constexpr size_t DriverEntryCount = static_cast<size_t>(TDriverEntry::Count);
static_assert(std::size(DriverEntries) == DriverEntryCount);

// How each entry point is called: C linkage, results through caller pointers.
template <TDriverEntry> struct TDriverSignature;
#define TARNWICK_ENTRY(name, params, missing)                                                                          \
    template <> struct TDriverSignature<TDriverEntry::name> {                                                          \
        using Type = void params;                                                                                      \
    };
#define TARNWICK_DRIVER_ENTRY(name, params)
#include <TarnwickEntries.h>
