#include <velmora/DynamicLibrary.h>

#include <dlfcn.h>

#include <velmora/Files.h>

namespace platform {

TLibraryHandle LoadDynamicLibrary(const std::string& path)
{
    // A bare name would send dlopen searching the system's folders; only the named file is wanted.
    const std::string file = FindFileIgnoringCase(path);
    const std::string explicitPath = file.find('/') == std::string::npos ? "./" + file : file;
    return ::dlopen(explicitPath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindEntryPoint(TLibraryHandle library, const char* name)
{
    return library ? ::dlsym(library, name) : nullptr;
}

void FreeDynamicLibrary(TLibraryHandle library)
{
    if (library)
        ::dlclose(library);
}

std::string ModulePathOf(const void* address)
{
    Dl_info info;
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return std::string();
    return info.dli_fname;
}

}   // namespace platform
