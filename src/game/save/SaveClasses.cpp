#include "game/save/SaveClasses.h"

#include <unordered_map>

#include "engine/nrbf/NrbfFlatMap.h"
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

constexpr const char* kTime = "SerializableTime";
constexpr const char* kPair = "StrIntPair";
constexpr const char* kTask = "TaskStruct";
constexpr const char* kCell = "Account+CellInfo";
constexpr const char* kBuild = "Account+BuildInfo";
constexpr const char* kArtifact = "Account+ArtifactRecord";
constexpr const char* kHandler = "AccountIOHandler";
constexpr const char* kAccountNames[] = {"Account", "Account1", "Account2", "Account3", "Account4"};

NrbfType Int() { return NrbfType::Of(NrbfPrimitive::Int32); }
NrbfType Bool() { return NrbfType::Of(NrbfPrimitive::Boolean); }

// The class descriptions for one library name.
struct Classes {
    std::string library;
    std::shared_ptr<const eng::NrbfClassInfo> time, pair, task, cell, build, artifact, handler;
    std::shared_ptr<const eng::NrbfClassInfo> account[5];
    NrbfListType buildList, pairList, artifactList, stringList, taskList;
    NrbfType cellArray;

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
        auto list = [](const NrbfListType& l) { return NrbfType::SystemClass(l.info->name); };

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
        for (int v = 0; v < 5; ++v)
            account[v] = eng::MakeNrbfClass(std::vector<eng::NrbfClassLevel>(levels.begin() + (4 - v), levels.end()), lib);
    }
};

const Classes& ClassesFor(const std::string& library) {
    static thread_local std::unique_ptr<Classes> cached;
    if (!cached || cached->library != library) cached = std::make_unique<Classes>(library);
    return *cached;
}

// ---- C++ to graph ----

class GraphMaker {
public:
    GraphMaker(eng::NrbfBuilder& b, const Classes& c) : _b(b), _c(c) {}

    NrbfObject* AccountObject(const Account& a) {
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
        Set(*o, "completedTutorial", String(a.completedTutorial));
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
        NrbfObject* data = _b.Graph().NewArray(NrbfType::Of(NrbfPrimitive::Byte), 0);
        data->lengths[0] = static_cast<std::int32_t>(h.data.size());
        data->bytes = _b.Graph().CopyBytes(h.data);
        o->values[1] = data;
        return o;
    }

private:
    eng::NrbfBuilder& _b;
    const Classes& _c;
    eng::NrbfFlatMap<const void*, NrbfObject*> _made;
    // Keys are the texts of the graph's string objects.
    eng::NrbfFlatMap<std::string_view, NrbfObject*> _strings;

    // Equal strings are written once and referenced afterwards, as the runtime does with the interned
    // literals that the game's keys are.
    NrbfObject* String(const std::string& text) {
        if (NrbfObject** seen = _strings.Find(text)) return *seen;
        NrbfObject* o = _b.String(text);
        _strings.Insert(o->text, o);
        return o;
    }
    NrbfValue OptionalString(const std::optional<std::string>& text) {
        return text ? NrbfValue{String(*text)} : NrbfValue{};
    }

    static void Set(NrbfObject& o, std::string_view member, NrbfValue v) { eng::NrbfBuilder::Set(o, member, std::move(v)); }

    // The object already made for `p`, or one made by `make` and remembered.
    template <typename T, typename F>
    NrbfValue Shared(const std::shared_ptr<T>& p, F&& make) {
        if (!p) return std::monostate{};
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
        o->values[0] = String(p.key);
        o->values[1] = static_cast<std::int32_t>(p.val);
        return o;
    }
    NrbfObject* Task(const TaskStruct& t) {
        NrbfObject* o = _b.Class(_c.task);
        o->values[0] = String(t.taskKey);
        o->values[1] = String(t.taskLevelKey);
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
        return Shared(list, [&](const std::vector<std::shared_ptr<T>>& items) {
            std::vector<NrbfValue> values;
            values.reserve(items.size());
            for (const auto& item : items) values.push_back(Shared(item, make));
            return _b.List(type, std::move(values));
        });
    }
    NrbfValue Strings(const StringList& list) {
        return Shared(list, [&](const std::vector<std::string>& items) {
            std::vector<NrbfValue> values;
            values.reserve(items.size());
            for (const auto& s : items) values.emplace_back(String(s));
            return _b.List(_c.stringList, std::move(values));
        });
    }
};

// ---- Graph to C++ ----

using eng::NrbfPath;

class GraphReader {
public:
    explicit GraphReader(std::string& error) : _error(error) {}

    std::shared_ptr<Account> AccountOf(const NrbfObject& o, int version) {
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
        Text(m, "completedTutorial", a->completedTutorial);
        if (auto* a1 = dynamic_cast<Account1*>(a.get())) {
            RecordList<StrIntPair> recipes;
            List(m, "_recipeLevel", kPair, recipes, [this](const NrbfObject& p, const NrbfPath& at) { return Pair(p, at); });
            a1->SetRecipeLevels(recipes);
        }
        if (auto* a2 = dynamic_cast<Account2*>(a.get())) {
            StringList sets, checkpoints;
            std::optional<std::string> hero;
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
        if (!_error.empty()) return nullptr;
        return a;
    }

    std::shared_ptr<AccountIOHandler> Handler(const NrbfObject& o) {
        auto h = std::make_shared<AccountIOHandler>();
        const NrbfPath path(kHandler);
        eng::NrbfMembers m(o, path, _error);
        const NrbfObject* data = nullptr;
        if (!m.Int32("version", h->version) || !m.Object("data", data, NrbfObject::Kind::Array)) return nullptr;
        if (data) {
            if (!data->IsByteArray()) {
                _error = std::string(kHandler) + ".data: expected a byte array";
                return nullptr;
            }
            h->data.assign(data->bytes.data(), data->bytes.size());
        }
        return h;
    }

private:
    std::string& _error;
    // The C++ object read for each graph object, by the object's serial number.
    std::vector<std::shared_ptr<void>> _read;
    std::vector<NrbfValue> _byteItems;

    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // The C++ object already read for `o`, or one read by `read` and remembered.
    template <typename T, typename F>
    std::shared_ptr<T> Shared(const NrbfObject& o, F&& read) {
        if (o.serial < _read.size() && _read[o.serial]) return std::static_pointer_cast<T>(_read[o.serial]);
        std::shared_ptr<T> made = read();
        if (made) {
            if (o.serial >= _read.size()) _read.resize(std::max<std::size_t>(o.serial + 1, _read.size() * 2));
            _read[o.serial] = made;
        }
        return made;
    }

    bool IsClass(const NrbfObject& o, const char* name, const NrbfPath& path) {
        if (o.ClassName() == name) return true;
        return Fail(path.Text() + ": expected " + name + ", found " +
                    (o.IsClass() ? std::string(o.ClassName()) : o.IsString() ? "a string" : "an array"));
    }

    template <typename T, typename F>
    std::shared_ptr<T> Record(const NrbfValue& v, const char* name, const NrbfPath& path, F&& read) {
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        const auto* p = std::get_if<NrbfObject*>(&v);
        if (!p || !*p) {
            Fail(path.Text() + ": expected " + std::string(name) + ", found a primitive");
            return nullptr;
        }
        const NrbfObject& o = **p;
        if (!IsClass(o, name, path)) return nullptr;
        return Shared<T>(o, [&] { return read(o, path); });
    }

    void Time(const NrbfObject& o, eng::NrbfMembers& m, const char* member, TimePtr& out) {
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

    void Text(eng::NrbfMembers& m, const char* member, std::string& out) {
        std::optional<std::string> s;
        if (m.String(member, s)) out = s ? std::move(*s) : std::string();
    }

    std::shared_ptr<StrIntPair> Pair(const NrbfObject& o, const NrbfPath& path) {
        auto p = std::make_shared<StrIntPair>();
        eng::NrbfMembers m(o, path, _error);
        Text(m, "key", p->key);
        m.Int32("val", p->val);
        return m.Ok() ? p : nullptr;
    }
    std::shared_ptr<TaskStruct> Task(const NrbfObject& o, const NrbfPath& path) {
        auto t = std::make_shared<TaskStruct>();
        eng::NrbfMembers m(o, path, _error);
        bool finish = false;
        Text(m, "taskKey", t->taskKey);
        Text(m, "taskLevelKey", t->taskLevelKey);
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
        return _error.empty() ? c : nullptr;
    }
    std::shared_ptr<Account::BuildInfo> Build(const NrbfObject& o, const NrbfPath& path) {
        auto b = std::make_shared<Account::BuildInfo>();
        if (const NrbfValue* v = o.Member("timeToComplete")) b->timeToComplete = TimeOf(*v, NrbfPath(path, "timeToComplete"));
        const NrbfObject* cells = nullptr;
        eng::NrbfMembers m(o, path, _error);
        if (!m.Object("cells", cells, NrbfObject::Kind::Array)) return nullptr;
        if (cells) {
            const NrbfPath cellsPath(path, "cells");
            b->cells = Shared<std::vector<std::shared_ptr<Account::CellInfo>>>(*cells, [&]() {
                auto list = std::make_shared<std::vector<std::shared_ptr<Account::CellInfo>>>();
                if (cells->elementType.binaryType != NrbfBinaryType::Class || cells->elementType.className != kCell) {
                    Fail(cellsPath.Text() + ": expected an array of " + std::string(kCell));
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
        if (!m.Object(member, list) || !list) return nullptr;
        const NrbfPath path(m.Path(), member);
        // "System.Collections.Generic.List`1[[" ELEMENT ", " LIBRARY "]]", whatever the library.
        std::string_view name = list->ClassName();
        constexpr std::string_view kList = "System.Collections.Generic.List`1[[";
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
        out = Shared<std::vector<std::shared_ptr<T>>>(*list, [&]() {
            auto made = std::make_shared<std::vector<std::shared_ptr<T>>>();
            made->reserve(items.size());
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
        out = Shared<std::vector<std::string>>(*list, [&]() {
            auto made = std::make_shared<std::vector<std::string>>();
            made->reserve(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                const auto* p = std::get_if<NrbfObject*>(&items[i]);
                if (std::holds_alternative<std::monostate>(items[i])) {
                    made->emplace_back();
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

eng::NrbfObject* SaveClasses::ToGraph(const SaveObject& obj, eng::NrbfBuilder& builder, const std::string& library,
                                      std::string& error) {
    GraphMaker maker(builder, ClassesFor(library));
    if (const auto* a = dynamic_cast<const Account*>(&obj)) return maker.AccountObject(*a);
    if (const auto* h = dynamic_cast<const AccountIOHandler*>(&obj)) return maker.Handler(*h);
    error = "cannot serialize an object of class " + std::string(obj.ClassName());
    return nullptr;
}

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
