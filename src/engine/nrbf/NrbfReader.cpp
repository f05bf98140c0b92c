/*
 * Turns a serialized object stream into a graph of objects. Read clears the graph and starts one
 * Parser, whose Run checks the header and then takes records up to the end marker. Records nest:
 * Object hands class and array records on, and these fetch their contents through Value, which
 * calls Object again. The id table joins references to objects in either order, so unresolved ids
 * are looked for only after the last record. Two tables outlive a parser, one set per thread: the
 * id slots, reused for their memory, and the class descriptions, reused for their content.
 */
#include "engine/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/core/Printable.h"
#include "engine/nrbf/NrbfFlatMap.h"
#include "engine/nrbf/NrbfRecords.h"

namespace eng {

namespace {

using nrbf::ArrayType;
using nrbf::Record;

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
    // Nothing is checked here: a surrogate or a value above 0x10FFFF would be encoded as it
    // stands. CleanUtf8 passes only U+FFFD, which takes the three-byte branch and gives EF BF BD.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at p (n bytes available); answers its length, or 0 when it is not a valid,
// shortest-form sequence of a scalar value.
std::size_t DecodeUtf8(const unsigned char* p, std::size_t n, char32_t& c) {
    // On a 0 answer `c` may be unset or half built, so callers must look at the length first.
    if (n == 0) return 0;
    unsigned char b = p[0];
    std::size_t len;
    char32_t min;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop, so a sequence cut off by the end of the input is refused without
    // reading past it.
    if (n < len) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Six bits come from a continuation byte: C3 A9 starts with c = 0x03 and becomes (0x03 <<
        // 6) | 0x29 = 0xE9.
        c = (c << 6) | (p[i] & 0x3F);
    }
    // `min` is the smallest value that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as a longer spelling of a shorter sequence; ED A0 80 decodes to 0xD800, a surrogate,
    // and is refused too.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return len;
}

// Whether `raw` is valid UTF-8 as it stands, which nearly all stored text is.
bool IsCleanUtf8(std::string_view raw) {
    const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
    std::size_t n = raw.size(), i = 0;
    while (i < n) {
        // ASCII bytes skip the decoder, which keeps the usual text cheap.
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t c;
        std::size_t len = DecodeUtf8(p + i, n - i, c);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Text as the runtime would decode it: malformed sequences become U+FFFD, so everything the graph holds
// is valid UTF-8.
std::string CleanUtf8(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
    std::size_t n = raw.size(), i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            out += static_cast<char>(p[i++]);
            continue;
        }
        char32_t c;
        std::size_t len = DecodeUtf8(p + i, n - i, c);
        if (len == 0) {
            AppendUtf8(out, 0xFFFD);
            // Only one byte is passed over, so decoding resumes at the very next byte and a good
            // character right after a broken one survives. A cut-off E2 82 therefore gives two
            // U+FFFD. As one bad byte becomes three, the result can outgrow the reserved size.
            ++i;
        } else {
            out.append(raw.data() + i, len);
            i += len;
        }
    }
    return out;
}

// A positive size also matters to Elements, which divides by it. Codes that name no readable
// primitive must have no positive size in that table.
bool IsPlainPrimitive(std::uint8_t code) { return nrbf::PrimitiveSize(code) > 0; }

// Class descriptions this thread has read, with the bytes they were read from. Every save repeats the
// same descriptions, and taking the one already made when the bytes match costs a comparison instead of
// a dozen strings; library ids inside the bytes are checked to name the same libraries in this stream.
struct KnownClass {
    Record code = Record::ClassWithMembersAndTypes;
    std::string raw;  // from after the object id to the end of the description
    std::uint64_t head = 0;  // its first bytes, to pass over the others without a call
    std::vector<std::pair<std::size_t, std::string>> libraries;  // offset in `raw` of a library id, its name
    // Shared and const, because graphs read at different times on this thread may use the same
    // description.
    std::shared_ptr<const NrbfClassInfo> info;
};
struct KnownClasses {
    // Together these bound what a thread holds on to: at most 32 * 4096 = 131072 bytes of raw
    // descriptions, besides the parsed ones.
    static constexpr std::size_t kCount = 32, kLargest = 4096;
    std::vector<KnownClass> entries;
    std::size_t next = 0;  // the entry replaced next once all are taken
};
// Being per thread, the entries need no lock. They stay until the thread ends, past the parser and
// the graph they were first read for.
KnownClasses& Known() {
    static thread_local KnownClasses known;
    return known;
}

// Serves a single Run over a single input. Methods answer false after recording the reason with
// Fail, and callers pass the false straight up, leaving half-filled objects behind for Read to
// clear. The read position never passes the end, because it moves only after the bytes have been
// checked to be there.
class Parser {
public:
    // The input is not copied, so `bytes` must outlive the parser. Clearing the shared table drops
    // slots that still point into an earlier graph while keeping their memory.
    Parser(std::string_view bytes, NrbfGraph& graph, const NrbfLimits& limits)
        : _p(reinterpret_cast<const unsigned char*>(bytes.data())), _n(bytes.size()), _graph(graph),
          _elementBudget(limits.maxElements), _maxDepth(limits.maxDepth) {
        _dense.clear();
    }
    // Swapping with an empty vector gives the memory back; clear alone would keep the capacity.
    ~Parser() {
        // Kept for the next stream on this thread unless a large one made it large.
        if (_dense.capacity() > kKeptSlots) std::vector<Slot>().swap(_dense);
    }
    // A copy would refer to the same per-thread id table, and the two would overwrite each other's
    // slots.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool Run();
    const std::string& Error() const { return _error; }

private:
    // An object without `defined` has been referred to but not yet read; both set means its record
    // has been met. Neither set means the id has not been seen, and `defined` without an object
    // does not occur.
    struct Slot {
        NrbfObject* object = nullptr;
        bool defined = false;
    };
    // The id table, one per thread: a parser never starts another on its thread while it runs, and
    // reusing the table saves allocating a large block for every stream.
    static constexpr std::size_t kKeptSlots = 1 << 12;
    static std::vector<Slot>& DenseSlots() {
        static thread_local std::vector<Slot> slots;
        return slots;
    }

    const unsigned char* _p;
    std::size_t _n;
    std::size_t _pos = 0;
    NrbfGraph& _graph;
    // What is left of the element limit for the whole stream. It is counted down by Charge and not
    // given back when an array ends.
    std::size_t _elementBudget;
    int _maxDepth;
    // How many Value calls are inside Object at this moment; a record at the top level starts at
    // 0.
    int _depth = 0;
    // Empty as long as nothing has failed.
    std::string _error;
    // Ids are dense from 1 in what the runtime writes; those up to the input's size sit in an array,
    // anything else (only hostile streams) in a map.
    std::vector<Slot>& _dense = DenseSlots();
    std::unordered_map<std::int32_t, Slot> _sparse;
    // The returned reference holds only until the next call, since growing the table moves the
    // slots. Growth at least doubles but stops at one slot per input byte plus slot 0: in a
    // 1000-byte stream id 1 makes 2 slots, id 2 makes 4 and id 4 makes 8. A huge id in a short
    // stream thus costs one map entry instead of a huge array.
    Slot& SlotOf(std::int32_t id) {
        if (id > 0 && static_cast<std::size_t>(id) <= _n) {
            if (static_cast<std::size_t>(id) >= _dense.size())
                _dense.resize(std::min(_n + 1, std::max<std::size_t>(static_cast<std::size_t>(id) + 1, _dense.size() * 2)));
            return _dense[static_cast<std::size_t>(id)];
        }
        return _sparse[id];
    }
    // Keyed by the object id of the record that carried the description, which is how a later
    // ClassWithId record names it. The pointers do not own; the graph was asked to keep what they
    // point to.
    NrbfFlatMap<std::int32_t, const NrbfClassInfo*> _classes;
    std::unordered_map<std::int32_t, std::string> _libraries;
    // While a class description is read: where its library ids sit in the input.
    std::vector<std::size_t> _libraryIdsAt;
    // Elements of the arrays being read, innermost last; each array takes its own off the end when done,
    // so a run of nulls costs no memory until the whole array has been read.
    std::vector<NrbfValue> _pending;

    // Cannot wrap below zero, because the position stays within the input.
    std::size_t Left() const { return _n - _pos; }

    // Keeps the first message only, so a later failure cannot hide the cause. The offset is where
    // reading stands: a bad type byte at offset 17 has already been consumed and is reported at
    // 18.
    bool Fail(std::string message) {
        if (_error.empty()) _error = "offset " + std::to_string(_pos) + ": " + message;
        return false;
    }

    bool Need(std::size_t count, const char* what) {
        if (Left() >= count) [[likely]] return true;
        return EndsInside(what);
    }
    // Kept out of line so that the checks on every read stay small enough to inline.
    [[gnu::noinline]] bool EndsInside(const char* what) { return Fail(std::string("stream ends inside ") + what); }

    template <typename T> bool Raw(T& out, const char* what) {
        if (!Need(sizeof(T), what)) return false;
        // Copied rather than cast, since values sit at unaligned offsets. The bytes are taken in
        // the machine's own order, which has to be little-endian as in the stream.
        std::memcpy(&out, _p + _pos, sizeof(T));
        _pos += sizeof(T);
        return true;
    }

    bool Byte(std::uint8_t& out, const char* what) { return Raw(out, what); }
    bool Int32(std::int32_t& out, const char* what) { return Raw(out, what); }

    // For lengths and counts, which callers turn into std::size_t. A negative one would become
    // enormous there, so it stops here.
    bool Count(std::int32_t& out, const char* what) {
        if (!Int32(out, what)) return false;
        if (out < 0) return Fail(std::string("negative ") + what + " " + std::to_string(out));
        return true;
    }

    // A length-prefixed string as it stands in the input, not yet checked as UTF-8.
    bool RawString(std::string_view& out, const char* what) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b;
            if (!Byte(b, what)) return false;
            // The fifth byte may add three bits and must end the prefix, which holds lengths to 31
            // bits and keeps the shift in range.
            if (shift == 28 && (b & 0xF8) != 0) return Fail(std::string("bad length of ") + what);
            // Low groups of seven bits come first: AC 02 gives 0x2C = 44, then 2 << 7 = 256,
            // together 300.
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > Left()) return Fail(std::string("length ") + std::to_string(length) + " of " + what +
                                         " exceeds the " + std::to_string(Left()) + " bytes left");
        out = std::string_view(reinterpret_cast<const char*>(_p + _pos), length);
        _pos += length;
        return true;
    }
    bool String(std::string& out, const char* what) {
        std::string_view raw;
        if (!RawString(raw, what)) return false;
        if (IsCleanUtf8(raw)) out.assign(raw);
        else out = CleanUtf8(raw);
        return true;
    }
    // The same, kept by the graph.
    bool String(std::string_view& out, const char* what) {
        std::string_view raw;
        if (!RawString(raw, what)) return false;
        // The cleaned string is a temporary that lives to the end of this statement, so the view
        // handed out must be the graph's copy and not the one passed in.
        out = _graph.CopyText(IsCleanUtf8(raw) ? raw : std::string_view(CleanUtf8(raw)));
        return true;
    }

    bool Primitive(std::uint8_t code, NrbfValue& out);
    bool PrimitiveCode(std::uint8_t& code, const char* what) {
        if (!Byte(code, what)) return false;
        // Refused here, before the code is stored in a type, so that Elements and Members later
        // meet only codes that can be read.
        if (!IsPlainPrimitive(code)) return Fail(std::string("bad primitive type ") + std::to_string(code) +
                                                 " in " + what);
        return true;
    }
    bool TypeInfo(std::uint8_t binaryType, NrbfType& out);

    bool Define(std::int32_t id, NrbfObject*& out);
    bool Reference(std::int32_t id, NrbfObject*& out);

    // Reads one record where a member or an element is expected. `nulls` receives the length of a run of
    // nulls (1 for a single null); it is 0 for anything else.
    bool Value(NrbfValue& out, std::int32_t& nulls, bool inArray);
    // Reads one record that defines an object; `code` is its already-read record type.
    bool Object(Record code, NrbfObject*& out);
    bool ClassRecord(Record code, NrbfObject*& out);
    const NrbfClassInfo* KnownDescription(Record code);
    void Remember(Record code, std::size_t start, const std::shared_ptr<const NrbfClassInfo>& info);
    bool Members(NrbfObject& object);
    bool ArrayRecord(Record code, NrbfObject*& out);
    bool Elements(NrbfObject& array, std::size_t total);
    bool Library();
    // A few bytes can announce an enormous run of nulls, so the input's size does not bound such
    // arrays and this budget has to. With a limit of 100, an array of 60 leaves 40 and a following
    // one of 50 is refused.
    bool Charge(std::size_t elements) {
        if (elements > _elementBudget)
            return Fail("array of " + std::to_string(elements) + " elements exceeds the element limit");
        _elementBudget -= elements;
        return true;
    }
};

// Reads a bare value with no record byte before it; the caller already knows the type. The local
// variable's type sets both how many bytes are taken and which kind of value is stored, so
// changing it changes the format read.
bool Parser::Primitive(std::uint8_t code, NrbfValue& out) {
    switch (static_cast<NrbfPrimitive>(code)) {
    case NrbfPrimitive::Boolean: {
        std::uint8_t b;
        if (!Byte(b, "a Boolean")) return false;
        out = b != 0;
        return true;
    }
    case NrbfPrimitive::Byte: { std::uint8_t v; if (!Raw(v, "a Byte")) return false; out = v; return true; }
    case NrbfPrimitive::SByte: { std::int8_t v; if (!Raw(v, "an SByte")) return false; out = v; return true; }
    case NrbfPrimitive::Int16: { std::int16_t v; if (!Raw(v, "an Int16")) return false; out = v; return true; }
    case NrbfPrimitive::UInt16: { std::uint16_t v; if (!Raw(v, "a UInt16")) return false; out = v; return true; }
    case NrbfPrimitive::Int32: { std::int32_t v; if (!Raw(v, "an Int32")) return false; out = v; return true; }
    case NrbfPrimitive::UInt32: { std::uint32_t v; if (!Raw(v, "a UInt32")) return false; out = v; return true; }
    case NrbfPrimitive::Int64: { std::int64_t v; if (!Raw(v, "an Int64")) return false; out = v; return true; }
    case NrbfPrimitive::UInt64: { std::uint64_t v; if (!Raw(v, "a UInt64")) return false; out = v; return true; }
    case NrbfPrimitive::Single: { float v; if (!Raw(v, "a Single")) return false; out = v; return true; }
    case NrbfPrimitive::Double: { double v; if (!Raw(v, "a Double")) return false; out = v; return true; }
    case NrbfPrimitive::TimeSpan: {
        std::int64_t v;
        if (!Raw(v, "a TimeSpan")) return false;
        out = NrbfTimeSpan{v};
        return true;
    }
    case NrbfPrimitive::DateTime: {
        std::uint64_t v;
        if (!Raw(v, "a DateTime")) return false;
        out = NrbfDateTime{v};
        return true;
    }
    case NrbfPrimitive::Char: {
        char32_t c;
        // The width varies with the character, so the decoder is given everything left and tells
        // how much it used. It answers 0 for an empty rest as well as for bad bytes, and the next
        // line separates the two messages.
        std::size_t len = DecodeUtf8(_p + _pos, Left(), c);
        if (len == 0) return Left() == 0 ? Fail("stream ends inside a Char") : Fail("malformed Char");
        _pos += len;
        out = NrbfChar{c};
        return true;
    }
    case NrbfPrimitive::Decimal: {
        std::string_view text;
        if (!String(text, "a Decimal")) return false;
        out = NrbfDecimal{text};
        return true;
    }
    default: return Fail("bad primitive type " + std::to_string(code));
    }
}

bool Parser::TypeInfo(std::uint8_t binaryType, NrbfType& out) {
    // The range is checked before the cast. PrimitiveArray has to stay the highest member type for
    // this to hold.
    if (binaryType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
        return Fail("bad member type " + std::to_string(binaryType));
    out = NrbfType{};
    out.binaryType = static_cast<NrbfBinaryType>(binaryType);
    switch (out.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: {
        std::uint8_t code;
        if (!PrimitiveCode(code, "a member type")) return false;
        out.primitive = static_cast<NrbfPrimitive>(code);
        return true;
    }
    case NrbfBinaryType::SystemClass: return String(out.className, "a class name");
    case NrbfBinaryType::Class: {
        std::int32_t library;
        if (!String(out.className, "a class name")) return false;
        // Noted before the id is read, because Remember needs the place where the id begins.
        _libraryIdsAt.push_back(_pos);
        if (!Int32(library, "a library id")) return false;
        auto it = _libraries.find(library);
        if (it == _libraries.end()) return Fail("class " + out.className + " names unknown library " +
                                                std::to_string(library));
        out.library = it->second;
        return true;
    }
    // The remaining types are complete in their one byte and carry nothing further.
    default: return true;
    }
}

bool Parser::Define(std::int32_t id, NrbfObject*& out) {
    if (id == 0) return Fail("object id 0");
    Slot& slot = SlotOf(id);
    if (slot.defined) return Fail("object id " + std::to_string(id) + " defined twice");
    // An earlier reference may have made the object already. Filling that same one is what makes
    // pointers stored before the record was read come out right.
    if (!slot.object) slot.object = _graph.NewObject();
    slot.defined = true;
    out = slot.object;
    return true;
}

// Answers the object even when its record is still to come, so forward references and cycles need
// no second pass. Run reports those that never got a record.
bool Parser::Reference(std::int32_t id, NrbfObject*& out) {
    if (id == 0) return Fail("reference to object id 0");
    Slot& slot = SlotOf(id);
    if (!slot.object) slot.object = _graph.NewObject();
    out = slot.object;
    return true;
}

bool Parser::Library() {
    std::int32_t id;
    std::string name;
    if (!Int32(id, "a library record") || !String(name, "a library name")) return false;
    // A repeated id is refused even with the same name, so what an id means cannot change halfway
    // through the stream.
    if (!_libraries.emplace(id, std::move(name)).second)
        return Fail("library id " + std::to_string(id) + " defined twice");
    return true;
}

// Library records may stand in front of the value; they are taken in and the loop reads on. A null
// run is reported by length instead of being expanded, which leaves it to Elements to check that
// it fits.
bool Parser::Value(NrbfValue& out, std::int32_t& nulls, bool inArray) {
    nulls = 0;
    for (;;) {
        std::uint8_t code;
        if (!Byte(code, "a record")) return false;
        switch (static_cast<Record>(code)) {
        case Record::BinaryLibrary:
            if (!Library()) return false;
            continue;
        case Record::ObjectNull:
            out = std::monostate{};
            nulls = 1;
            return true;
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple: {
            // A member takes exactly one value, so a run has nowhere to go.
            if (!inArray) return Fail("run of nulls outside an array");
            if (code == static_cast<std::uint8_t>(Record::ObjectNullMultiple256)) {
                std::uint8_t count;
                if (!Byte(count, "a run of nulls")) return false;
                nulls = count;
            } else if (!Count(nulls, "run of nulls")) {
                return false;
            }
            // A run of 0 would look to the caller like an ordinary value, as `nulls` is 0 for
            // those.
            if (nulls == 0) return Fail("empty run of nulls");
            out = std::monostate{};
            return true;
        }
        case Record::MemberReference: {
            std::int32_t id;
            NrbfObject* target = nullptr;
            if (!Int32(id, "a reference") || !Reference(id, target)) return false;
            out = target;
            return true;
        }
        case Record::MemberPrimitiveTyped: {
            std::uint8_t type;
            return PrimitiveCode(type, "a typed primitive") && Primitive(type, out);
        }
        default: {
            // Nesting uses the C++ stack, and this limit keeps a deep stream from exhausting it.
            // With a limit of 2, a top-level object may hold an object that holds an object, and
            // one more level fails. Strings count as a level while they are read.
            if (_depth >= _maxDepth) return Fail("records nested deeper than " + std::to_string(_maxDepth));
            ++_depth;
            NrbfObject* object = nullptr;
            bool ok = Object(static_cast<Record>(code), object);
            --_depth;
            if (!ok) return false;
            out = object;
            return true;
        }
        }
    }
}

bool Parser::Object(Record code, NrbfObject*& out) {
    switch (code) {
    case Record::ClassWithId:
    case Record::SystemClassWithMembersAndTypes:
    case Record::ClassWithMembersAndTypes:
        return ClassRecord(code, out);
    case Record::BinaryObjectString: {
        std::int32_t id;
        if (!Int32(id, "a string record") || !Define(id, out)) return false;
        out->kind = NrbfObject::Kind::String;
        return String(out->text, "a string");
    }
    case Record::BinaryArray:
    case Record::ArraySinglePrimitive:
    case Record::ArraySingleObject:
    case Record::ArraySingleString:
        return ArrayRecord(code, out);
    case Record::SystemClassWithMembers:
    // Without member types there is no telling a bare primitive from a record, so the members
    // could not be read.
    case Record::ClassWithMembers:
        return Fail("class record without member types (record type " +
                    std::to_string(static_cast<int>(code)) + ") is not supported");
    default: return Fail("unexpected record type " + std::to_string(static_cast<int>(code)));
    }
}

bool Parser::ClassRecord(Record code, NrbfObject*& out) {
    std::int32_t id;
    if (!Int32(id, "a class record")) return false;
    const NrbfClassInfo* info = nullptr;
    if (code == Record::ClassWithId) {
        std::int32_t metadata;
        if (!Int32(metadata, "a class record")) return false;
        // The description must have come earlier in the stream; unlike objects, descriptions
        // cannot be referred to ahead.
        const NrbfClassInfo* const* known = _classes.Find(metadata);
        if (!known) return Fail("class record refers to unknown class metadata " + std::to_string(metadata));
        info = *known;
    } else if ((info = KnownDescription(code)) != nullptr) {
        // Registered before the members are read, because an object nested in them may already use
        // this id as its class.
        if (!_classes.Insert(id, info).second)
            return Fail("class metadata " + std::to_string(id) + " defined twice");
    } else {
        std::size_t start = _pos;
        // Array records add to this list too through TypeInfo, so leftovers must go before the
        // offsets of this description are gathered.
        _libraryIdsAt.clear();
        auto made = std::make_shared<NrbfClassInfo>();
        std::int32_t count;
        if (!String(made->name, "a class name") || !Count(count, "member count")) return false;
        // Each member takes at least a name length and a type byte.
        if (static_cast<std::size_t>(count) > Left() / 2)
            return Fail("member count " + std::to_string(count) + " of " + made->name +
                        " exceeds what the stream can hold");
        made->memberNames.resize(static_cast<std::size_t>(count));
        for (std::string& name : made->memberNames)
            if (!String(name, "a member name")) return false;
        // The stream groups the parts: names first, then one type byte per member, then the extra
        // data of those types that have any. Hence the type bytes are held back until the last
        // group is reached.
        std::vector<std::uint8_t> binaryTypes(static_cast<std::size_t>(count));
        for (std::uint8_t& t : binaryTypes)
            if (!Byte(t, "member types")) return false;
        made->memberTypes.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < binaryTypes.size(); ++i)
            if (!TypeInfo(binaryTypes[i], made->memberTypes[i])) return false;
        // A system class names no library, and its `library` stays empty.
        if (code == Record::ClassWithMembersAndTypes) {
            std::int32_t library;
            _libraryIdsAt.push_back(_pos);
            if (!Int32(library, "a library id")) return false;
            auto it = _libraries.find(library);
            if (it == _libraries.end()) return Fail("class " + made->name + " names unknown library " +
                                                    std::to_string(library));
            made->library = it->second;
        }
        std::shared_ptr<const NrbfClassInfo> kept = std::move(made);
        info = _graph.Keep(kept);
        if (!_classes.Insert(id, info).second)
            return Fail("class metadata " + std::to_string(id) + " defined twice");
        // Has to come before Members: the position is still the end of the description, and nested
        // descriptions have not yet replaced the noted library offsets.
        Remember(code, start, kept);
    }
    // Defined before its members are read, so that a member can refer back to the object that
    // holds it.
    if (!Define(id, out)) return false;
    out->kind = NrbfObject::Kind::Class;
    out->classInfo = info;
    return Members(*out);
}

// The first bytes of `p` (n available) as one number.
std::uint64_t Head(const unsigned char* p, std::size_t n) {
    // Starting from zero gives short input a definite value: the missing bytes count as 0.
    std::uint64_t head = 0;
    std::memcpy(&head, p, std::min<std::size_t>(n, sizeof head));
    return head;
}

// Answers a remembered description that stands at the read position and moves past it, or null
// with the position untouched so that ClassRecord can parse it afresh. A description contains its
// own lengths and counts, so equal bytes also mean an equal end.
const NrbfClassInfo* Parser::KnownDescription(Record code) {
    std::uint64_t head = Head(_p + _pos, Left());
    for (const KnownClass& k : Known().entries) {
        // The length test comes first because the comparison reads that many input bytes. For a
        // description under 8 bytes the heads are not compared: the input's head would then
        // include bytes of what follows it.
        if (k.code != code || k.raw.size() > Left() ||
            (k.raw.size() >= sizeof head && k.head != head) ||
            std::memcmp(_p + _pos, k.raw.data(), k.raw.size()) != 0)
            continue;
        bool same = true;
        for (const auto& [offset, name] : k.libraries) {
            std::int32_t library;
            std::memcpy(&library, k.raw.data() + offset, sizeof library);
            // Ids are given out per stream, so equal bytes can still mean another library. On a
            // mismatch the search goes on, as an entry with the same bytes and the right names may
            // follow.
            auto it = _libraries.find(library);
            if (it == _libraries.end() || it->second != name) {
                same = false;
                break;
            }
        }
        if (!same) continue;
        _pos += k.raw.size();
        return _graph.Keep(k.info);
    }
    return nullptr;
}

void Parser::Remember(Record code, std::size_t start, const std::shared_ptr<const NrbfClassInfo>& info) {
    KnownClasses& known = Known();
    if (_pos - start > KnownClasses::kLargest) return;
    KnownClass k;
    k.code = code;
    k.raw.assign(reinterpret_cast<const char*>(_p + start), _pos - start);
    k.head = Head(_p + start, _pos - start);
    for (std::size_t at : _libraryIdsAt) {
        std::int32_t library;
        std::memcpy(&library, _p + at, sizeof library);
        // Offsets are stored relative to the description, since it will stand elsewhere in the
        // next stream. The lookup cannot miss: the description was parsed with these ids already
        // resolved.
        k.libraries.emplace_back(at - start, _libraries.at(library));
    }
    k.info = info;
    if (known.entries.size() < KnownClasses::kCount) {
        known.entries.push_back(std::move(k));
    } else {
        known.entries[known.next] = std::move(k);
        // Replacement goes round in a circle: the 33rd description takes entry 0, the 34th entry
        // 1, whether or not the old ones are in use often.
        known.next = (known.next + 1) % KnownClasses::kCount;
    }
}

bool Parser::Members(NrbfObject& object) {
    const NrbfClassInfo& info = *object.classInfo;
    // Sized before reading, since values are written in place while nested records make further
    // objects in the same graph.
    object.values = _graph.NewValues(info.memberTypes.size());
    for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
        const NrbfType& type = info.memberTypes[i];
        // A member declared primitive stands bare in the stream. Other members are records with a
        // type byte, which is why Value reads them.
        if (type.binaryType == NrbfBinaryType::Primitive) {
            if (!Primitive(static_cast<std::uint8_t>(type.primitive), object.values[i])) return false;
        } else {
            std::int32_t nulls;
            if (!Value(object.values[i], nulls, false)) return false;
        }
    }
    return true;
}

bool Parser::ArrayRecord(Record code, NrbfObject*& out) {
    std::int32_t id;
    if (!Int32(id, "an array record")) return false;
    NrbfType elementType;
    NrbfArrayShape shape = NrbfArrayShape::Single;
    NrbfSpan<std::int32_t> lengths, lowerBounds;
    if (code == Record::BinaryArray) {
        std::uint8_t arrayType;
        std::int32_t rank;
        if (!Byte(arrayType, "an array record") || !Count(rank, "array rank")) return false;
        if (arrayType > static_cast<std::uint8_t>(ArrayType::RectangularOffset))
            return Fail("bad array type " + std::to_string(arrayType));
        auto kind = static_cast<ArrayType>(arrayType);
        bool offsets = kind == ArrayType::SingleOffset || kind == ArrayType::JaggedOffset ||
                       kind == ArrayType::RectangularOffset;
        shape = kind == ArrayType::Rectangular || kind == ArrayType::RectangularOffset ? NrbfArrayShape::Rectangular
                : kind == ArrayType::Jagged || kind == ArrayType::JaggedOffset ? NrbfArrayShape::Jagged
                                                                                 : NrbfArrayShape::Single;
        // Only rectangular arrays have more than one dimension; a jagged one is a single row whose
        // elements are arrays themselves.
        if (rank < 1 || rank > 32 || (shape != NrbfArrayShape::Rectangular && rank != 1))
            return Fail("bad array rank " + std::to_string(rank));
        lengths = _graph.NewCounts(static_cast<std::size_t>(rank));
        for (std::int32_t& l : lengths)
            if (!Count(l, "array length")) return false;
        if (offsets) {
            lowerBounds = _graph.NewCounts(static_cast<std::size_t>(rank));
            for (std::int32_t& b : lowerBounds)
                if (!Int32(b, "an array bound")) return false;
        }
        std::uint8_t binaryType;
        if (!Byte(binaryType, "an array element type") || !TypeInfo(binaryType, elementType)) return false;
    } else {
        std::int32_t length;
        if (!Count(length, "array length")) return false;
        lengths = _graph.NewCounts(1);
        lengths[0] = length;
        // Only the primitive form carries a type byte; for strings and objects the record type
        // itself says what the elements are.
        if (code == Record::ArraySinglePrimitive) {
            std::uint8_t p;
            if (!PrimitiveCode(p, "an array record")) return false;
            elementType = NrbfType::Of(static_cast<NrbfPrimitive>(p));
        } else {
            elementType = code == Record::ArraySingleString ? NrbfType::String() : NrbfType::Object();
        }
    }
    std::size_t total = 1;
    for (std::int32_t l : lengths) {
        // Dividing first finds the overflow before it happens: four lengths of 65536 would make
        // 2^64 and wrap to 0. A length of 0 skips the division and makes the total 0 for good, so
        // 3, 0, 5 is an empty array.
        if (l != 0 && total > std::numeric_limits<std::size_t>::max() / static_cast<std::size_t>(l))
            return Fail("array size overflows");
        total *= static_cast<std::size_t>(l);
    }
    // Defined once the shape is known but before the elements, which may refer back to the array.
    if (!Define(id, out)) return false;
    out->kind = NrbfObject::Kind::Array;
    out->elementType = std::move(elementType);
    out->shape = shape;
    out->lengths = lengths;
    out->lowerBounds = lowerBounds;
    return Elements(*out, total);
}

bool Parser::Elements(NrbfObject& array, std::size_t total) {
    if (array.elementType.binaryType == NrbfBinaryType::Primitive) {
        auto code = static_cast<std::uint8_t>(array.elementType.primitive);
        std::size_t least = static_cast<std::size_t>(nrbf::PrimitiveSize(code));
        // The smallest size of one element gives an upper bound before anything is allocated. With
        // 10 bytes left and a size of 4, 10 / 4 = 2, so 3 elements are refused. Dividing avoids
        // the overflow that total * least could have.
        if (total > Left() / least)
            return Fail("array of " + std::to_string(total) + " " + PrimitiveName(array.elementType.primitive) +
                        " exceeds the " + std::to_string(Left()) + " bytes left");
        // Taken as one block and not charged to the element budget, since the check above already
        // ties its length to the input.
        if (array.IsByteArray()) {
            array.bytes = _graph.CopyBytes(std::string_view(reinterpret_cast<const char*>(_p + _pos), total));
            _pos += total;
            return true;
        }
        if (!Charge(total)) return false;
        array.elements = _graph.NewValues(total);
        for (NrbfValue& v : array.elements)
            if (!Primitive(code, v)) return false;
        return true;
    }
    if (!Charge(total)) return false;
    // An index and not an iterator, because nested arrays push onto the same vector and may move
    // it. They remove their own elements when done, so those from `start` on belong to this array.
    std::size_t start = _pending.size();
    while (_pending.size() - start < total) {
        NrbfValue v;
        std::int32_t nulls;
        if (!Value(v, nulls, true)) return false;
        if (nulls > 1) {
            // With 5 elements and 2 read, a run of 4 exceeds the 3 still open. Let through, it
            // would leave more pending values than the graph's array has room for.
            if (static_cast<std::size_t>(nulls) > total - (_pending.size() - start))
                return Fail("run of " + std::to_string(nulls) + " nulls overruns an array of " +
                            std::to_string(total));
            // The added default values are nulls.
            _pending.resize(_pending.size() + static_cast<std::size_t>(nulls));
        } else {
            _pending.push_back(v);
        }
    }
    array.elements = _graph.NewValues(total);
    std::copy(_pending.begin() + static_cast<std::ptrdiff_t>(start), _pending.end(), array.elements.begin());
    // Gives the vector back to the enclosing array just as it was before this one.
    _pending.resize(start);
    return true;
}

bool Parser::Run() {
    std::uint8_t code;
    if (!Byte(code, "the stream header")) return false;
    if (code != static_cast<std::uint8_t>(Record::SerializedStreamHeader))
        return Fail("not a serialization stream (first record type " + std::to_string(code) + ")");
    std::int32_t rootId, headerId, major, minor;
    // With the type byte before them these four numbers make a header of 17 bytes.
    if (!Int32(rootId, "the stream header") || !Int32(headerId, "the stream header") ||
        !Int32(major, "the stream header") || !Int32(minor, "the stream header"))
        return false;
    if (major != 1 || minor != 0)
        return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
        // The end marker is required: input that merely stops fails here. Bytes after the marker
        // are not looked at.
        if (!Byte(code, "a record")) return false;
        auto record = static_cast<Record>(code);
        if (record == Record::MessageEnd) break;
        if (record == Record::BinaryLibrary) {
            if (!Library()) return false;
            continue;
        }
        switch (record) {
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
        case Record::BinaryObjectString:
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
        case Record::SystemClassWithMembers:
        case Record::ClassWithMembers: {
            // The pointer is not needed afterwards, since the object has entered the id table and
            // is found there by references and as the root.
            NrbfObject* object = nullptr;
            if (!Object(record, object)) return false;
            break;
        }
        default:
            return Fail("unexpected record type " + std::to_string(code) + " at the top level");
        }
    }
    // Waits for the end marker, as a reference may precede its object by any distance. The index
    // is the id itself.
    for (std::size_t id = 0; id < _dense.size(); ++id)
        if (_dense[id].object && !_dense[id].defined)
            return Fail("reference to object " + std::to_string(id) + ", which the stream lacks");
    for (const auto& [id, slot] : _sparse)
        if (slot.object && !slot.defined) return Fail("reference to object " + std::to_string(id) + ", which the stream lacks");
    // The root is looked up last because its record may stand anywhere. An id that never occurred
    // gets an empty slot here and is reported as missing.
    const Slot& root = SlotOf(rootId);
    if (!root.defined) return Fail("root object " + std::to_string(rootId) + " is missing");
    _graph.root = root.object;
    return true;
}

}  // namespace

// On success `error` is left as it was, so callers go by the answer. Whatever the graph held
// before is gone in both cases.
bool NrbfReader::Read(std::string_view bytes, NrbfGraph& graph, std::string& error, const NrbfLimits& limits) {
    graph.Clear();
    Parser parser(bytes, graph, limits);
    if (parser.Run()) return true;
    // Class, member and library names in the message come from the stream.
    error = Printable(parser.Error());
    // Drops the half-read objects, so a failed read leaves an empty graph rather than one with
    // undefined references.
    graph.Clear();
    return false;
}

}  // namespace eng
