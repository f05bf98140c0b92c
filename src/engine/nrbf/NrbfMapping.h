// Helpers for mapping C++ classes onto the remoting object model: class descriptions in the formatter's
// member order, the runtime's generic list as it is stored, a builder that makes graph objects the way the
// runtime's own objects would look, and a member reader that checks types and names the member at fault.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfGraph.h"

namespace eng {

// The runtime's core library, as the formatter spells element types of generic classes from it.
inline constexpr std::string_view kNrbfCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// One level of a serializable class hierarchy: the class's own fields in declaration order, each marked
// private or not. The formatter stores a class's own fields first, then those of each base class from the
// nearest on; inherited fields that are not private keep their plain name, private ones become
// "Base+field".
struct NrbfField {
    std::string name;
    NrbfType type;
    bool isPrivate = false;
};
struct NrbfClassLevel {
    std::string name;  // as the formatter spells it: "Outer+Inner" for nested classes
    std::vector<NrbfField> fields;
};
// `levels` from the most derived class to the root base class.
std::shared_ptr<const NrbfClassInfo> MakeNrbfClass(const std::vector<NrbfClassLevel>& levels, std::string library);

// The runtime's List<T>: members _items (the whole backing array), _size and _version.
struct NrbfListType {
    std::shared_ptr<const NrbfClassInfo> info;
    NrbfType elementType;

    // A list of class instances, of strings, or of a primitive type.
    static NrbfListType OfClass(std::string_view className, std::string_view library);
    static NrbfListType OfStrings();
    static NrbfListType OfPrimitive(NrbfPrimitive type);
};
// "System.Collections.Generic.List`1[[ELEMENT, LIBRARY]]".
std::string NrbfListClassName(std::string_view elementClass, std::string_view library);

// Makes objects of one graph. Lists get the capacity a list grown by Add alone would have, and empty lists
// of one element type share one empty backing array, as the runtime's lists do.
class NrbfBuilder {
public:
    explicit NrbfBuilder(NrbfGraph& graph) : _graph(graph) {}

    NrbfGraph& Graph() { return _graph; }
    NrbfObject* Class(const std::shared_ptr<const NrbfClassInfo>& info) { return _graph.NewClass(info); }
    NrbfObject* String(std::string_view text) { return _graph.NewString(text); }
    NrbfValue OptionalString(const std::optional<std::string>& text) {
        return text ? NrbfValue{String(*text)} : NrbfValue{};
    }
    NrbfObject* List(const NrbfListType& type, std::vector<NrbfValue> items);
    // Sets a member by its stored name (see NrbfClassInfo::MemberIndex); false when the class lacks it.
    static bool Set(NrbfObject& object, std::string_view member, NrbfValue value);

private:
    NrbfGraph& _graph;
    std::vector<std::pair<NrbfType, NrbfObject*>> _emptyArrays;
};

// Where a reader is in a graph, for messages: "account.buildInfos[2].cells". A chain of nodes on the
// reader's stack, turned into text only when something is wrong, so that reading a sound graph builds no
// strings. A node must not outlive its parent.
class NrbfPath {
public:
    explicit NrbfPath(std::string_view root) : _name(root) {}
    NrbfPath(const NrbfPath& parent, std::string_view member) : _parent(&parent), _name(member) {}
    NrbfPath(const NrbfPath& parent, std::size_t index) : _parent(&parent), _index(index), _isIndex(true) {}

    std::string Text() const;

private:
    const NrbfPath* _parent = nullptr;
    std::string_view _name;
    std::size_t _index = 0;
    bool _isIndex = false;
};

// Reads the members of one class instance. Absent members leave the target as it was (the runtime runs no
// constructor and leaves what the stream lacks at zero); a member of the wrong type is an error naming
// `path` and the member. Every call after the first error answers false.
class NrbfMembers {
public:
    NrbfMembers(const NrbfObject& object, const NrbfPath& path, std::string& error)
        : _object(object), _path(path), _error(error) {}

    bool Int32(std::string_view name, int& out);
    bool Bool(std::string_view name, bool& out);
    // A null string leaves `out` empty.
    bool String(std::string_view name, std::optional<std::string>& out);
    // Null (and absent) answers nullptr; a string, an array or a primitive is an error unless `kind` allows it.
    bool Object(std::string_view name, const NrbfObject*& out, NrbfObject::Kind kind = NrbfObject::Kind::Class);

    std::string PathOf(std::string_view name) const { return NrbfPath(_path, name).Text(); }
    const NrbfPath& Path() const { return _path; }
    bool Fail(std::string message);
    bool Ok() const { return _error.empty(); }

private:
    const NrbfObject& _object;
    const NrbfPath& _path;
    std::string& _error;
};

// The first _size elements of a stored list; false with the reason (naming `path`) when `list` is not a
// list, its size is out of range, or its backing array is missing. The items of a byte list are made in
// `bytes`; any other list's are its backing array's own.
bool NrbfListItems(const NrbfObject& list, const NrbfPath& path, NrbfSpan<const NrbfValue>& out,
                   std::vector<NrbfValue>& bytes, std::string& error);

}  // namespace eng
