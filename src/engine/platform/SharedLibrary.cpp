/*
 * Tries library names in order and wraps the first that loads, gathering the loader's reasons for
 * those that did not.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
    error.clear();
    for (const char* name : names) {
        // RTLD_NOW makes a library with unresolved functions fail here, so the next name gets its
        // turn.
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))
            return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
        const char* why = dlerror();
        error += (error.empty() ? "" : "; ") + std::string(why ? why : name);
    }
    return nullptr;
}

void* SharedLibrary::Symbol(const char* symbol) const { return dlsym(_handle, symbol); }

}  // namespace eng
