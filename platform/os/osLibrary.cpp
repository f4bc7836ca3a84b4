// Dynamic libraries over dlopen.
#include "platform/os/osLibrary.h"

#include <dlfcn.h>

namespace {

// One text per thread, set by failed calls; a later success leaves it unchanged.
thread_local std::string tError;

void noteError()
{
    const char* text = dlerror();
    // dlerror gives null when no error is pending, and a std::string must not be assigned from
    // null.
    tError = text ? text : "";
}

} // namespace

osLibrary* osLibraryOpen(const std::string& path)
{
    if (path.empty()) {
        tError = "empty library path";
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        noteError();
    return static_cast<osLibrary*>(handle);
}

void* osLibrarySymbol(osLibrary* library, const char* name)
{
    if (!library || !name)
        return nullptr;
    // Discards an older pending error, so that noteError can only pick up this lookup's text.
    dlerror();
    void* symbol = dlsym(library, name);
    if (!symbol)
        noteError();
    return symbol;
}

void osLibraryClose(osLibrary* library)
{
    if (library)
        dlclose(library);
}

std::string osLibraryError()
{
    return tError;
}
