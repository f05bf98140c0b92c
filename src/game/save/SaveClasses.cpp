/*
 * Translates accounts and the account I/O handler between C++ objects and the object records of a
 * save stream. GraphMaker builds an object graph, StreamMaker writes the same records straight to
 * bytes, and GraphReader turns a parsed graph back into C++ objects. The two writers share the
 * class descriptions in Classes, cached for one library name, which fix the order of the members.
 * Each of the three remembers the objects it has met, so a pointer held in two places is still one
 * object after a round trip. SaveClasses picks the path from the object's type or the root's class
 * name.
 */
#include "game/save/SaveClasses.h"

#include <unordered_map>

#include "engine/nrbf/NrbfFlatMap.h"
#include "engine/nrbf/NrbfRecordWriter.h"
#include "game/save/Account.h"
#include "game/save/AccountIOHandler.h"

namespace cq {

namespace {

using eng::NrbfBinaryType;
using eng::NrbfField;
using eng::NrbfListType;
using eng::NrbfObject;
using eng::NrbfPrimitive;
using eng::NrbfType;
using eng::NrbfValue;

// Names as the stream holds them; the plus sign joins an outer class to a class nested in it.
// IsClass compares these pointers by address before it compares text, so its shortcut works only
// when callers pass these constants.
constexpr const char* kTime = "SerializableTime";
constexpr const char* kPair = "StrIntPair";
constexpr const char* kTask = "TaskStruct";
constexpr const char* kCell = "Account+CellInfo";
constexpr const char* kBuild = "Account+BuildInfo";
constexpr const char* kArtifact = "Account+ArtifactRecord";
constexpr const char* kHandler = "AccountIOHandler";
// The index is the account version: FromGraph turns a match at position 3 into version 3.
constexpr const char* kAccountNames[] = {"Account", "Account1", "Account2", "Account3", "Account4"};

NrbfType Int() { return NrbfType::Of(NrbfPrimitive::Int32); }
NrbfType Bool() { return NrbfType::Of(NrbfPrimitive::Boolean); }

// The account members a stored class can have, in the order of nothing in particular: each class version's
// table says which stands at each of its members.
enum class Field : std::uint8_t {
    CreateTime, UpdateTime, Coin, BuildInfos, Shards, Artifacts, BestFloors, BestKills, BestRooms, BestCoins,
    CompletedTutorial, RecipeLevel, UnlockedArtifactSet, CurrentHeroOfArtifactSet, Checkpoints, CompToolLevel,
    TaskList, TaskUpdateTime,
};
// Ties each stored member name to its enumerator. A member added to the account levels below needs
// a line here too: the tables in Classes start filled with zero, which is CreateTime, so a
// forgotten name would have StreamMaker write the creation time in its place.
constexpr std::pair<const char*, Field> kFields[] = {
    {"createTime", Field::CreateTime},
    {"updateTime", Field::UpdateTime},
    {"coin", Field::Coin},
    {"buildInfos", Field::BuildInfos},
    {"shards", Field::Shards},
    {"artifacts", Field::Artifacts},
    {"bestFloors", Field::BestFloors},
    {"bestKills", Field::BestKills},
    {"bestRooms", Field::BestRooms},
    {"bestCoins", Field::BestCoins},
    {"completedTutorial", Field::CompletedTutorial},
    {"_recipeLevel", Field::RecipeLevel},
    {"_unlockedArtifactSet", Field::UnlockedArtifactSet},
    {"_currentHeroOfArtifactSet", Field::CurrentHeroOfArtifactSet},
    {"_checkpoints", Field::Checkpoints},
    {"_compToolLevel", Field::CompToolLevel},
    {"_taskList", Field::TaskList},
    {"_taskUpdateTime", Field::TaskUpdateTime},
};

// The class descriptions for one library name.
struct Classes {
    // ClassesFor compares this with the library asked for to decide whether the cached
    // descriptions still fit.
    std::string library;
    std::shared_ptr<const eng::NrbfClassInfo> time, pair, task, cell, build, artifact, handler;
    // Indexed by the number that Version() returns, 0 for Account up to 4 for Account4, as is
    // `fields`.
    std::shared_ptr<const eng::NrbfClassInfo> account[5];
    NrbfListType buildList, pairList, artifactList, stringList, taskList;
    // The first is the type of the member that holds the cells, the second the type of one element
    // in that array.
    NrbfType cellArray, cellType;
    // Which account member stands at each member of each version's class.
    std::vector<Field> fields[5];

    // The member order given here is a contract. GraphMaker fills most records by position, as in
    // values[0], and StreamMaker writes the members one after another without names. Moving a
    // member here means moving it in both writers, or values end up under the wrong names.
    // GraphReader looks members up by name and does not depend on the order.
    explicit Classes(const std::string& lib) : library(lib) {
        auto cls = [&](const char* name) { return NrbfType::Class(name, lib); };
        time = eng::MakeNrbfClass({{kTime, {{"year", Int()}, {"day", Int()}, {"milliseconds", Int()}}}}, lib);
        pair = eng::MakeNrbfClass({{kPair, {{"key", NrbfType::String()}, {"val", Int()}}}}, lib);
        task = eng::MakeNrbfClass({{kTask,
                                    {{"taskKey", NrbfType::String()},
                                     {"taskLevelKey", NrbfType::String()},
                                     {"diff", Int()},
                                     {"isFinish", Bool(), true}}}},
                                  lib);
        cell = eng::MakeNrbfClass({{kCell, {{"opened", Bool()}, {"timeToComplete", cls(kTime)}}}}, lib);
        cellArray = NrbfType::Class(std::string(kCell) + "[]", lib);
        cellType = NrbfType::Class(kCell, lib);
        build = eng::MakeNrbfClass({{kBuild, {{"timeToComplete", cls(kTime)}, {"cells", cellArray}}}}, lib);
        artifact = eng::MakeNrbfClass(
            {{kArtifact, {{"artifact", cls(kPair)}, {"floor", Int()}, {"cell", Int()}}}}, lib);
        handler = eng::MakeNrbfClass(
            {{kHandler, {{"version", Int()}, {"data", NrbfType::ArrayOf(NrbfPrimitive::Byte)}}}}, lib);
        buildList = NrbfListType::OfClass(kBuild, lib);
        pairList = NrbfListType::OfClass(kPair, lib);
        artifactList = NrbfListType::OfClass(kArtifact, lib);
        stringList = NrbfListType::OfStrings();
        taskList = NrbfListType::OfClass(kTask, lib);
        // The list's full class name, which already contains its element type and library, is all
        // that such a member's type needs.
        auto list = [](const NrbfListType& l) { return NrbfType::SystemClass(l.info->name); };

        // Starts with the base class; each newer version is then inserted at the front. The most
        // derived class therefore always comes first, which is what lets the loop below cut out
        // one version as a tail.
        std::vector<eng::NrbfClassLevel> levels;
        levels.push_back({kAccountNames[0],
                          {{"createTime", cls(kTime)},
                           {"updateTime", cls(kTime)},
                           {"coin", Int()},
                           {"buildInfos", list(buildList)},
                           {"shards", list(pairList)},
                           {"artifacts", list(artifactList)},
                           {"bestFloors", Int()},
                           {"bestKills", Int()},
                           {"bestRooms", Int()},
                           {"bestCoins", Int()},
                           {"completedTutorial", NrbfType::String()}}});
        levels.insert(levels.begin(), {kAccountNames[1], {{"_recipeLevel", list(pairList), true}}});
        levels.insert(levels.begin(), {kAccountNames[2],
                                       {{"_unlockedArtifactSet", list(stringList), true},
                                        {"_currentHeroOfArtifactSet", NrbfType::String(), true},
                                        {"_checkpoints", list(stringList), true}}});
        levels.insert(levels.begin(), {kAccountNames[3], {{"_compToolLevel", Int(), true}}});
        levels.insert(levels.begin(), {kAccountNames[4],
                                       {{"_taskList", list(taskList), true}, {"_taskUpdateTime", cls(kTime), true}}});
        // levels now runs Account4 .. Account; each version's class is the tail from its own level.
        for (int v = 0; v < 5; ++v) {
            // With v = 2 the tail starts at index 4 - 2 = 2 and holds Account2, Account1 and
            // Account. With v = 0 it starts at index 4 and holds Account alone, and with v = 4 it
            // is the whole list.
            account[v] = eng::MakeNrbfClass(std::vector<eng::NrbfClassLevel>(levels.begin() + (4 - v), levels.end()), lib);
            fields[v].resize(account[v]->memberNames.size());
            // MemberIndex gives a negative number for a member this version lacks, as "_taskList"
            // in version 0, and such a name is passed over.
            for (const auto& [name, field] : kFields)
                if (int i = account[v]->MemberIndex(name); i >= 0) fields[v][static_cast<std::size_t>(i)] = field;
        }
    }
};

// Keeps the descriptions of one library per thread, so repeated saves don't build them again and
// no lock is needed. Asking for another library on the same thread destroys the former set. The
// makers hold the result by reference, so don't call this with a different name while one of them
// is at work.
const Classes& ClassesFor(const std::string& library) {
    static thread_local std::unique_ptr<Classes> cached;
    if (!cached || cached->library != library) cached = std::make_unique<Classes>(library);
    return *cached;
}

// ---- C++ to graph ----

class GraphMaker {
public:
    // Works depth first: an object's members are made while the object itself is being filled. The
    // builder and the descriptions are borrowed and must outlive the maker.
    GraphMaker(eng::NrbfBuilder& b, const Classes& c) : _b(b), _c(c) {}

    NrbfObject* AccountObject(const Account& a) {
        // Version() must lie between 0 and 4 and agree with the object's C++ class, because it
        // selects the description while the casts below decide which members are set.
        NrbfObject* o = _b.Class(_c.account[a.Version()]);
        Set(*o, "createTime", Time(a.createTime));
        Set(*o, "updateTime", Time(a.updateTime));
        Set(*o, "coin", a.coin);
        Set(*o, "buildInfos", List(a.buildInfos, _c.buildList, [this](const Account::BuildInfo& b) { return Build(b); }));
        Set(*o, "shards", List(a.shards, _c.pairList, [this](const StrIntPair& p) { return Pair(p); }));
        Set(*o, "artifacts",
            List(a.artifacts, _c.artifactList, [this](const Account::ArtifactRecord& r) { return Artifact(r); }));
        Set(*o, "bestFloors", a.bestFloors);
        Set(*o, "bestKills", a.bestKills);
        Set(*o, "bestRooms", a.bestRooms);
        Set(*o, "bestCoins", a.bestCoins);
        Set(*o, "completedTutorial", OptionalString(a.completedTutorial));
        // The casts are separate ifs and not an else chain, because the description of a newer
        // version also contains the members of the versions before it. An Account4 has to fill
        // those of every level.
        if (const auto* a1 = dynamic_cast<const Account1*>(&a))
            Set(*o, "_recipeLevel", List(a1->RecipeLevels(), _c.pairList, [this](const StrIntPair& p) { return Pair(p); }));
        if (const auto* a2 = dynamic_cast<const Account2*>(&a)) {
            Set(*o, "_unlockedArtifactSet", Strings(a2->UnlockedArtifactSet()));
            Set(*o, "_currentHeroOfArtifactSet", OptionalString(a2->CurrentHeroOfArtifactSet()));
            Set(*o, "_checkpoints", Strings(a2->Checkpoints()));
        }
        if (const auto* a3 = dynamic_cast<const Account3*>(&a)) Set(*o, "_compToolLevel", a3->CompToolLevel());
        if (const auto* a4 = dynamic_cast<const Account4*>(&a)) {
            Set(*o, "_taskList", List(a4->TaskList(), _c.taskList, [this](const TaskStruct& t) { return Task(t); }));
            Set(*o, "_taskUpdateTime", Time(a4->TaskUpdateTime()));
        }
        return o;
    }

    NrbfObject* Handler(const AccountIOHandler& h) {
        NrbfObject* o = _b.Class(_c.handler);
        o->values[0] = static_cast<std::int32_t>(h.version);
        // Made with no element values, since the content goes into `bytes` as one block. The
        // length is therefore 0 at first and has to be set by hand to the number of bytes.
        NrbfObject* data = _b.Graph().NewArray(NrbfType::Of(NrbfPrimitive::Byte), 0);
        data->lengths[0] = static_cast<std::int32_t>(h.data.size());
        data->bytes = _b.Graph().CopyBytes(h.data);
        o->values[1] = data;
        return o;
    }

private:
    eng::NrbfBuilder& _b;
    const Classes& _c;
    // Keyed by the address of the C++ object. An address can be used again once its object is
    // gone, so the account has to stay alive and unchanged while the maker runs.
    eng::NrbfFlatMap<const void*, NrbfObject*> _made;
    // Keys are the texts of the graph's string objects.
    eng::NrbfFlatMap<std::string_view, NrbfObject*> _strings;

    // Equal strings are written once and referenced afterwards, as the runtime does with the interned
    // literals that the game's keys are.
    NrbfObject* String(const std::string& text) {
        if (NrbfObject** seen = _strings.Find(text)) return *seen;
        NrbfObject* o = _b.String(text);
        // The key is a view, so it has to look at the text inside the new graph object and not at
        // the caller's string, which may be gone before the next lookup.
        _strings.Insert(o->text, o);
        return o;
    }
    NrbfValue OptionalString(const StoredString& text) {
        // An absent string becomes a null value while an empty one becomes a string object, so the
        // two stay apart in the stream.
        return text ? NrbfValue{String(*text)} : NrbfValue{};
    }

    static void Set(NrbfObject& o, std::string_view member, NrbfValue v) { eng::NrbfBuilder::Set(o, member, std::move(v)); }

    // The object already made for `p`, or one made by `make` and remembered.
    template <typename T, typename F>
    NrbfValue Shared(const std::shared_ptr<T>& p, F&& make) {
        if (!p) return std::monostate{};
        // The pointer that Find returns is used at once and not kept across `make`, which may
        // insert into the same map through nested objects. The new object is remembered only after
        // `make` returns, so this relies on records that never lead back to themselves.
        if (NrbfObject** seen = _made.Find(p.get())) return *seen;
        NrbfObject* o = make(*p);
        _made.Insert(p.get(), o);
        return o;
    }

    NrbfValue Time(const TimePtr& t) {
        return Shared(t, [this](const SerializableTime& time) {
            NrbfObject* o = _b.Class(_c.time);
            o->values[0] = static_cast<std::int32_t>(time.year);
            o->values[1] = static_cast<std::int32_t>(time.day);
            o->values[2] = static_cast<std::int32_t>(time.milliseconds);
            return o;
        });
    }
    NrbfObject* Pair(const StrIntPair& p) {
        NrbfObject* o = _b.Class(_c.pair);
        // A null key and an empty key are different things in the stream. The C++ pair holds ""
        // for both, and `keyAbsent` tells which was meant.
        o->values[0] = p.keyAbsent ? NrbfValue{} : NrbfValue{String(p.key)};
        o->values[1] = static_cast<std::int32_t>(p.val);
        return o;
    }
    NrbfObject* Task(const TaskStruct& t) {
        NrbfObject* o = _b.Class(_c.task);
        o->values[0] = OptionalString(t.taskKey);
        o->values[1] = OptionalString(t.taskLevelKey);
        o->values[2] = static_cast<std::int32_t>(t.diff);
        o->values[3] = t.IsFinish();
        return o;
    }
    NrbfObject* Cell(const Account::CellInfo& c) {
        NrbfObject* o = _b.Class(_c.cell);
        o->values[0] = c.opened;
        o->values[1] = Time(c.timeToComplete);
        return o;
    }
    NrbfObject* Build(const Account::BuildInfo& b) {
        NrbfObject* o = _b.Class(_c.build);
        o->values[0] = Time(b.timeToComplete);
        // Sharing works on two levels here: two builds with the same cells vector refer to one
        // array, and a cell that stands in several places is one object. Null cells keep their
        // place as null elements.
        o->values[1] = Shared(b.cells, [this](const std::vector<std::shared_ptr<Account::CellInfo>>& cells) {
            NrbfObject* array = _b.Graph().NewArray(NrbfType::Class(kCell, _c.library), cells.size());
            for (std::size_t i = 0; i < cells.size(); ++i)
                array->elements[i] = Shared(cells[i], [this](const Account::CellInfo& c) { return Cell(c); });
            return array;
        });
        return o;
    }
    NrbfObject* Artifact(const Account::ArtifactRecord& r) {
        NrbfObject* o = _b.Class(_c.artifact);
        o->values[0] = Shared(r.artifact, [this](const StrIntPair& p) { return Pair(p); });
        o->values[1] = static_cast<std::int32_t>(r.floor);
        o->values[2] = static_cast<std::int32_t>(r.cell);
        return o;
    }
    template <typename T, typename F>
    NrbfValue List(const RecordList<T>& list, const NrbfListType& type, F&& make) {
        // The list is shared as a whole and so is each item in it. The item values are gathered
        // first, because the builder takes them all at once.
        return Shared(list, [&](const std::vector<std::shared_ptr<T>>& items) {
            std::vector<NrbfValue> values;
            values.reserve(items.size());
            for (const auto& item : items) values.push_back(Shared(item, make));
            return _b.List(type, std::move(values));
        });
    }
    NrbfValue Strings(const StringList& list) {
        return Shared(list, [&](const std::vector<StoredString>& items) {
            std::vector<NrbfValue> values;
            values.reserve(items.size());
            for (const auto& s : items) values.push_back(OptionalString(s));
            return _b.List(_c.stringList, std::move(values));
        });
    }
};

// ---- C++ straight to bytes ----

// Writes what GraphMaker would build and the graph writer would then write, without building it: the same
// objects in the same order with the same ids, over the same record writer. Tests hold the two to the
// same bytes.
class StreamMaker {
public:
    StreamMaker(const Classes& c, std::string& out) : _c(c), _w(out) {}

    // One StreamMaker serves one Write. The queue and the ids are not cleared afterwards, and Run
    // starts from the front of the queue, so a second call would write the first object's records
    // again.
    void Write(const Account& a) {
        // Room for a well-advanced account at once, rather than growing to it.
        _ids.Reserve(300);
        _strings.Reserve(100);
        _queue.reserve(300);
        _w.Out().reserve(_w.Out().size() + 8192);
        Run(Kind::Account, &a);
    }
    void Write(const AccountIOHandler& h) {
        _w.Out().reserve(_w.Out().size() + h.data.size() + 1024);
        Run(Kind::Handler, &h);
    }

private:
    // Tells Object what type the untyped pointer has and how to write it. The kinds that end in
    // List, and Cells, point to a vector. Those that end in Items point to a vector's first
    // element, except EmptyItems, which points to a list type. Schedule has to be given the
    // matching pair, as Object casts without a check.
    enum class Kind : std::uint8_t {
        Account, Handler, Data, Time, Build, Pair, Artifact, Task, Cell, Cells,
        BuildList, PairList, ArtifactList, TaskList, StringList,
        BuildItems, PairItems, ArtifactItems, TaskItems, StringItems, EmptyItems,
    };
    struct Pending {
        Kind kind;
        const void* object;
        // Fixed when the object is scheduled, so a reference to it can be written before its own
        // record is.
        std::int32_t id;
        const NrbfListType* list;  // EmptyItems: whose empty backing array
    };

    const Classes& _c;
    eng::NrbfRecordWriter _w;
    std::vector<Pending> _queue;
    // Holds the id by object address; a new entry starts at 0 and goes to the record writer's
    // Lookup, which supplies the id.
    eng::NrbfFlatMap<const void*, std::int32_t> _ids;
    // By content; the value keeps the first string's address, which stands for all equal ones.
    eng::NrbfFlatMap<std::string_view, std::pair<std::int32_t, const void*>> _strings;

    void Run(Kind kind, const void* root) {
        _w.Header();
        Schedule(kind, root);
        // Goes breadth first: writing one record adds the objects it refers to at the back of the
        // queue, and the loop ends when no record adds more. An account's own record comes first,
        // then its times and lists, then the backing arrays of the lists, then their items.
        for (std::size_t next = 0; next < _queue.size(); ++next) {
            // Copied out of the queue, because Object may schedule more entries and the vector may
            // then move its storage, which would leave a reference dangling.
            Pending p = _queue[next];
            Object(p);
        }
        _w.End();
    }

    std::int32_t Schedule(Kind kind, const void* object, const NrbfListType* list = nullptr) {
        std::int32_t* slot = _ids.Insert(object, 0).first;
        bool fresh;
        std::int32_t id = _w.Lookup(object, *slot, fresh);
        // Only the first sight of an object queues it; later calls just return its id. If
        // createTime and updateTime are the same pointer, the account refers twice to one id and
        // the time is written once.
        if (fresh) _queue.push_back({kind, object, id, list});
        return id;
    }
    // A member or element that refers to an object.
    template <typename P>
    void Ref(Kind kind, const P& p) {
        // A null pointer takes the member's place as a null record. Skipping it would shift all
        // the members that follow.
        if (!p) return _w.Null();
        _w.Reference(Schedule(kind, p.get()));
    }
    void Text(const std::string& s) {
        // _strings keeps a view of `s` and the address of its text, so the string has to live
        // until the writing is done. Strings don't pass through the queue: they are written where
        // they occur.
        auto [value, fresh] = _strings.Insert(s, {0, s.data()});
        (void)fresh;
        _w.StringValue(value->second, value->first, s);
    }
    void Text(const StoredString& s) {
        if (s) Text(*s);
        else _w.Null();
    }

    // Writes one record: the class or array head with the id it was given, then the members in the
    // order of the class description. Other objects appear only as references, so records follow
    // one another and are never nested.
    void Object(const Pending& p) {
        switch (p.kind) {
        case Kind::Account: return AccountMembers(*static_cast<const Account*>(p.object), p.id);
        case Kind::Handler: {
            const auto& h = *static_cast<const AccountIOHandler*>(p.object);
            _w.ClassRecord(*_c.handler, p.id);
            _w.Int32(static_cast<std::int32_t>(h.version));
            // The bytes are an object of their own. The address of the `data` member stands for
            // them in the id map, and their record comes from the next queue entry.
            _w.Reference(Schedule(Kind::Data, &h.data));
            return;
        }
        case Kind::Data: {
            const auto& data = *static_cast<const std::string*>(p.object);
            _w.PrimitiveArray(p.id, static_cast<std::int32_t>(data.size()), NrbfPrimitive::Byte);
            // The raw bytes follow the array's head directly, so nothing may be written between
            // these two lines.
            _w.Out() += data;
            return;
        }
        case Kind::Time: {
            const auto& t = *static_cast<const SerializableTime*>(p.object);
            _w.ClassRecord(*_c.time, p.id);
            _w.Int32(t.year);
            _w.Int32(t.day);
            _w.Int32(t.milliseconds);
            return;
        }
        case Kind::Build: {
            const auto& b = *static_cast<const Account::BuildInfo*>(p.object);
            _w.ClassRecord(*_c.build, p.id);
            Ref(Kind::Time, b.timeToComplete);
            Ref(Kind::Cells, b.cells);
            return;
        }
        case Kind::Pair: {
            const auto& pair = *static_cast<const StrIntPair*>(p.object);
            _w.ClassRecord(*_c.pair, p.id);
            if (pair.keyAbsent) _w.Null();
            else Text(pair.key);
            _w.Int32(pair.val);
            return;
        }
        case Kind::Artifact: {
            const auto& r = *static_cast<const Account::ArtifactRecord*>(p.object);
            _w.ClassRecord(*_c.artifact, p.id);
            Ref(Kind::Pair, r.artifact);
            _w.Int32(r.floor);
            _w.Int32(r.cell);
            return;
        }
        case Kind::Task: {
            const auto& t = *static_cast<const TaskStruct*>(p.object);
            _w.ClassRecord(*_c.task, p.id);
            Text(t.taskKey);
            Text(t.taskLevelKey);
            _w.Int32(t.diff);
            _w.Bool(t.IsFinish());
            return;
        }
        case Kind::Cell: {
            const auto& c = *static_cast<const Account::CellInfo*>(p.object);
            _w.ClassRecord(*_c.cell, p.id);
            _w.Bool(c.opened);
            Ref(Kind::Time, c.timeToComplete);
            return;
        }
        case Kind::Cells: {
            const auto& cells = *static_cast<const std::vector<std::shared_ptr<Account::CellInfo>>*>(p.object);
            // This is a plain array and not the store behind a list, so its length is the exact
            // number of cells, with no spare places.
            _w.TypedArray(p.id, static_cast<std::int32_t>(cells.size()), _c.cellType);
            Elements(Kind::Cell, cells, cells.size());
            return;
        }
        case Kind::BuildList: return List<Account::BuildInfo>(p, _c.buildList, Kind::BuildItems);
        case Kind::PairList: return List<StrIntPair>(p, _c.pairList, Kind::PairItems);
        case Kind::ArtifactList: return List<Account::ArtifactRecord>(p, _c.artifactList, Kind::ArtifactItems);
        case Kind::TaskList: return List<TaskStruct>(p, _c.taskList, Kind::TaskItems);
        case Kind::StringList: {
            const auto& items = *static_cast<const std::vector<StoredString>*>(p.object);
            // Strings take a path of their own, because a string list holds its entries by value
            // where the other lists hold shared pointers. The null pointer for an empty list is
            // not used, as ListMembers looks at the size first.
            ListMembers(p.id, _c.stringList, items.empty() ? nullptr : items.data(), Kind::StringItems, items.size());
            return;
        }
        case Kind::BuildItems: return Items<Account::BuildInfo>(p, _c.buildList, Kind::Build);
        case Kind::PairItems: return Items<StrIntPair>(p, _c.pairList, Kind::Pair);
        case Kind::ArtifactItems: return Items<Account::ArtifactRecord>(p, _c.artifactList, Kind::Artifact);
        case Kind::TaskItems: return Items<TaskStruct>(p, _c.taskList, Kind::Task);
        case Kind::StringItems: {
            // Only the list knows its size; the backing array starts at the vector's first element.
            const auto* first = static_cast<const StoredString*>(p.object);
            // Looked up by the address under which ListMembers stored the size when it scheduled
            // this array.
            std::size_t size = _itemCounts.Find(p.object) ? *_itemCounts.Find(p.object) : 0;
            std::size_t capacity = Capacity(size);
            _w.StringArray(p.id, static_cast<std::int32_t>(capacity));
            // Null entries and the unused capacity after them fold into one run, as the runtime writes.
            std::int32_t nulls = 0;
            for (std::size_t i = 0; i < size; ++i) {
                if (!first[i]) {
                    ++nulls;
                    continue;
                }
                if (nulls) _w.Nulls(nulls), nulls = 0;
                Text(*first[i]);
            }
            // Spare places are added to the nulls still pending, so both make one run. For the
            // entries "a", null the capacity is 4: "a" is written, one null is pending, 4 - 2 = 2
            // is added, and a single run of 3 follows.
            nulls += static_cast<std::int32_t>(capacity - size);
            if (nulls) _w.Nulls(nulls);
            return;
        }
        case Kind::EmptyItems:
            // An empty string array has its own record kind, just as a filled one does; the other
            // element types name their type in the record.
            if (p.list->elementType.binaryType == NrbfBinaryType::String) _w.StringArray(p.id, 0);
            else _w.TypedArray(p.id, 0, p.list->elementType);
            return;
        }
    }

    // Add grows an empty list to 4 and then doubles.
    static std::size_t Capacity(std::size_t size) {
        // An empty list has no places at all, so 0 is handled apart from the doubling. Sizes 1 to
        // 4 give 4, 5 gives 8 and 9 gives 16. The result is written as the array's length, so it
        // affects the bytes and not just memory use.
        if (size == 0) return 0;
        std::size_t capacity = 4;
        while (capacity < size) capacity *= 2;
        return capacity;
    }

    // The sizes of the lists whose backing arrays are waiting, by the arrays' first elements.
    eng::NrbfFlatMap<const void*, std::size_t> _itemCounts;

    void ListMembers(std::int32_t id, const NrbfListType& type, const void* items, Kind itemsKind, std::size_t size) {
        _w.ClassRecord(*type.info, id);
        if (size == 0) {
            // The address of the list type serves as the object here, so all empty lists of one
            // type refer to the same empty array. That works because `type` is a reference to the
            // one in Classes; a copy would have another address and get an array of its own.
            _w.Reference(Schedule(Kind::EmptyItems, &type, &type));
        } else {
            // The queue entry carries only an address, so the size has to be stored here for the
            // time when the array's turn comes.
            _itemCounts.Insert(items, size);
            _w.Reference(Schedule(itemsKind, items));
        }
        // A .NET list stores its array, its size and a counter of changes. Each Add raises the
        // counter by one, so a list filled by adding `size` items has the same number in both
        // places.
        _w.Int32(static_cast<std::int32_t>(size));
        _w.Int32(static_cast<std::int32_t>(size));
    }
    template <typename T>
    void List(const Pending& p, const NrbfListType& type, Kind itemsKind) {
        const auto& items = *static_cast<const std::vector<std::shared_ptr<T>>*>(p.object);
        ListMembers(p.id, type, items.empty() ? nullptr : items.data(), itemsKind, items.size());
    }
    template <typename T>
    void Items(const Pending& p, const NrbfListType& type, Kind element) {
        const auto* first = static_cast<const std::shared_ptr<T>*>(p.object);
        // Used without a test for a missing entry: arrays of these kinds are scheduled only by
        // ListMembers, which has stored the size by then.
        std::size_t size = *_itemCounts.Find(p.object);
        std::size_t capacity = Capacity(size);
        _w.TypedArray(p.id, static_cast<std::int32_t>(capacity), type.elementType);
        ElementsOf(element, first, size, capacity);
    }
    template <typename T>
    void Elements(Kind element, const std::vector<std::shared_ptr<T>>& items, std::size_t capacity) {
        ElementsOf(element, items.data(), items.size(), capacity);
    }
    // Elements with runs of nulls folded, up to `capacity` (nulls past the items).
    template <typename T>
    void ElementsOf(Kind element, const std::shared_ptr<T>* items, std::size_t size, std::size_t capacity) {
        // Counts nulls until a real element or the end comes, then writes them as one run. For the
        // items x, null, y the capacity is 4: a reference to x, a run of 1, a reference to y, and
        // a last run of 4 - 3 = 1. The runs and the references together have to add up to
        // `capacity`, the length in the array's head.
        std::int32_t nulls = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (!items[i]) {
                ++nulls;
                continue;
            }
            if (nulls) _w.Nulls(nulls), nulls = 0;
            _w.Reference(Schedule(element, items[i].get()));
        }
        nulls += static_cast<std::int32_t>(capacity - size);
        if (nulls) _w.Nulls(nulls);
    }

    void AccountMembers(const Account& a, std::int32_t id) {
        _w.ClassRecord(*_c.account[a.Version()], id);
        // These are null for accounts older than the class in question. They can be used below
        // without a test because a version's table lists a member only if its class has it, so a1
        // is used from version 1 on and a4 in version 4 alone.
        const auto* a1 = dynamic_cast<const Account1*>(&a);
        const auto* a2 = dynamic_cast<const Account2*>(&a);
        const auto* a3 = dynamic_cast<const Account3*>(&a);
        const auto* a4 = dynamic_cast<const Account4*>(&a);
        // The table gives the order, which keeps the values in step with the names in the class
        // record. An order written out by hand would have to be repeated for each of the five
        // versions.
        for (Field f : _c.fields[a.Version()]) {
            switch (f) {
            case Field::CreateTime: Ref(Kind::Time, a.createTime); break;
            case Field::UpdateTime: Ref(Kind::Time, a.updateTime); break;
            case Field::Coin: _w.Int32(a.coin); break;
            case Field::BuildInfos: Ref(Kind::BuildList, a.buildInfos); break;
            case Field::Shards: Ref(Kind::PairList, a.shards); break;
            case Field::Artifacts: Ref(Kind::ArtifactList, a.artifacts); break;
            case Field::BestFloors: _w.Int32(a.bestFloors); break;
            case Field::BestKills: _w.Int32(a.bestKills); break;
            case Field::BestRooms: _w.Int32(a.bestRooms); break;
            case Field::BestCoins: _w.Int32(a.bestCoins); break;
            case Field::CompletedTutorial: Text(a.completedTutorial); break;
            case Field::RecipeLevel: Ref(Kind::PairList, a1->RecipeLevels()); break;
            case Field::UnlockedArtifactSet: Ref(Kind::StringList, a2->UnlockedArtifactSet()); break;
            case Field::CurrentHeroOfArtifactSet: Text(a2->CurrentHeroOfArtifactSet()); break;
            case Field::Checkpoints: Ref(Kind::StringList, a2->Checkpoints()); break;
            case Field::CompToolLevel: _w.Int32(a3->CompToolLevel()); break;
            case Field::TaskList: Ref(Kind::TaskList, a4->TaskList()); break;
            case Field::TaskUpdateTime: Ref(Kind::Time, a4->TaskUpdateTime()); break;
            }
        }
    }
};

// ---- Graph to C++ ----

using eng::NrbfPath;

class GraphReader {
public:
    // `error` has to be empty when reading starts. Any text in it counts as a failure that has
    // already happened, and AccountOf then returns null.
    explicit GraphReader(std::string& error) : _error(error) {}

    std::shared_ptr<Account> AccountOf(const NrbfObject& o, int version) {
        // The blank account has the class that belongs to `version`, so the casts below decide
        // which extra members are read. The base members come first and are stored directly, while
        // the newer ones are read into locals and handed over through setters.
        auto a = MakeBlankAccount(version);
        const NrbfPath path("account");
        eng::NrbfMembers m(o, path, _error);
        Time(o, m, "createTime", a->createTime);
        Time(o, m, "updateTime", a->updateTime);
        m.Int32("coin", a->coin);
        List(m, "buildInfos", kBuild, a->buildInfos, [this](const NrbfObject& b, const NrbfPath& at) { return Build(b, at); });
        List(m, "shards", kPair, a->shards, [this](const NrbfObject& p, const NrbfPath& at) { return Pair(p, at); });
        List(m, "artifacts", kArtifact, a->artifacts,
             [this](const NrbfObject& r, const NrbfPath& at) { return Artifact(r, at); });
        m.Int32("bestFloors", a->bestFloors);
        m.Int32("bestKills", a->bestKills);
        m.Int32("bestRooms", a->bestRooms);
        m.Int32("bestCoins", a->bestCoins);
        m.String("completedTutorial", a->completedTutorial);
        if (auto* a1 = dynamic_cast<Account1*>(a.get())) {
            RecordList<StrIntPair> recipes;
            List(m, "_recipeLevel", kPair, recipes, [this](const NrbfObject& p, const NrbfPath& at) { return Pair(p, at); });
            a1->SetRecipeLevels(recipes);
        }
        if (auto* a2 = dynamic_cast<Account2*>(a.get())) {
            StringList sets, checkpoints;
            StoredString hero;
            Strings(m, "_unlockedArtifactSet", sets);
            m.String("_currentHeroOfArtifactSet", hero);
            Strings(m, "_checkpoints", checkpoints);
            a2->SetUnlockedArtifactSet(sets);
            a2->SetCurrentHeroOfArtifactSet(hero);
            a2->SetCheckpoints(checkpoints);
        }
        if (auto* a3 = dynamic_cast<Account3*>(a.get())) {
            int level = 0;
            m.Int32("_compToolLevel", level);
            a3->SetCompToolLevel(level);
        }
        if (auto* a4 = dynamic_cast<Account4*>(a.get())) {
            RecordList<TaskStruct> tasks;
            TimePtr due;
            List(m, "_taskList", kTask, tasks, [this](const NrbfObject& t, const NrbfPath& at) { return Task(t, at); });
            Time(o, m, "_taskUpdateTime", due);
            a4->SetTaskList(tasks);
            a4->SetTaskUpdateTime(due);
        }
        // The one test that decides the result. The reads above report failures through the shared
        // error text and not by return value, so an account that is only partly filled is dropped
        // here.
        if (!_error.empty()) return nullptr;
        return a;
    }

    std::shared_ptr<AccountIOHandler> Handler(const NrbfObject& o) {
        auto h = std::make_shared<AccountIOHandler>();
        const NrbfPath path(kHandler);
        eng::NrbfMembers m(o, path, _error);
        const NrbfObject* data = nullptr;
        if (!m.Int32("version", h->version) || !m.Object("data", data, NrbfObject::Kind::Array)) return nullptr;
        // A null `data` member is accepted and leaves the handler's bytes empty; an array of any
        // other type than bytes is an error.
        if (data) {
            if (!data->IsByteArray()) {
                _error = std::string(kHandler) + ".data: expected a byte array";
                return nullptr;
            }
            // Copied with an explicit length, since the bytes may contain zeros and the handler
            // has to outlive the graph.
            h->data.assign(data->bytes.data(), data->bytes.size());
        }
        return h;
    }

private:
    std::string& _error;
    // The C++ object read for each graph object, by the object's serial number.
    std::vector<std::shared_ptr<void>> _read;
    // One buffer serves the lists in turn. The readers passed to List don't read lists themselves,
    // so one list's items are used up before the next list is opened; a reader that opened a list
    // inside another would break that.
    std::vector<NrbfValue> _byteItems;

    bool Fail(std::string message) {
        // Keeps the first message, because later failures are often just results of it. The false
        // returned lets callers fail and return in one statement.
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // The C++ object already read for `o`, or one read by `read` and remembered.
    template <typename T, typename F>
    std::shared_ptr<T> Shared(const NrbfObject& o, F&& read) {
        // The cast back from void is right only if a graph object is always read as the same C++
        // type. Record checks the class name and ListObject the element type before they lead
        // here; a new caller needs a check like these.
        if (o.serial < _read.size() && _read[o.serial]) return std::static_pointer_cast<T>(_read[o.serial]);
        // Runs before the vector is touched, as reading nested objects may resize it. A failed
        // read gives null and is not remembered.
        std::shared_ptr<T> made = read();
        if (made) {
            // At least doubles, so that serial numbers which rise one by one don't cause a resize
            // each time. With 8 places, serial 8 gives max(9, 16) = 16 and serial 40 gives max(41,
            // 16) = 41.
            if (o.serial >= _read.size()) _read.resize(std::max<std::size_t>(o.serial + 1, _read.size() * 2));
            _read[o.serial] = made;
        }
        return made;
    }

    // The class descriptions last found to carry each expected name (the names are this file's
    // constants): most records share a description with the one before, and a pointer compares faster.
    std::pair<const char*, const eng::NrbfClassInfo*> _checked[8] = {};

    bool IsClass(const NrbfObject& o, const char* name, const NrbfPath& path) {
        // Both pointers have to match. The last test keeps an object without a class description
        // from matching an empty one.
        for (const auto& [n, info] : _checked)
            if (n == name && info == o.classInfo && info) return true;
        if (o.ClassName() == name) {
            // Takes the first slot that is free or already belongs to this name, so a new
            // description of a known class replaces the old one. Six names reach this method,
            // which leaves two of the eight slots free. With no slot left the answer would still
            // be right, only slower.
            for (auto& [n, info] : _checked)
                if (!n || n == name) {
                    n = name;
                    info = o.classInfo;
                    break;
                }
            return true;
        }
        return Fail(path.Text() + ": expected " + name + ", found " +
                    (o.IsClass() ? std::string(o.ClassName()) : o.IsString() ? "a string" : "an array"));
    }

    template <typename T, typename F>
    std::shared_ptr<T> Record(const NrbfValue& v, const char* name, const NrbfPath& path, F&& read) {
        // A null value is valid and gives a null pointer without an error. A failure also gives
        // null, so callers tell the two apart by looking at the error text.
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        const auto* p = std::get_if<NrbfObject*>(&v);
        if (!p || !*p) {
            Fail(path.Text() + ": expected " + std::string(name) + ", found a primitive");
            return nullptr;
        }
        const NrbfObject& o = **p;
        // The class is checked before Shared is asked, so an object that was read earlier as one
        // type can't be returned as another.
        if (!IsClass(o, name, path)) return nullptr;
        return Shared<T>(o, [&] { return read(o, path); });
    }

    void Time(const NrbfObject& o, eng::NrbfMembers& m, const char* member, TimePtr& out) {
        // Stops after an earlier failure, which keeps the first message. If the object has no such
        // member, `out` is left as it was.
        if (!m.Ok()) return;
        if (const NrbfValue* v = o.Member(member)) out = TimeOf(*v, NrbfPath(m.Path(), member));
    }

    TimePtr TimeOf(const NrbfValue& v, const NrbfPath& path) {
        return Record<SerializableTime>(v, kTime, path, [this](const NrbfObject& o, const NrbfPath& at) {
            auto t = std::make_shared<SerializableTime>();
            eng::NrbfMembers m(o, at, _error);
            m.Int32("year", t->year);
            m.Int32("day", t->day);
            m.Int32("milliseconds", t->milliseconds);
            return m.Ok() ? t : nullptr;
        });
    }

    std::shared_ptr<StrIntPair> Pair(const NrbfObject& o, const NrbfPath& path) {
        auto p = std::make_shared<StrIntPair>();
        eng::NrbfMembers m(o, path, _error);
        StoredString key;
        m.String("key", key);
        // A null key is read as "" with `keyAbsent` set, the form that both writers turn back into
        // a null.
        p->key = key.value_or("");
        p->keyAbsent = !key;
        m.Int32("val", p->val);
        return m.Ok() ? p : nullptr;
    }
    std::shared_ptr<TaskStruct> Task(const NrbfObject& o, const NrbfPath& path) {
        auto t = std::make_shared<TaskStruct>();
        eng::NrbfMembers m(o, path, _error);
        bool finish = false;
        m.String("taskKey", t->taskKey);
        m.String("taskLevelKey", t->taskLevelKey);
        m.Int32("diff", t->diff);
        m.Bool("isFinish", finish);
        t->SetIsFinish(finish);
        return m.Ok() ? t : nullptr;
    }
    std::shared_ptr<Account::CellInfo> Cell(const NrbfObject& o, const NrbfPath& path) {
        auto c = std::make_shared<Account::CellInfo>();
        eng::NrbfMembers m(o, path, _error);
        m.Bool("opened", c->opened);
        if (const NrbfValue* v = o.Member("timeToComplete"); v && m.Ok())
            c->timeToComplete = TimeOf(*v, NrbfPath(path, "timeToComplete"));
        // Looks at the error text and not at the time pointer, because a cell whose time is null
        // is valid.
        return _error.empty() ? c : nullptr;
    }
    std::shared_ptr<Account::BuildInfo> Build(const NrbfObject& o, const NrbfPath& path) {
        auto b = std::make_shared<Account::BuildInfo>();
        if (const NrbfValue* v = o.Member("timeToComplete")) b->timeToComplete = TimeOf(*v, NrbfPath(path, "timeToComplete"));
        const NrbfObject* cells = nullptr;
        eng::NrbfMembers m(o, path, _error);
        // Asks for an array, so another kind of object under this name ends the read. A null
        // member passes and leaves `cells` null, which is not the same as an empty vector.
        if (!m.Object("cells", cells, NrbfObject::Kind::Array)) return nullptr;
        if (cells) {
            const NrbfPath cellsPath(path, "cells");
            b->cells = Shared<std::vector<std::shared_ptr<Account::CellInfo>>>(*cells, [&]() {
                auto list = std::make_shared<std::vector<std::shared_ptr<Account::CellInfo>>>();
                // Array elements are checked one at a time by Record, but an empty array, or one
                // of nulls, would pass that with any element type. The declared type is therefore
                // tested first.
                if (cells->elementType.binaryType != NrbfBinaryType::Class || cells->elementType.className != kCell) {
                    Fail(cellsPath.Text() + ": expected an array of " + std::string(kCell));
                    // A null pointer of the same type as `list`: the lambda's return type is
                    // deduced, so every return in it has to agree.
                    return decltype(list)();
                }
                list->reserve(cells->elements.size());
                for (std::size_t i = 0; i < cells->elements.size() && _error.empty(); ++i)
                    list->push_back(Record<Account::CellInfo>(cells->elements[i], kCell, NrbfPath(cellsPath, i),
                                                              [this](const NrbfObject& c, const NrbfPath& at) { return Cell(c, at); }));
                return _error.empty() ? list : decltype(list)();
            });
        }
        return _error.empty() ? b : nullptr;
    }
    std::shared_ptr<Account::ArtifactRecord> Artifact(const NrbfObject& o, const NrbfPath& path) {
        auto r = std::make_shared<Account::ArtifactRecord>();
        // Both numbers are set to 0 whatever defaults ArtifactRecord may have, so a value that is
        // not read can't show up as one of those.
        r->floor = 0;
        r->cell = 0;
        if (const NrbfValue* v = o.Member("artifact"))
            r->artifact = Record<StrIntPair>(*v, kPair, NrbfPath(path, "artifact"),
                                             [this](const NrbfObject& p, const NrbfPath& at) { return Pair(p, at); });
        eng::NrbfMembers m(o, path, _error);
        m.Int32("floor", r->floor);
        m.Int32("cell", r->cell);
        return _error.empty() ? r : nullptr;
    }

    // The list behind a member: null when absent; checks that it is a List of `element`.
    const NrbfObject* ListObject(eng::NrbfMembers& m, const char* member, std::string_view element,
                                 eng::NrbfSpan<const NrbfValue>& items) {
        const NrbfObject* list = nullptr;
        // A null member and a failed read both end here with a null result and leave the caller's
        // list as it was; only the error text tells them apart.
        if (!m.Object(member, list) || !list) return nullptr;
        const NrbfPath path(m.Path(), member);
        // "System.Collections.Generic.List`1[[" ELEMENT ", " LIBRARY "]]", whatever the library.
        std::string_view name = list->ClassName();
        constexpr std::string_view kList = "System.Collections.Generic.List`1[[";
        // The order of the tests matters, since substr throws when its start lies past the end:
        // each match proves the name is long enough for the next. The last test makes sure the
        // element name ends there, so StrIntPair does not match a class called StrIntPairs.
        bool matches = name.substr(0, kList.size()) == kList && name.substr(kList.size(), element.size()) == element &&
                       name.substr(kList.size() + element.size(), 2) == ", ";
        if (!matches) {
            Fail(path.Text() + ": expected a list of " + std::string(element) + ", found " + std::string(name));
            return nullptr;
        }
        if (!eng::NrbfListItems(*list, path, items, _byteItems, _error)) return nullptr;
        return list;
    }

    template <typename T, typename F>
    void List(eng::NrbfMembers& m, const char* member, const char* element, RecordList<T>& out, F&& read) {
        eng::NrbfSpan<const NrbfValue> items;
        const NrbfObject* list = ListObject(m, member, element, items);
        if (!list) return;
        const NrbfPath path(m.Path(), member);
        // If another member has already read this list object, that same vector is returned and
        // `items` goes unused, so both members share one list again. Otherwise null items are kept
        // as null pointers, so that positions don't shift.
        out = Shared<std::vector<std::shared_ptr<T>>>(*list, [&]() {
            auto made = std::make_shared<std::vector<std::shared_ptr<T>>>();
            made->reserve(items.size());
            // Tests the error on each round, because a failed item and a null item both arrive as
            // a null pointer. The rest is skipped after the first failure, and the partly filled
            // list is dropped below.
            for (std::size_t i = 0; i < items.size() && _error.empty(); ++i)
                made->push_back(Record<T>(items[i], element, NrbfPath(path, i), read));
            return _error.empty() ? made : decltype(made)();
        });
    }

    void Strings(eng::NrbfMembers& m, const char* member, StringList& out) {
        eng::NrbfSpan<const NrbfValue> items;
        const NrbfObject* list = ListObject(m, member, "System.String", items);
        if (!list) return;
        const NrbfPath path(m.Path(), member);
        out = Shared<std::vector<StoredString>>(*list, [&]() {
            auto made = NewStringList();
            made->reserve(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                const auto* p = std::get_if<NrbfObject*>(&items[i]);
                // A null entry becomes an empty optional and keeps its place, while an empty
                // string stays a string. Both writers turn the optional back into a null. A
                // primitive or an object of another class fails the whole list.
                if (std::holds_alternative<std::monostate>(items[i])) {
                    made->emplace_back(std::nullopt);
                } else if (p && *p && (*p)->IsString()) {
                    made->emplace_back((*p)->text);
                } else {
                    Fail(NrbfPath(path, i).Text() + ": expected a string");
                    return decltype(made)();
                }
            }
            return made;
        });
    }
};

}  // namespace

// Objects are shared within one call only, since the maker and its maps are local: two calls for
// the same account make two separate sets of objects. A class that is neither an account nor the
// handler gives null with the reason.
eng::NrbfObject* SaveClasses::ToGraph(const SaveObject& obj, eng::NrbfBuilder& builder, const std::string& library,
                                      std::string& error) {
    GraphMaker maker(builder, ClassesFor(library));
    if (const auto* a = dynamic_cast<const Account*>(&obj)) return maker.AccountObject(*a);
    if (const auto* h = dynamic_cast<const AccountIOHandler*>(&obj)) return maker.Handler(*h);
    error = "cannot serialize an object of class " + std::string(obj.ClassName());
    return nullptr;
}

// Takes the same two kinds of object as ToGraph and should give the same bytes as building the
// graph and writing that, so a change to one path has to be made in the other too.
bool SaveClasses::Write(const SaveObject& obj, const std::string& library, std::string& out, std::string& error) {
    StreamMaker maker(ClassesFor(library), out);
    if (const auto* a = dynamic_cast<const Account*>(&obj)) {
        maker.Write(*a);
        return true;
    }
    if (const auto* h = dynamic_cast<const AccountIOHandler*>(&obj)) {
        maker.Write(*h);
        return true;
    }
    error = "cannot serialize an object of class " + std::string(obj.ClassName());
    return false;
}

// Goes by the exact class name of the root, so a name such as Account5 is refused and not read as
// the nearest known version. Null means failure here, with the reason in `error`.
std::shared_ptr<SaveObject> SaveClasses::FromGraph(const eng::NrbfObject& root, std::string& error) {
    GraphReader reader(error);
    std::string_view name = root.ClassName();
    if (name == kHandler) return reader.Handler(root);
    for (int v = 0; v < 5; ++v)
        if (name == kAccountNames[v]) return reader.AccountOf(root, v);
    error = "the stream holds " + (root.IsClass() ? "class " + std::string(name) : std::string("no class instance")) +
            ", not a save object";
    return nullptr;
}

}  // namespace cq
