// Prints an NrbfGraph in the text form the .NET peer prints a deserialized graph in, so that a test can
// compare what we read with what the runtime read. With `tree` false, objects are numbered in depth-first
// order and a second visit prints only "@id".
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/nrbf/NrbfGraph.h"

namespace cqtest {

class GraphText {
public:
    static std::string Print(const eng::NrbfObject* root, bool tree) {
        GraphText g(tree);
        // The value type holds a non-const pointer, hence the cast; the object is only read. A
        // null root prints as "null".
        g.Value(eng::NrbfValue{const_cast<eng::NrbfObject*>(root)});
        return g._out;
    }

private:
    explicit GraphText(bool tree) : _tree(tree) {}
    bool _tree;
    std::string _out;
    // Numbers given out on first visit, starting at 1. Filled only when _tree is false.
    std::unordered_map<const eng::NrbfObject*, int> _ids;

    static std::string Hex(unsigned long long v, int digits) {
        char buf[32];
        // The width comes from the digits argument and pads with zeros, so equal bit patterns give
        // equal text. The callers ask for 8 or 16 digits, which fit the buffer.
        std::snprintf(buf, sizeof buf, "%0*llx", digits, v);
        return buf;
    }

    static std::string ElementName(const eng::NrbfType& t) {
        switch (t.binaryType) {
        case eng::NrbfBinaryType::Primitive: return std::string("System.") + eng::PrimitiveName(t.primitive);
        case eng::NrbfBinaryType::String: return "System.String";
        case eng::NrbfBinaryType::Object: return "System.Object";
        case eng::NrbfBinaryType::StringArray: return "System.String[]";
        case eng::NrbfBinaryType::ObjectArray: return "System.Object[]";
        case eng::NrbfBinaryType::PrimitiveArray: return std::string("System.") + eng::PrimitiveName(t.primitive) + "[]";
        // The remaining kinds are named by their class, so the type's className has to be set for
        // them.
        default: return t.className;
        }
    }

    void Primitive(const eng::NrbfValue& v) {
        using namespace eng;
        // Value has already dealt with nulls and objects, so v holds a primitive here. The output
        // is the type name, a colon and the value, as in Int32:7.
        _out += PrimitiveName(PrimitiveOf(v));
        _out += ':';
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // The branches choose forms that do not depend on locale or rounding. A char
                // prints as its code number. A date splits its raw 64 bits into the low 62, the
                // ticks, and the top two, the kind: a raw value of 2^62 + 5 prints as 5/1.
                if constexpr (std::is_same_v<T, bool>) _out += x ? "true" : "false";
                else if constexpr (std::is_same_v<T, NrbfChar>) _out += std::to_string(static_cast<unsigned>(x.value));
                else if constexpr (std::is_same_v<T, NrbfDecimal>) _out += x.text;
                else if constexpr (std::is_same_v<T, NrbfTimeSpan>) _out += std::to_string(x.ticks);
                else if constexpr (std::is_same_v<T, NrbfDateTime>)
                    _out += std::to_string(x.raw & 0x3FFFFFFFFFFFFFFFull) + "/" + std::to_string(x.raw >> 62);
                else if constexpr (std::is_same_v<T, double>) {
                    // The bit pattern is printed so that the comparison is exact and also tells -0
                    // from 0. 1.0 prints as 3ff0000000000000.
                    unsigned long long bits;
                    std::memcpy(&bits, &x, 8);
                    _out += Hex(bits, 16);
                } else if constexpr (std::is_same_v<T, float>) {
                    // Same as for double, with eight digits: 1.0f prints as 3f800000.
                    unsigned bits;
                    std::memcpy(&bits, &x, 4);
                    _out += Hex(bits, 8);
                } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>)
                    _out += std::to_string(static_cast<int>(x));
                else if constexpr (std::is_integral_v<T>) _out += std::to_string(x);
            },
            v);
    }

    void Value(const eng::NrbfValue& v) {
        using namespace eng;
        // Null has two forms, an empty value and a null object pointer, and both print alike.
        if (std::holds_alternative<std::monostate>(v)) {
            _out += "null";
            return;
        }
        if (!std::holds_alternative<NrbfObject*>(v)) {
            Primitive(v);
            return;
        }
        const NrbfObject* o = std::get<NrbfObject*>(v);
        if (!o) {
            _out += "null";
            return;
        }
        if (!_tree) {
            // The size is read before the insertion, so the first object gets 1. For an object
            // already seen, emplace changes nothing and returns the entry with its old number.
            auto [it, fresh] = _ids.emplace(o, static_cast<int>(_ids.size()) + 1);
            _out += "@" + std::to_string(it->second);
            // Stopping here ends cycles as well as repeats, because an object is numbered before
            // its members are visited. In tree mode there is no such stop: shared objects print in
            // full each time, and the graph must have no cycles.
            if (!fresh) return;
            _out += ' ';
        }
        if (o->IsString()) {
            _out += "\"" + std::string(o->text) + "\"";
        } else if (o->IsArray()) {
            // The element type, an empty pair of brackets, then the lengths: eight Outer+Inner
            // print as Outer+Inner[][8]{, and a 2 by 3 Int32 grid as System.Int32[][2,3]{.
            _out += ElementName(o->elementType) + "[][";
            for (std::size_t i = 0; i < o->lengths.size(); ++i) _out += (i ? "," : "") + std::to_string(o->lengths[i]);
            _out += "]{";
            // Byte arrays keep their content in bytes and not in elements, yet print in the same
            // form as other primitives. The cast to unsigned char makes FF print as 255, not -1.
            if (o->IsByteArray()) {
                for (std::size_t i = 0; i < o->bytes.size(); ++i)
                    _out += (i ? ",Byte:" : "Byte:") + std::to_string(static_cast<unsigned char>(o->bytes[i]));
            } else {
                for (std::size_t i = 0; i < o->elements.size(); ++i) {
                    if (i) _out += ',';
                    Value(o->elements[i]);
                }
            }
            _out += '}';
        } else {
            _out += o->classInfo->name + "{";
            // Values and member names run in parallel, so index i must mean the same member in
            // both. Base-class members are part of the same list, under names such as Base+secret.
            for (std::size_t i = 0; i < o->values.size(); ++i) {
                if (i) _out += ',';
                _out += o->classInfo->memberNames[i] + "=";
                Value(o->values[i]);
            }
            _out += '}';
        }
    }
};

}  // namespace cqtest
