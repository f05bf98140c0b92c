// The save classes written straight to bytes are byte for byte what their graph, written by the graph
// writer, gives: the same objects in the same order with the same ids, whatever is shared, null or empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nrbf/NrbfWriter.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/SaveClasses.h"
#include "game/save/Serializer.h"

namespace {

std::string ThroughGraph(const cq::SaveObject& obj, const std::string& library) {
    eng::NrbfGraph graph;
    eng::NrbfBuilder builder(graph);
    std::string error, out;
    eng::NrbfObject* root = cq::SaveClasses::ToGraph(obj, builder, library, error);
    EXPECT_NE(root, nullptr) << error;
    if (root) {
        EXPECT_TRUE(eng::NrbfWriter::Write(*root, out, error)) << error;
    }
    return out;
}

std::string Straight(const cq::SaveObject& obj, const std::string& library) {
    std::string error, out = "kept";
    EXPECT_TRUE(cq::SaveClasses::Write(obj, library, out, error)) << error;
    return out.substr(4);
}

// Everything a stored account can hold, shared, null and empty in every place it can be.
std::shared_ptr<cq::Account4> Tangled() {
    auto a = cq::Account4::Create();
    for (int f = 1; f < 4; ++f) {
        a->AddFloor(600 * f);
        (*a->buildInfos)[static_cast<std::size_t>(f)]->UnlockCell(f, 60);
    }
    (*a->buildInfos)[2]->cells->push_back(nullptr);                       // a null cell
    (*a->buildInfos)[3]->timeToComplete = a->createTime;                   // a time in two places
    (*a->buildInfos)[1]->cells = (*a->buildInfos)[2]->cells;               // one cell array on two floors
    a->buildInfos->push_back(std::make_shared<cq::Account::BuildInfo>());  // a floor of nulls
    a->buildInfos->push_back(nullptr);
    a->updateTime = a->createTime;
    for (int s = 0; s < 600; ++s) a->AddShard("shard" + std::to_string(s % 7 == 0 ? 1 : s), s);  // long runs of nulls
    a->AddArtifactByShard("sword", 2);
    a->AddArtifactByShard("\xE5\x89\xA3", 1);
    a->SetArtifact("sword", 0, 0);
    a->artifacts->push_back(std::make_shared<cq::Account::ArtifactRecord>());  // no pair
    a->artifacts->push_back(std::make_shared<cq::Account::ArtifactRecord>(*a->artifacts->front()));
    a->artifacts->back()->artifact = a->shards->at(3);  // a shard's record in an artifact
    a->UpgradeRecipe("recipe");
    a->UpgradeRecipe("shard3");
    a->RecipeLevels()->push_back(a->shards->at(5));  // one record in two lists
    a->RecipeLevels()->push_back(nullptr);
    a->UnlockedArtifactSet()->push_back("set");
    a->UnlockedArtifactSet()->push_back("");
    a->UnlockedArtifactSet()->push_back(std::nullopt);  // a run of null strings between two present ones
    a->UnlockedArtifactSet()->push_back(std::nullopt);
    a->UnlockedArtifactSet()->push_back("sword");  // a string also used as a key
    a->SetCheckpoints(a->UnlockedArtifactSet());   // one list in two members
    a->SetCurrentHeroOfArtifactSet("set");
    a->SetCompToolLevel(3);
    a->TaskList()->push_back(std::make_shared<cq::TaskStruct>("t", "t", 1, true));
    a->TaskList()->push_back(nullptr);
    a->TaskList()->push_back(std::make_shared<cq::TaskStruct>(std::nullopt, "", 2, false));
    a->shards->push_back(std::make_shared<cq::StrIntPair>());
    a->shards->back()->keyAbsent = true;
    a->SetTaskUpdateTime(nullptr);
    a->completedTutorial = "recipe";
    return a;
}

// An account of an earlier version with each of its own members set.
std::shared_ptr<cq::Account> Older(int version) {
    auto a = cq::MakeBlankAccount(version);
    a->createTime = std::make_shared<cq::SerializableTime>(2020, 5, 1000);
    a->coin = 7;
    a->shards = cq::NewRecordList<cq::StrIntPair>();
    a->shards->push_back(std::make_shared<cq::StrIntPair>("old", 2));
    a->buildInfos = cq::NewRecordList<cq::Account::BuildInfo>();
    if (auto* a1 = dynamic_cast<cq::Account1*>(a.get())) a1->SetRecipeLevels(a->shards);
    if (auto* a2 = dynamic_cast<cq::Account2*>(a.get()))
        a2->SetUnlockedArtifactSet(std::make_shared<std::vector<cq::StoredString>>(std::vector<cq::StoredString>{"old"}));
    if (auto* a3 = dynamic_cast<cq::Account3*>(a.get())) a3->SetCompToolLevel(1);
    return a;
}

// Every list there, each empty and its own: lists of one type share one empty backing array.
std::shared_ptr<cq::Account> Empties() {
    auto a = std::dynamic_pointer_cast<cq::Account4>(cq::MakeBlankAccount(4));
    a->buildInfos = cq::NewRecordList<cq::Account::BuildInfo>();
    a->shards = cq::NewRecordList<cq::StrIntPair>();
    a->artifacts = cq::NewRecordList<cq::Account::ArtifactRecord>();
    a->SetRecipeLevels(cq::NewRecordList<cq::StrIntPair>());
    a->SetUnlockedArtifactSet(std::make_shared<std::vector<cq::StoredString>>());
    a->SetCheckpoints(std::make_shared<std::vector<cq::StoredString>>());
    a->SetTaskList(cq::NewRecordList<cq::TaskStruct>());
    return a;
}

TEST(SaveStream, StraightBytesAreTheGraphWritersBytes) {
    std::vector<std::pair<std::string, std::shared_ptr<cq::SaveObject>>> cases;
    cases.emplace_back("tangled", Tangled());
    cases.emplace_back("new", cq::Account4::Create());
    cases.emplace_back("empties", Empties());
    for (int v = 0; v < 5; ++v) {
        cases.emplace_back("blank " + std::to_string(v), cq::MakeBlankAccount(v));
        cases.emplace_back("older " + std::to_string(v), Older(v));
    }
    auto handler = std::make_shared<cq::AccountIOHandler>();
    handler->version = 1170;
    cases.emplace_back("empty handler", handler);
    auto full = std::make_shared<cq::AccountIOHandler>();
    full->version = -3;
    std::string error;
    ASSERT_TRUE(cq::Serializer::Serialize_binary(*Tangled(), full->data, error)) << error;
    cases.emplace_back("handler", full);
    for (const std::string& library : {std::string(cq::Serializer::kDefaultLibrary), std::string("Other, Version=2.0.0.0")}) {
        for (const auto& [name, obj] : cases) {
            SCOPED_TRACE(name + " in " + library);
            std::string graph = ThroughGraph(*obj, library);
            ASSERT_FALSE(graph.empty());
            EXPECT_EQ(Straight(*obj, library), graph);
        }
    }
}

}  // namespace
