/*
 * Builds a readable text for a handler from its type name, adding the object's address when it has
 * one.
 */
#include "game/frame/EventHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace cq {

std::string EventHandler::Describe() const {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(_type->name(), nullptr, nullptr, &status),
                                                    std::free);
    // If demangling fails, the raw type name is used.
    std::string text = status == 0 && readable ? readable.get() : _type->name();
    if (_obj != nullptr) {
        char address[32];
        std::snprintf(address, sizeof address, "@%p", _obj);
        text += address;
    }
    return text;
}

}  // namespace cq
