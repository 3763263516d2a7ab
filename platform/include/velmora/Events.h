// Event handles shared by every host of the driver and the driver itself.
// Auto-reset events in a process-wide table; a handle is never issued twice,
// and a closed or unknown handle is ignored by all four calls.
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELMORA_PLATFORM_API __attribute__((visibility("default")))

VELMORA_PLATFORM_API uintptr_t PlatformCreateEvent(int initiallySignalled);
VELMORA_PLATFORM_API void PlatformSetEvent(uintptr_t event);
// 1 when signalled, 0 on time-out or for an unknown handle; a negative time-out waits without limit.
VELMORA_PLATFORM_API int PlatformWaitEvent(uintptr_t event, int timeoutMs);
VELMORA_PLATFORM_API void PlatformCloseEvent(uintptr_t event);

#ifdef __cplusplus
}
#endif
