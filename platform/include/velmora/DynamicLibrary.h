// Loading a library by path and finding its entry points by name.
#pragma once
#include <string>

namespace platform {

using TLibraryHandle = void*;

// nullptr when it cannot be loaded; the path is found ignoring case.
TLibraryHandle LoadDynamicLibrary(const std::string& path);
void* FindEntryPoint(TLibraryHandle library, const char* name);
void FreeDynamicLibrary(TLibraryHandle library);
// Path of the library (or program) file that holds the given address.
std::string ModulePathOf(const void* address);

}   // namespace platform
