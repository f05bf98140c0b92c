/*
 * Copies values out of one component's JSON object into the variables the component hands over,
 * checking type and shape first. Reads go through Get, which records each key it finds;
 * UnknownKeys lists the rest, so it must run after the component has read its fields. Faults go to
 * an error list owned by the caller and do not stop the reading. References are only queued here,
 * because their targets may not exist yet; the object builder resolves them once all trees are
 * built.
 */
#include "engine/scene/FieldReader.h"

#include <limits>

namespace eng {
namespace {

// Integers, signed or not, reach the default case, so 3000000000 in an int field gives "expected a
// 32-bit integer, found a number".
const char* KindName(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_float: return "a decimal number";
    default: return "a number";
    }
}

bool AsInt(const nlohmann::json& j, int& out) {
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        // The range is checked on the 64-bit value, before the cast could cut it: 3000000000 is
        // refused and out keeps its old value. A decimal such as 2.0 is stored as a float by the
        // JSON library and is refused too.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        out = static_cast<int>(j.get<std::uint64_t>());
        return true;
    }
    return false;
}

}  // namespace

// Does not mark the key as used, so a key that is only tested here still shows up in UnknownKeys.
bool FieldReader::Has(std::string_view name) const { return _data.is_object() && _data.contains(name); }

const nlohmann::json* FieldReader::Get(std::string_view name) {
    if (!_data.is_object()) return nullptr;
    auto it = _data.find(name);
    if (it == _data.end()) return nullptr;
    // Marked before the caller checks the type, so a field with a wrong value gives one fault and
    // is not also listed as unknown.
    _used.emplace(name);
    return &*it;
}

const nlohmann::json* FieldReader::Raw(std::string_view name) { return Get(name); }

void FieldReader::Fail(std::string_view field, std::string_view what) {
    _errors.push_back(_location + ": field " + std::string(field) + ": " + std::string(what));
}

void FieldReader::Field(std::string_view name, int& value) {
    const auto* j = Get(name);
    if (!j) return;
    if (!AsInt(*j, value)) Fail(name, std::string("expected a 32-bit integer, found ") + KindName(*j));
}

void FieldReader::Field(std::string_view name, float& value) {
    const auto* j = Get(name);
    if (!j) return;
    // is_number accepts integers as well, so both 2 and 2.5 can be written for a float field.
    if (j->is_number()) value = j->get<float>();
    else Fail(name, std::string("expected a number, found ") + KindName(*j));
}

void FieldReader::Field(std::string_view name, bool& value) {
    const auto* j = Get(name);
    if (!j) return;
    if (j->is_boolean()) value = j->get<bool>();
    else Fail(name, std::string("expected true or false, found ") + KindName(*j));
}

void FieldReader::Field(std::string_view name, std::string& value) {
    const auto* j = Get(name);
    if (!j) return;
    // Unlike the number and boolean fields, a string field accepts null, which empties the value
    // instead of leaving its default.
    if (j->is_string()) value = j->get<std::string>();
    else if (j->is_null()) value.clear();
    else Fail(name, std::string("expected a string, found ") + KindName(*j));
}

void FieldReader::Field(std::string_view name, Vec2& value) {
    const auto* j = Get(name);
    if (!j) return;
    if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
        value = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    else Fail(name, "expected [x, y]");
}

void FieldReader::Field(std::string_view name, std::vector<int>& value) {
    const auto* j = Get(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, std::string("expected an array of integers, found ") + KindName(*j));
    // Elements are collected in a local list and moved over at the end, so a bad element leaves
    // the component's list as it was. The first bad one ends the read with its index, as in
    // "costs[2]".
    std::vector<int> out;
    for (size_t i = 0; i < j->size(); ++i) {
        int v = 0;
        if (!AsInt((*j)[i], v))
            return Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a 32-bit integer");
        out.push_back(v);
    }
    value = std::move(out);
}

void FieldReader::Field(std::string_view name, std::vector<float>& value) {
    const auto* j = Get(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, std::string("expected an array of numbers, found ") + KindName(*j));
    std::vector<float> out;
    for (size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_number()) return Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a number");
        out.push_back((*j)[i].get<float>());
    }
    value = std::move(out);
}

void FieldReader::Field(std::string_view name, std::vector<std::string>& value) {
    const auto* j = Get(name);
    if (!j) return;
    if (!j->is_array()) return Fail(name, std::string("expected an array of strings, found ") + KindName(*j));
    std::vector<std::string> out;
    for (size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_string()) return Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a string");
        out.push_back((*j)[i].get<std::string>());
    }
    value = std::move(out);
}

void FieldReader::RefTo(std::string_view name, Resolver resolve) {
    // Queues a reference after checking only its shape. An absent or null field queues nothing, so
    // the target keeps the value the component gave it.
    const auto* j = Get(name);
    if (!j || j->is_null()) return;
    if (!j->is_object() || !j->contains("ref") || !(*j)["ref"].is_string() || j->size() != 1)
        return Fail(name, "expected a reference {\"ref\": \"Path/To/Object\"}");
    // An empty path means the component's own object in the builder, a meaning kept for RefAt, so
    // it is refused here.
    if ((*j)["ref"].get_ref<const std::string&>().empty()) return Fail(name, "the reference's path is empty");
    _refs.push_back({(*j)["ref"].get<std::string>(), std::string(name), std::move(resolve)});
}

void FieldReader::RefAt(std::string field, std::string path, Resolver resolve) {
    _refs.push_back({std::move(path), std::move(field), std::move(resolve)});
}

void FieldReader::RefObject(std::string_view name, GameObject*& target) {
    // The resolver holds a reference to the component's own pointer field, so the component must
    // stay at the same address until the builder has resolved the references.
    RefTo(name, [&target](GameObject* o, std::string&) {
        target = o;
        return true;
    });
}

void FieldReader::RefComponent(std::string_view name, std::string typeName, Component*& target) {
    RefTo(name, [&target, typeName](GameObject* o, std::string& why) {
        for (auto& c : o->Components()) {
            // Compares the registered name exactly and takes the first match in attach order,
            // while Ref finds its component by dynamic_cast and so accepts derived classes too.
            if (c->TypeName() == typeName) {
                target = c.get();
                return true;
            }
        }
        why = "the object has no " + typeName + " component";
        return false;
    });
}

std::vector<std::string> FieldReader::UnknownKeys() const {
    std::vector<std::string> out;
    if (!_data.is_object()) return out;
    // The builder reads "type" itself to create the component, so that key is never counted as
    // unknown.
    for (auto it = _data.begin(); it != _data.end(); ++it)
        if (it.key() != "type" && !_used.count(it.key())) out.push_back(it.key());
    return out;
}

}  // namespace eng
