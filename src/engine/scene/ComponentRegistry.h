// Maps the component type names used in scene and template data to factories, so that data can name
// any component the game registered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    static void Register(std::string name) {
        Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a component class, or its compiler's name when it was never registered.
    static std::string NameOf(const std::type_info& type);

private:
    static void Add(std::string name, const std::type_info& type, Factory factory);
};

}  // namespace eng
