// The driver library's entry points as the program finds them, from the driver's own list:
// the name each is exported under, in lookup order, its exact signature, what the
// operator is told when a driver lacks it (nullptr: nothing), and whether it acts on one radio.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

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
    // The radio it acts on is its last argument, 1 (left) or 2 (right).
    bool TakesRadioId;
};

constexpr bool EndsWithRadioId(std::string_view params)
{
    return params.ends_with("int32_t radioId)");
}

inline constexpr TDriverEntryInfo DriverEntries[] = {
#define TARNWICK_ENTRY(name, params, missing) {TDriverEntry::name, #name, missing, EndsWithRadioId(#params)},
#define TARNWICK_DRIVER_ENTRY(name, params)
#include <TarnwickEntries.h>
};

inline constexpr size_t DriverEntryCount = static_cast<size_t>(TDriverEntry::Count);
static_assert(std::size(DriverEntries) == DriverEntryCount);

constexpr const TDriverEntryInfo& DriverEntryInfo(TDriverEntry entry)
{
    return DriverEntries[static_cast<size_t>(entry)];
}
static_assert(DriverEntryInfo(TDriverEntry::CHANGEFREQUENCY).TakesRadioId);
static_assert(!DriverEntryInfo(TDriverEntry::SETRADIOSHARINGPEERS).TakesRadioId);

// How each entry point is called: C linkage, results through caller pointers.
template <TDriverEntry> struct TDriverSignature;
#define TARNWICK_ENTRY(name, params, missing)                                                                          \
    template <> struct TDriverSignature<TDriverEntry::name> {                                                          \
        using Type = void params;                                                                                      \
    };
#define TARNWICK_DRIVER_ENTRY(name, params)
#include <TarnwickEntries.h>
