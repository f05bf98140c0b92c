/*
 * Keeps two tables that Add fills together: name to factory for creating components from data, and
 * class to name for the way back. An unknown name creates null, while an unregistered class still
 * gets a readable name.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

namespace eng {
namespace {

// Built on first call, so registrations made during static initialisation find it ready.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
std::unordered_map<std::type_index, std::string>& Names() {
    static std::unordered_map<std::type_index, std::string> n;
    return n;
}

}  // namespace

void ComponentRegistry::Add(std::string name, const std::type_info& type, Factory factory) {
    // Copies the name before the next line moves it away; registering a name again replaces its
    // factory.
    Names()[std::type_index(type)] = name;
    Factories()[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Factories().count(name) > 0; }

std::string ComponentRegistry::NameOf(const std::type_info& type) {
    auto it = Names().find(std::type_index(type));
    if (it != Names().end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so free is needed; on failure the pointer is null,
    // which free accepts.
    std::free(demangled);
    auto colon = name.rfind("::");
    // Drops the namespace: "eng::Foo" becomes "Foo".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
