/*
 * Turns an account into JSON text with a fixed layout and reads such text back. For writing,
 * Dumper walks the upgraded account into a tree of Nodes and Print lays that tree out. The same
 * walk counts the records and notes their paths, so the size check and the shared groups can be
 * taken only after it. For reading, the parsed document goes through Reader, whose steps are
 * chained with && so that the first fault ends the reading and leaves its path in the error. In
 * both directions a null record, list or string is kept apart from an empty one.
 */
#include "game/save/AccountJson.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <unordered_map>
#include <utility>

namespace cq {

namespace {

// The index is the class's version: Parse looks a name up here and passes its index to
// MakeBlankAccount. The order therefore matters, and a new name also needs the loop bound of 5 in
// Parse raised.
constexpr const char* kClassNames[] = {"Account", "Account1", "Account2", "Account3", "Account4"};

// ---- Writing ----

struct Node {
    // A scalar's text is finished JSON, with quotes and escapes already in place, and Print copies
    // it as it is. Only the vector that matches the kind is filled; Print looks through both for
    // nested containers and counts on the other one being empty.
    enum class Kind { Scalar, Object, Array } kind = Kind::Scalar;
    std::string scalar;
    std::vector<std::pair<std::string, Node>> members;
    std::vector<Node> items;

    static Node Text(std::string s) { return {Kind::Scalar, std::move(s), {}, {}}; }
    static Node Object() { return {Kind::Object, {}, {}, {}}; }
    static Node Array() { return {Kind::Array, {}, {}, {}}; }
    bool IsContainer() const { return kind != Kind::Scalar; }
    // The returned reference points into `members` and holds only until the next Add, which may
    // move the vector's storage. Members print in the order they were added, and a repeated key is
    // not noticed.
    Node& Add(std::string key, Node value) {
        members.emplace_back(std::move(key), std::move(value));
        return members.back().second;
    }
};

// The bytes are taken as unsigned so that those of 0x80 and above do not compare as less than
// 0x20. They pass through unchanged, which keeps UTF-8 text as it was.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A missing string prints as a bare null and an empty one as a pair of quotes, so that Reader can
// tell them apart.
std::string QuoteOrNull(const StoredString& s) { return s ? Quote(*s) : std::string("null"); }

// Appends the node to `out`. The caller has already placed the opening position, so a container
// writes its bracket where the text stands and uses `depth` only for the lines that follow. An
// empty container has nothing nested and comes out as {} or [].
void Print(const Node& n, int depth, std::string& out) {
    if (!n.IsContainer()) {
        out += n.scalar;
        return;
    }
    bool object = n.kind == Node::Kind::Object;
    std::size_t count = object ? n.members.size() : n.items.size();
    // One container among the direct children is enough to give each child its own line, scalars
    // included.
    bool nested = false;
    for (const auto& m : n.members) nested |= m.second.IsContainer();
    for (const auto& i : n.items) nested |= i.IsContainer();
    out += object ? '{' : '[';
    for (std::size_t i = 0; i < count; ++i) {
        // Children stand one level deeper than their parent: at depth 0 they get 2 spaces, at
        // depth 1 they get 4. The first child needs the line break too, but no comma before it.
        if (nested) out += (i ? ",\n" : "\n") + std::string(static_cast<std::size_t>(depth + 1) * 2, ' ');
        else if (i) out += ", ";
        if (object) out += Quote(n.members[i].first) + ": ";
        Print(object ? n.members[i].second : n.items[i], depth + 1, out);
    }
    if (nested) out += "\n" + std::string(static_cast<std::size_t>(depth) * 2, ' ');
    out += object ? '}' : ']';
}

// Builds the account's tree in print order, noting every path that reaches each record.
class Dumper {
public:
    // A hostile file can reach one record through very many paths, each printed in full; past the budget
    // the dump is refused instead of growing without bound.
    static constexpr long kMaxPrintedRecords = 1000000;
    // Exactly 1000000 records still pass; the next one makes this true. The tree then holds nulls
    // in place of the refused records, so it must not be printed as the account.
    bool TooLarge() const { return _printed > kMaxPrintedRecords; }

    // The order of the Add calls is the print order and also the order in which records are first
    // met, which Shared follows. Paths start at the member's name, without the "account." that
    // Reader puts in front of its own.
    Node AccountNode(const Account& a) {
        Node n = Node::Object();
        n.Add("createTime", Time(a.createTime, "createTime"));
        n.Add("updateTime", Time(a.updateTime, "updateTime"));
        n.Add("coin", Int(a.coin));
        n.Add("buildInfos", List(a.buildInfos, "buildInfos", [this](const Account::BuildInfo& b, const std::string& p) { return Build(b, p); }));
        n.Add("shards", List(a.shards, "shards", [](const StrIntPair& s, const std::string&) { return Pair(s); }));
        n.Add("artifacts", List(a.artifacts, "artifacts", [this](const Account::ArtifactRecord& r, const std::string& p) { return Artifact(r, p); }));
        n.Add("bestFloors", Int(a.bestFloors));
        n.Add("bestKills", Int(a.bestKills));
        n.Add("bestRooms", Int(a.bestRooms));
        n.Add("bestCoins", Int(a.bestCoins));
        n.Add("completedTutorial", Node::Text(QuoteOrNull(a.completedTutorial)));
        // The cast to a reference throws std::bad_cast for an account that is not an Account4, so
        // Dump passes in the upgraded one.
        const auto& a4 = dynamic_cast<const Account4&>(a);
        n.Add("_recipeLevel", List(a4.RecipeLevels(), "_recipeLevel", [](const StrIntPair& s, const std::string&) { return Pair(s); }));
        n.Add("_unlockedArtifactSet", Strings(a4.UnlockedArtifactSet(), "_unlockedArtifactSet"));
        n.Add("_currentHeroOfArtifactSet", Node::Text(QuoteOrNull(a4.CurrentHeroOfArtifactSet())));
        n.Add("_checkpoints", Strings(a4.Checkpoints(), "_checkpoints"));
        n.Add("_compToolLevel", Int(a4.CompToolLevel()));
        n.Add("_taskList", List(a4.TaskList(), "_taskList", [](const TaskStruct& t, const std::string&) { return Task(t); }));
        n.Add("_taskUpdateTime", Time(a4.TaskUpdateTime(), "_taskUpdateTime"));
        return n;
    }

    // Gives one list of paths for each record reached by two or more. It goes through _order
    // because the map's own order is unspecified and would make two dumps of one account differ.
    // If two builds hold the same time, a group reads ["buildInfos[0].timeToComplete",
    // "buildInfos[2].timeToComplete"].
    Node Shared() const {
        Node groups = Node::Array();
        for (const void* p : _order) {
            const auto& paths = _paths.at(p);
            if (paths.size() < 2) continue;
            Node g = Node::Array();
            for (const auto& path : paths) g.items.push_back(Node::Text(Quote(path)));
            groups.items.push_back(std::move(g));
        }
        return groups;
    }

private:
    // Records are told apart by address, so the account must stay alive and unchanged while the
    // Dumper is in use. Visit fills the map and _order together, which is why Shared can use at()
    // without a check.
    std::unordered_map<const void*, std::vector<std::string>> _paths;
    std::vector<const void*> _order;

    static Node Int(int v) { return Node::Text(std::to_string(v)); }
    static Node Bool(bool v) { return Node::Text(v ? "true" : "false"); }

    // Records the path; answers false when the object was met before (and is not described again).
    bool Visit(const void* p, const std::string& path) {
        // try_emplace leaves an existing entry alone, so `fresh` is true only for the first path.
        // The path is added either way, but the address enters _order once.
        auto [it, fresh] = _paths.try_emplace(p);
        it->second.push_back(path);
        if (fresh) _order.push_back(p);
        return fresh;
    }

    // A record: null, its tree, or (met before) its tree again without noting what lies below.
    bool Spend() { return ++_printed <= kMaxPrintedRecords; }
    // Counts printed records, repeats included; null ones cost nothing. Once the budget is gone
    // each further record becomes null without being entered, so the walk soon ends.
    long _printed = 0;

    // Notes the path and describes the record. Suppose artifacts[0] and artifacts[3] are one
    // record: both paths are noted, and artifacts[0].artifact as well, but not
    // artifacts[3].artifact. That path follows from the first group, and noting it would report
    // the inner pair as shared in its own right.
    template <typename T, typename F>
    Node Record(const std::shared_ptr<T>& p, const std::string& path, F&& make) {
        if (!p) return Node::Text("null");
        if (!Spend()) return Node::Text("null");
        bool fresh = Visit(p.get(), path);
        if (fresh) return make(*p, path);
        bool saved = _quiet;
        _quiet = true;
        Node n = make(*p, path);
        // Put back so that the records after this one have their paths noted again.
        _quiet = saved;
        return n;
    }
    // Set while describing a record met before: nothing below it is noted.
    bool _quiet = false;

    // For times held directly by the account. It notes the path without looking at _quiet, so a
    // time inside another record goes through Inner instead.
    Node Time(const TimePtr& t, const std::string& path) {
        return Record(t, path, [](const SerializableTime& time, const std::string&) {
            Node n = Node::Object();
            n.Add("year", Int(time.year));
            n.Add("day", Int(time.day));
            n.Add("milliseconds", Int(time.milliseconds));
            return n;
        });
    }
    // The key member is a plain string, so a separate flag says whether it was null. Reader::Pair
    // sets that flag again from the null written here.
    static Node Pair(const StrIntPair& p) {
        Node n = Node::Object();
        n.Add("key", Node::Text(p.keyAbsent ? std::string("null") : Quote(p.key)));
        n.Add("val", Int(p.val));
        return n;
    }
    static Node Task(const TaskStruct& t) {
        Node n = Node::Object();
        n.Add("taskKey", Node::Text(QuoteOrNull(t.taskKey)));
        n.Add("taskLevelKey", Node::Text(QuoteOrNull(t.taskLevelKey)));
        n.Add("diff", Int(t.diff));
        n.Add("isFinish", Bool(t.IsFinish()));
        return n;
    }
    Node Cell(const Account::CellInfo& c, const std::string& path) {
        Node n = Node::Object();
        n.Add("opened", Bool(c.opened));
        n.Add("timeToComplete", Inner(c.timeToComplete, path + ".timeToComplete"));
        return n;
    }
    // The list of cells is a record of its own, since two builds may hold the same list. Its path
    // is noted as buildInfos[0].cells and a cell's as buildInfos[0].cells[1].
    Node Build(const Account::BuildInfo& b, const std::string& path) {
        Node n = Node::Object();
        n.Add("timeToComplete", Inner(b.timeToComplete, path + ".timeToComplete"));
        std::string cellsPath = path + ".cells";
        n.Add("cells", InnerRecord(b.cells, cellsPath, [this](const std::vector<std::shared_ptr<Account::CellInfo>>& cells, const std::string& p) {
                  Node a = Node::Array();
                  for (std::size_t i = 0; i < cells.size(); ++i)
                      a.items.push_back(InnerRecord(cells[i], p + "[" + std::to_string(i) + "]",
                                                    [this](const Account::CellInfo& c, const std::string& cp) { return Cell(c, cp); }));
                  return a;
              }));
        return n;
    }
    Node Artifact(const Account::ArtifactRecord& r, const std::string& path) {
        Node n = Node::Object();
        n.Add("artifact", InnerRecord(r.artifact, path + ".artifact", [](const StrIntPair& p, const std::string&) { return Pair(p); }));
        n.Add("floor", Int(r.floor));
        n.Add("cell", Int(r.cell));
        return n;
    }

    // Records below another record: paths are noted only while the walk is not below a record met before.
    template <typename T, typename F>
    Node InnerRecord(const std::shared_ptr<T>& p, const std::string& path, F&& make) {
        if (!p) return Node::Text("null");
        // Below a repeated record the path is not noted, but the budget is still spent, because
        // the record is printed in full again.
        if (_quiet) return Spend() ? make(*p, path) : Node::Text("null");
        return Record(p, path, make);
    }
    Node Inner(const TimePtr& t, const std::string& path) {
        return InnerRecord(t, path, [](const SerializableTime& time, const std::string&) {
            Node n = Node::Object();
            n.Add("year", Int(time.year));
            n.Add("day", Int(time.day));
            n.Add("milliseconds", Int(time.milliseconds));
            return n;
        });
    }

    // The list counts as one record and each item that is not null as another. A null list prints
    // as null and an empty one as []. Null items keep their place, so the indexes in the paths
    // match the stored positions.
    template <typename T, typename F>
    Node List(const RecordList<T>& list, const std::string& path, F&& make) {
        return Record(list, path, [&](const std::vector<std::shared_ptr<T>>& items, const std::string& p) {
            Node a = Node::Array();
            for (std::size_t i = 0; i < items.size(); ++i)
                a.items.push_back(InnerRecord(items[i], p + "[" + std::to_string(i) + "]", make));
            return a;
        });
    }
    // Only the list can be shared and costs budget; its strings are plain values without a path.
    Node Strings(const StringList& list, const std::string& path) {
        return Record(list, path, [](const std::vector<StoredString>& items, const std::string&) {
            Node a = Node::Array();
            for (const auto& s : items) a.items.push_back(Node::Text(QuoteOrNull(s)));
            return a;
        });
    }
};

// ---- Reading ----

using nlohmann::json;

// Each method answers false at a fault, with the place and the reason in the caller's string,
// which must outlive the Reader. Output arguments may be partly filled by then, so a caller has to
// drop them on false.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}

    bool Fail(const std::string& path, const std::string& what) {
        // Only the first reason is kept, so the string must come in empty. A typical one is
        // "account.buildInfos[0].cells[2].opened: missing".
        if (_error.empty()) _error = path + ": " + what;
        return false;
    }

    // The pointer leads into the parsed document and is good only while that document lives
    // unchanged.
    const json* Member(const json& obj, const char* key, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            Fail(path + "." + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    // Refuses a value that is not an object and any name outside the list, so a misspelled member
    // is reported instead of ignored. It does not notice a missing one; Member does that when the
    // value is fetched.
    bool Keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!obj.is_object()) return Fail(path, "expected an object");
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known |= it.key() == k;
            if (!known) return Fail(path + "." + it.key(), "unknown member");
        }
        return true;
    }

    bool Int(const json& obj, const char* key, const std::string& path, int& out) {
        const json* v = Member(obj, key, path);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(path + "." + key, "expected an integer");
        // The parser stores numbers without a minus sign as unsigned, and these need their own
        // comparison: read as signed, 18446744073709551615 would turn into -1 and pass. So
        // 2147483647 is accepted and 2147483648 refused. A number written as 1.0 is a float and
        // has already been turned away.
        bool inRange = v->is_number_unsigned()
                           ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                           : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 v->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!inRange) return Fail(path + "." + key, "outside the 32-bit range");
        out = static_cast<int>(v->get<std::int64_t>());
        return true;
    }
    bool Bool(const json& obj, const char* key, const std::string& path, bool& out) {
        const json* v = Member(obj, key, path);
        if (!v) return false;
        if (!v->is_boolean()) return Fail(path + "." + key, "expected true or false");
        out = v->get<bool>();
        return true;
    }
    bool String(const json& v, const std::string& path, std::string& out) {
        if (!v.is_string()) return Fail(path, "expected a string");
        out = v.get<std::string>();
        return true;
    }
    bool String(const json& obj, const char* key, const std::string& path, std::string& out) {
        const json* v = Member(obj, key, path);
        return v && String(*v, path + "." + key, out);
    }
    // A string or null.
    bool String(const json& v, const std::string& path, StoredString& out) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        // The plain string type picks the overload that refuses anything but a string; `out`
        // itself would lead back to this one.
        std::string text;
        if (!String(v, path, text)) return false;
        out = std::move(text);
        return true;
    }
    bool String(const json& obj, const char* key, const std::string& path, StoredString& out) {
        const json* v = Member(obj, key, path);
        return v && String(*v, path + "." + key, out);
    }

    // Null is a valid value and leaves `out` empty. Otherwise a new record is made for every place
    // in the text, and `read` fills it in.
    template <typename T, typename F>
    bool Record(const json& v, const std::string& path, std::shared_ptr<T>& out, F&& read) {
        out.reset();
        if (v.is_null()) return true;
        out = std::make_shared<T>();
        return read(v, path, *out);
    }

    bool Time(const json& v, const std::string& path, TimePtr& out) {
        return Record(v, path, out, [this](const json& j, const std::string& p, SerializableTime& t) {
            return Keys(j, p, {"year", "day", "milliseconds"}) && Int(j, "year", p, t.year) && Int(j, "day", p, t.day) &&
                   Int(j, "milliseconds", p, t.milliseconds);
        });
    }
    bool Pair(const json& j, const std::string& p, StrIntPair& out) {
        StoredString key;
        bool ok = Keys(j, p, {"key", "val"}) && String(j, "key", p, key) && Int(j, "val", p, out.val);
        // A null key becomes an empty string with keyAbsent set, while "" gives the same string
        // with the flag clear.
        out.key = key.value_or("");
        out.keyAbsent = !key;
        return ok;
    }
    bool Task(const json& j, const std::string& p, TaskStruct& out) {
        // The flag is reached through a setter and not as a member, so it is read into a local
        // first.
        bool finish = false;
        bool ok = Keys(j, p, {"taskKey", "taskLevelKey", "diff", "isFinish"}) && String(j, "taskKey", p, out.taskKey) &&
                  String(j, "taskLevelKey", p, out.taskLevelKey) && Int(j, "diff", p, out.diff) &&
                  Bool(j, "isFinish", p, finish);
        out.SetIsFinish(finish);
        return ok;
    }
    bool Cell(const json& j, const std::string& p, Account::CellInfo& out) {
        // Set inside the chain below, where && makes sure that Member has succeeded before the
        // pointer is followed.
        const json* t;
        return Keys(j, p, {"opened", "timeToComplete"}) && Bool(j, "opened", p, out.opened) &&
               (t = Member(j, "timeToComplete", p)) && Time(*t, p + ".timeToComplete", out.timeToComplete);
    }
    bool Build(const json& j, const std::string& p, Account::BuildInfo& out) {
        const json *t, *cells;
        if (!Keys(j, p, {"timeToComplete", "cells"}) || !(t = Member(j, "timeToComplete", p)) ||
            !Time(*t, p + ".timeToComplete", out.timeToComplete) || !(cells = Member(j, "cells", p)))
            return false;
        return Array(*cells, p + ".cells", out.cells, [this](const json& c, const std::string& cp, Account::CellInfo& cell) { return Cell(c, cp, cell); });
    }
    bool Artifact(const json& j, const std::string& p, Account::ArtifactRecord& out) {
        const json* a;
        return Keys(j, p, {"artifact", "floor", "cell"}) && (a = Member(j, "artifact", p)) &&
               Record(*a, p + ".artifact", out.artifact, [this](const json& x, const std::string& xp, StrIntPair& pair) { return Pair(x, xp, pair); }) &&
               Int(j, "floor", p, out.floor) && Int(j, "cell", p, out.cell);
    }

    // Null gives no list and [] gives an empty one. A null item stays in the list as an empty
    // pointer, so later items keep their positions.
    template <typename T, typename F>
    bool Array(const json& v, const std::string& path, std::shared_ptr<std::vector<std::shared_ptr<T>>>& out, F&& read) {
        out.reset();
        if (v.is_null()) return true;
        if (!v.is_array()) return Fail(path, "expected a list");
        out = std::make_shared<std::vector<std::shared_ptr<T>>>();
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The slot is added before it is filled. The reference from back() is used only within
            // this pass, as the next emplace_back may move the storage.
            out->emplace_back();
            if (!Record(v[i], path + "[" + std::to_string(i) + "]", out->back(), read)) return false;
        }
        return true;
    }
    bool Strings(const json& v, const std::string& path, StringList& out) {
        out.reset();
        if (v.is_null()) return true;
        if (!v.is_array()) return Fail(path, "expected a list");
        out = NewStringList();
        for (std::size_t i = 0; i < v.size(); ++i) {
            out->emplace_back();
            if (!String(v[i], path + "[" + std::to_string(i) + "]", out->back())) return false;
        }
        return true;
    }

private:
    std::string& _error;
};

}  // namespace

// `stored.account` must not be null. On refusal `out` is left as it was.
bool AccountJson::Dump(const StoredAccount& stored, std::string& out, std::string& error) {
    Node root = Node::Object();
    root.Add("outerVersion", Node::Text(std::to_string(stored.outerVersion)));
    // Taken from the account as stored, since the upgraded one below would give the newest class
    // name and Parse could no longer rebuild the stored class.
    root.Add("storedClass", Node::Text(Quote(stored.account->ClassName())));
    std::shared_ptr<Account> upgraded = stored.account->Upgrade();
    Dumper dumper;
    root.Add("account", dumper.AccountNode(*upgraded));
    // Has to come after AccountNode, which does the counting, and before anything is written to
    // `out`.
    if (dumper.TooLarge()) {
        error = "the account reaches its records through more than " + std::to_string(Dumper::kMaxPrintedRecords) +
                " paths; it is too large to print";
        return false;
    }
    root.Add("shared", dumper.Shared());
    out.clear();
    Print(root, 0, out);
    out += "\n";
    return true;
}

std::string AccountJson::Dump(const StoredAccount& stored) {
    std::string out, error;
    // The reason for a refusal is dropped here; an empty result is the only sign of it, as a
    // finished dump always holds text.
    return Dump(stored, out, error) ? out : std::string();
}

bool AccountJson::Parse(std::string_view text, int& outerVersion, std::shared_ptr<Account>& account, std::string& error) {
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    Reader r(error);
    if (!r.Keys(doc, "(top)", {"outerVersion", "storedClass", "account", "shared"}) ||
        !r.Int(doc, "outerVersion", "(top)", outerVersion))
        return false;
    std::string storedClass;
    if (!r.String(doc, "storedClass", "(top)", storedClass)) return false;
    int version = -1;
    for (int v = 0; v < 5; ++v)
        if (storedClass == kClassNames[v]) version = v;
    if (version < 0) return r.Fail("storedClass", "\"" + storedClass + "\" is not an account class");
    const json* a = r.Member(doc, "account", "(top)");
    const std::string p = "account";
    // The names of the newest class are allowed whatever the stored class is, because Dump prints
    // the upgraded account. Members above the stored class are then skipped without a look at
    // their values: for "Account2", _compToolLevel, _taskList and _taskUpdateTime are not read.
    if (!a || !r.Keys(*a, p, {"createTime", "updateTime", "coin", "buildInfos", "shards", "artifacts", "bestFloors",
                              "bestKills", "bestRooms", "bestCoins", "completedTutorial", "_recipeLevel",
                              "_unlockedArtifactSet", "_currentHeroOfArtifactSet", "_checkpoints", "_compToolLevel",
                              "_taskList", "_taskUpdateTime"}))
        return false;
    account = MakeBlankAccount(version);
    Account& acc = *account;
    const json* m;
    // Leaves the value found in `m` for the reader call that follows it in the chain. The two must
    // stay next to each other, or the reader would get the value of another member.
    auto member = [&](const char* key) { return (m = r.Member(*a, key, p)) != nullptr; };
    auto pair = [&r](const json& j, const std::string& jp, StrIntPair& out) { return r.Pair(j, jp, out); };
    bool ok = member("createTime") && r.Time(*m, p + ".createTime", acc.createTime) && member("updateTime") &&
              r.Time(*m, p + ".updateTime", acc.updateTime) && r.Int(*a, "coin", p, acc.coin) && member("buildInfos") &&
              r.Array(*m, p + ".buildInfos", acc.buildInfos,
                      [&r](const json& j, const std::string& jp, Account::BuildInfo& b) { return r.Build(j, jp, b); }) &&
              member("shards") && r.Array(*m, p + ".shards", acc.shards, pair) && member("artifacts") &&
              r.Array(*m, p + ".artifacts", acc.artifacts,
                      [&r](const json& j, const std::string& jp, Account::ArtifactRecord& x) { return r.Artifact(j, jp, x); }) &&
              r.Int(*a, "bestFloors", p, acc.bestFloors) && r.Int(*a, "bestKills", p, acc.bestKills) &&
              r.Int(*a, "bestRooms", p, acc.bestRooms) && r.Int(*a, "bestCoins", p, acc.bestCoins) &&
              r.String(*a, "completedTutorial", p, acc.completedTutorial);
    // From here each step adds what its version brought in, on top of the steps before. The casts
    // are unchecked and rely on MakeBlankAccount giving the class of that version, with every
    // later class derived from the earlier ones.
    if (ok && version >= 1) {
        RecordList<StrIntPair> recipes;
        ok = member("_recipeLevel") && r.Array(*m, p + "._recipeLevel", recipes, pair);
        static_cast<Account1&>(acc).SetRecipeLevels(recipes);
    }
    if (ok && version >= 2) {
        StringList sets, checkpoints;
        StoredString hero;
        ok = member("_unlockedArtifactSet") && r.Strings(*m, p + "._unlockedArtifactSet", sets) &&
             member("_currentHeroOfArtifactSet") && r.String(*m, p + "._currentHeroOfArtifactSet", hero) &&
             member("_checkpoints") && r.Strings(*m, p + "._checkpoints", checkpoints);
        auto& a2 = static_cast<Account2&>(acc);
        // The setters run even after a fault, with whatever was read so far; that does no harm
        // because the account is dropped at the end.
        a2.SetUnlockedArtifactSet(sets);
        a2.SetCurrentHeroOfArtifactSet(hero);
        a2.SetCheckpoints(checkpoints);
    }
    if (ok && version >= 3) {
        int level = 0;
        ok = r.Int(*a, "_compToolLevel", p, level);
        static_cast<Account3&>(acc).SetCompToolLevel(level);
    }
    if (ok && version >= 4) {
        RecordList<TaskStruct> tasks;
        TimePtr due;
        ok = member("_taskList") &&
             r.Array(*m, p + "._taskList", tasks, [&r](const json& j, const std::string& jp, TaskStruct& t) { return r.Task(j, jp, t); }) &&
             member("_taskUpdateTime") && r.Time(*m, p + "._taskUpdateTime", due);
        auto& a4 = static_cast<Account4&>(acc);
        a4.SetTaskList(tasks);
        a4.SetTaskUpdateTime(due);
    }
    // The caller gets no half-filled account when a member turns out to be at fault.
    if (!ok) account.reset();
    return ok;
}

}  // namespace cq
