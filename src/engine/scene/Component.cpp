/*
 * Supplies the defaults of a component: it reads no fields and accepts no messages, so a class
 * that wants messages overrides both message methods.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {

bool Component::IsActiveAndEnabled() const { return _enabled && _awake && _object && _object->ActiveInHierarchy(); }

// typeid on the dereferenced object yields the derived class, not Component.
std::string Component::TypeName() const { return ComponentRegistry::NameOf(typeid(*this)); }

void Component::ReadFields(FieldReader&) {}

bool Component::AcceptsMessage(std::string_view) const { return false; }

void Component::HandleMessage(std::string_view, std::string_view) {}

}  // namespace eng
