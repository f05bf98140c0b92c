/*
 * Translates between a caller's classes and the objects of an NrbfGraph, in both directions. For
 * writing, MakeNrbfClass and the list types produce class descriptions, and NrbfBuilder makes and
 * fills objects from them. For reading, NrbfMembers fetches typed members and NrbfListItems opens
 * a stored list. Readers treat an absent member as no error, while a wrong type stops them: the
 * first message is kept, with the NrbfPath to the place, and later reads return false at once.
 */
#include "engine/nrbf/NrbfMapping.h"

namespace eng {

// Levels run from the class itself to its bases. All fields of the class come first, then the
// non-private fields of the bases, and last the private base fields under a prefix. A class with
// field a over a base Account with private x and public y gives a, y, Account+x.
std::shared_ptr<const NrbfClassInfo> MakeNrbfClass(const std::vector<NrbfClassLevel>& levels, std::string library) {
    auto info = std::make_shared<NrbfClassInfo>();
    if (!levels.empty()) info->name = levels.front().name;
    info->library = std::move(library);
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (const NrbfField& f : levels[i].fields)
            if (i == 0 || !f.isPrivate) {
                // Names and types are pushed in pairs, as one index serves both lists.
                info->memberNames.push_back(f.name);
                info->memberTypes.push_back(f.type);
            }
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The formatter prefixes with the declaring class's simple name: "Account+x", not "Outer+Account+x".
        std::string_view owner = levels[i].name;
        // Both cuts are needed: "Game.Outer+Account" is settled by the plus, "Game.Account" only
        // by the dot.
        if (std::size_t plus = owner.rfind('+'); plus != std::string_view::npos) owner = owner.substr(plus + 1);
        if (std::size_t dot = owner.rfind('.'); dot != std::string_view::npos) owner = owner.substr(dot + 1);
        for (const NrbfField& f : levels[i].fields)
            if (f.isPrivate) {
                // NrbfClassInfo::MemberIndex still finds this field by its bare name, unless an
                // exact match exists.
                info->memberNames.push_back(std::string(owner) + "+" + f.name);
                info->memberTypes.push_back(f.type);
            }
    }
    return info;
}

std::string NrbfListClassName(std::string_view elementClass, std::string_view library) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += elementClass;
    name += ", ";
    name += library;
    name += "]]";
    return name;
}

namespace {

// NrbfBuilder::List fills these three members by position, so their order here must not change.
// The library stays empty, which marks a class of the runtime.
NrbfListType MakeListType(std::string className, NrbfType itemsType, NrbfType elementType) {
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = std::move(className);
    info->memberNames = {"_items", "_size", "_version"};
    info->memberTypes = {std::move(itemsType), NrbfType::Of(NrbfPrimitive::Int32), NrbfType::Of(NrbfPrimitive::Int32)};
    return {std::move(info), std::move(elementType)};
}

// None, Null and String fall to the default; lists of strings are described by OfStrings instead.
const char* SystemName(NrbfPrimitive type) {
    switch (type) {
    case NrbfPrimitive::Boolean: return "System.Boolean";
    case NrbfPrimitive::Byte: return "System.Byte";
    case NrbfPrimitive::Char: return "System.Char";
    case NrbfPrimitive::Decimal: return "System.Decimal";
    case NrbfPrimitive::Double: return "System.Double";
    case NrbfPrimitive::Int16: return "System.Int16";
    case NrbfPrimitive::Int32: return "System.Int32";
    case NrbfPrimitive::Int64: return "System.Int64";
    case NrbfPrimitive::SByte: return "System.SByte";
    case NrbfPrimitive::Single: return "System.Single";
    case NrbfPrimitive::TimeSpan: return "System.TimeSpan";
    case NrbfPrimitive::DateTime: return "System.DateTime";
    case NrbfPrimitive::UInt16: return "System.UInt16";
    case NrbfPrimitive::UInt32: return "System.UInt32";
    case NrbfPrimitive::UInt64: return "System.UInt64";
    default: return "System.Object";
    }
}

}  // namespace

// The backing array is declared as the class name with "[]" added, while the element type keeps
// the plain name.
NrbfListType NrbfListType::OfClass(std::string_view className, std::string_view library) {
    return MakeListType(NrbfListClassName(className, library),
                        NrbfType::Class(std::string(className) + "[]", std::string(library)),
                        NrbfType::Class(std::string(className), std::string(library)));
}

NrbfListType NrbfListType::OfStrings() {
    return MakeListType(NrbfListClassName("System.String", kNrbfCoreLibrary), NrbfType::StringArray(),
                        NrbfType::String());
}

NrbfListType NrbfListType::OfPrimitive(NrbfPrimitive type) {
    return MakeListType(NrbfListClassName(SystemName(type), kNrbfCoreLibrary), NrbfType::ArrayOf(type),
                        NrbfType::Of(type));
}

// Builds the list object and its backing array the way the .NET list lays them out, with spare
// room after the last item.
NrbfObject* NrbfBuilder::List(const NrbfListType& type, std::vector<NrbfValue> items) {
    NrbfObject* list = _graph.NewClass(type.info);
    NrbfObject* array = nullptr;
    if (items.empty()) {
        // Empty lists of one element type share a single array within this builder, as .NET lists
        // share their static empty array.
        for (auto& [t, a] : _emptyArrays)
            if (t == type.elementType) array = a;
        if (!array) {
            array = _graph.NewArray(type.elementType, 0);
            _emptyArrays.emplace_back(type.elementType, array);
        }
    } else {
        // Add grows an empty list to 4 and then doubles.
        std::size_t capacity = 4;
        while (capacity < items.size()) capacity *= 2;
        // Five items get a capacity of 8; the three places left over keep the null or zero that
        // NewArray gave them.
        array = _graph.NewArray(type.elementType, capacity);
        if (array->IsByteArray()) {
            // Byte arrays have no elements run, so the values are unpacked into raw bytes.
            for (std::size_t i = 0; i < items.size(); ++i)
                if (auto* b = std::get_if<std::uint8_t>(&items[i])) array->bytes[i] = static_cast<char>(*b);
        } else {
            for (std::size_t i = 0; i < items.size(); ++i) array->elements[i] = std::move(items[i]);
        }
    }
    list->values[0] = array;
    // The size is the number of items, not the capacity. The version equals it too, as though each
    // item had been added once.
    list->values[1] = static_cast<std::int32_t>(items.size());
    list->values[2] = static_cast<std::int32_t>(items.size());
    return list;
}

// False when the object has no such member. The value's type is not compared with the declared
// one, so matching them is up to the caller.
bool NrbfBuilder::Set(NrbfObject& object, std::string_view member, NrbfValue value) {
    NrbfValue* slot = object.Member(member);
    if (!slot) return false;
    *slot = std::move(value);
    return true;
}

// Builds the text from the outermost parent inwards: a root "save", its member "_items" and index
// 3 read "save._items[3]". The readers call it only when something fails.
std::string NrbfPath::Text() const {
    std::string text = _parent ? _parent->Text() : std::string();
    if (_isIndex) {
        text += '[';
        text += std::to_string(_index);
        text += ']';
    } else {
        if (_parent) text += '.';
        text += _name;
    }
    return text;
}

// Later failures do not replace the first message. The result is always false so that a reader can
// return it directly.
bool NrbfMembers::Fail(std::string message) {
    if (_error.empty()) _error = std::move(message);
    return false;
}

// An absent member succeeds and leaves `out` alone, so the caller's default stands. Nothing is
// converted: a stored Int16, or a null, is an error.
bool NrbfMembers::Int32(std::string_view name, int& out) {
    if (!Ok()) return false;
    const NrbfValue* v = _object.Member(name);
    if (!v) return true;
    if (const auto* i = std::get_if<std::int32_t>(v)) {
        out = *i;
        return true;
    }
    return Fail(PathOf(name) + ": expected an Int32");
}

bool NrbfMembers::Bool(std::string_view name, bool& out) {
    if (!Ok()) return false;
    const NrbfValue* v = _object.Member(name);
    if (!v) return true;
    if (const auto* b = std::get_if<bool>(v)) {
        out = *b;
        return true;
    }
    return Fail(PathOf(name) + ": expected a Boolean");
}

// Absent and null differ here: an absent member leaves `out` as it was, a stored null empties it.
bool NrbfMembers::String(std::string_view name, std::optional<std::string>& out) {
    if (!Ok()) return false;
    const NrbfValue* v = _object.Member(name);
    if (!v) return true;
    if (std::holds_alternative<std::monostate>(*v)) {
        out.reset();
        return true;
    }
    const auto* o = std::get_if<NrbfObject*>(v);
    if (o && *o && (*o)->IsString()) {
        // Copies the text, so the result may outlive the graph.
        out.emplace((*o)->text);
        return true;
    }
    return Fail(PathOf(name) + ": expected a string");
}

// Success does not mean an object was found: absent and null members both give true with a null
// `out`. The pointer belongs to the graph.
bool NrbfMembers::Object(std::string_view name, const NrbfObject*& out, NrbfObject::Kind kind) {
    if (!Ok()) return false;
    out = nullptr;
    const NrbfValue* v = _object.Member(name);
    if (!v || std::holds_alternative<std::monostate>(*v)) return true;
    const auto* o = std::get_if<NrbfObject*>(v);
    if (o && *o && (*o)->kind == kind) {
        out = *o;
        return true;
    }
    return Fail(PathOf(name) + (kind == NrbfObject::Kind::Array ? ": expected an array" : ": expected an object"));
}

// On success `out` views either the graph's own elements or the caller's `bytes`, so it is valid
// only while both stay unchanged.
bool NrbfListItems(const NrbfObject& list, const NrbfPath& path, NrbfSpan<const NrbfValue>& out,
                   std::vector<NrbfValue>& bytes, std::string& error) {
    out = {};
    if (!list.IsClass() || list.ClassName().rfind("System.Collections.Generic.List`1[[", 0) != 0) {
        error = path.Text() + ": expected a list, found " + (list.IsClass() ? std::string(list.ClassName()) : "no class");
        return false;
    }
    // Shares `error` with this function, so a failed read below has already left its message
    // there.
    NrbfMembers m(list, path, error);
    const NrbfObject* items = nullptr;
    int size = 0;
    if (!m.Object("_items", items, NrbfObject::Kind::Array) || !m.Int32("_size", size)) return false;
    // A null backing array counts as capacity 0, which only a size of 0 can match.
    std::size_t capacity = items ? items->Count() : 0;
    // Spare places are normal, so 5 used of 8 passes, while 9 of 8 or a negative size is refused.
    // The accesses below depend on this check.
    if (size < 0 || static_cast<std::size_t>(size) > capacity) {
        error = path.Text() + "._size: " + std::to_string(size) + " is outside the backing array of " +
                std::to_string(capacity);
        return false;
    }
    if (items && items->IsByteArray()) {
        bytes.clear();
        // The detour through uint8 keeps high bytes positive: a stored 0xFF becomes 255, not -1.
        for (int i = 0; i < size; ++i) bytes.emplace_back(static_cast<std::uint8_t>(items->bytes[static_cast<std::size_t>(i)]));
        out = {bytes.data(), bytes.size()};
    } else if (size > 0) {
        // `items` cannot be null here, since a size above 0 has passed the capacity check.
        out = {items->elements.data(), static_cast<std::size_t>(size)};
    }
    return true;
}

}  // namespace eng
