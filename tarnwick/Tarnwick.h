/* The driver's entry points as a host sees them: plain C, looked up by name after the
   library is loaded. Every one returns at once with its work done; a radioId (1 left,
   2 right) that names no connected radio makes a call write its neutral value and do
   nothing else. Events are handles of the platform's event table (velmora/Events.h). */
#ifndef TARNWICK_H
#define TARNWICK_H
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TARNWICK_API __attribute__((visibility("default")))

#define TARNWICK_ENTRY(name, params, missing) TARNWICK_API void name params;
#define TARNWICK_DRIVER_ENTRY(name, params) TARNWICK_API void name params;
#include "TarnwickEntries.h"

#ifdef __cplusplus
}
#endif

#endif
