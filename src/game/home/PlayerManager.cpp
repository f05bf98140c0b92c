#include "game/home/PlayerManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "game/character/Character.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/save/AccountIOHandler.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
constexpr int kEnterDungeonPriority = 140;

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }
const DataManager* Data() { return DataManager::Instance(); }

}  // namespace

PlayerManager::PlayerManager() = default;
PlayerManager::~PlayerManager() = default;

std::string PlayerManager::AccountPath() {
    return (std::filesystem::path(eng::Folders::Data()) / "account.sav").string();
}

void PlayerManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _cloud = _cloudEnabling = eng::Preferences::GetInt(std::string(GameConstant::Cloud), 0) > 0;
    // An unreadable file is set aside by the loader, never overwritten by the fresh account.
    _account = AccountIOHandler::Load(AccountPath());
    if (!_account) _account = Account4::Create();
    if (auto* bus = Bus()) {
        bus->Register(EventNames::LoadHome, EventHandler::Bind<&PlayerManager::OnEnterHome>(this), kPriority);
        bus->Register(EventNames::LoadDungeon, EventHandler::Bind<&PlayerManager::OnEnterDungeon>(this),
                      kEnterDungeonPriority);
    }
    StartTask(StartUp());
}

void PlayerManager::Release() {
    if (auto* bus = Bus()) {
        bus->Unregister(EventNames::LoadHome, EventHandler::Bind<&PlayerManager::OnEnterHome>(this));
        bus->Unregister(EventNames::LoadDungeon, EventHandler::Bind<&PlayerManager::OnEnterDungeon>(this));
    }
    BehaviourEx::Release();
}

eng::Task PlayerManager::StartUp() {
    while (!_account) co_await eng::NextFrame();
    const DataManager* data = Data();
    if (!data) co_return;
    _currentTutorial = data->GetId<TutorialInfo>(_account->completedTutorial) + 1;
    _account->VerifyHeroes();
    _curHeroId = 0;
    const auto& chosen = _account->CurrentHeroOfArtifactSet();
    if (chosen && !chosen->empty()) {
        const auto* set = data->GetData<ArtifactSetInfo>(data->GetId<ArtifactSetInfo>(*chosen));
        if (set) _curHeroId = set->player;
    }
}

const HeroInfo* PlayerManager::Hero() const {
    const DataManager* data = Data();
    return data ? data->GetData<HeroInfo>(_curHeroId) : nullptr;
}

int PlayerManager::SuitLevel() const { return _account ? _account->CompToolLevel() : 0; }

std::unique_ptr<Character> PlayerManager::GetCharacter() const {
    auto c = Model::Create<Character>();
    const HeroInfo* hero = Hero();
    const DataManager* data = Data();
    const SuitInfo* suit = data ? data->GetData<SuitInfo>(SuitLevel()) : nullptr;
    std::array<float, 3> suitAttributes{};
    if (suit)
        for (std::size_t i = 0; i < suitAttributes.size() && i < suit->attributes.size(); ++i)
            suitAttributes[i] = static_cast<float>(suit->attributes[i]);
    const auto attr = [this](PlayerAttr a) { return static_cast<float>(_playerAttributes[static_cast<std::size_t>(a)]); };
    if (!hero) {
        Log::Error("hero {0} has no record", _curHeroId);
        c->SetData({1.0f, 0.0f, 0.0f});
        return c;
    }
    c->SetData({static_cast<float>(hero->hp) + suitAttributes[0] + attr(PlayerAttr::Endurance) * hero->enduranceFactor,
                static_cast<float>(hero->defence) + suitAttributes[1] + attr(PlayerAttr::Agile) * hero->agileFactor,
                static_cast<float>(hero->attack) + suitAttributes[2] + attr(PlayerAttr::Strength) * hero->strengthFactor});
    return c;
}

std::vector<int> PlayerManager::GetInitInventory() const {
    std::vector<int> ids;
    const HeroInfo* hero = Hero();
    const DataManager* data = Data();
    if (!hero || !data) return ids;
    for (const std::string& key : hero->inventory) ids.push_back(data->GetId<InventoryItemInfo>(key));
    return ids;
}

IntIntPair PlayerManager::GetLightSettings() const {
    const HeroInfo* hero = Hero();
    return hero ? IntIntPair(hero->lightMax, hero->light) : IntIntPair(0, 0);
}

float PlayerManager::GetPlayerAttributeUpgrade(PlayerAttr attr) const {
    const HeroInfo* hero = Hero();
    if (!hero) return 0.0f;
    switch (attr) {
        case PlayerAttr::Strength: return static_cast<float>(hero->strengthFactor);
        case PlayerAttr::Endurance: return static_cast<float>(hero->enduranceFactor);
        case PlayerAttr::Agile: return static_cast<float>(hero->agileFactor);
        case PlayerAttr::Luck: return static_cast<float>(hero->luckFactor);
        default: return 0.0f;
    }
}

std::array<int, 4> PlayerManager::GetScoreFactor() const {
    const HeroInfo* hero = Hero();
    if (!hero) return {};
    return {hero->floorScoreFactor, hero->roomScoreFactor, hero->killScoreFactor, hero->coinScoreFactor};
}

void PlayerManager::UpdatePlayerAttributes() {
    const HeroInfo* hero = Hero();
    _playerAttributes = {};
    _playerSkills = {};
    if (!hero) return;
    _playerAttributes = {hero->strength, hero->endurance, hero->agile, hero->luck};
    _playerSkills = {hero->alchemy, hero->blacksmith, hero->survival};
    const DataManager* data = Data();
    if (!data || !_account || !_account->artifacts) return;
    for (const auto& record : *_account->artifacts) {
        if (!record || !record->artifact || record->floor < 0 || record->cell < 0) continue;
        const auto* art = data->GetData<ArtifactInfo>(data->GetId<ArtifactInfo>(record->artifact->key));
        if (!art) continue;
        for (std::size_t i = 0; i < _playerAttributes.size() && i < art->playerAttributes.size(); ++i)
            _playerAttributes[i] += art->playerAttributes[i];
        for (std::size_t i = 0; i < _playerSkills.size() && i < art->skillAttributes.size(); ++i)
            _playerSkills[i] += art->skillAttributes[i];
    }
}

void PlayerManager::ChangeCoin(int delta) {
    _account->coin += delta;
    if (auto* bus = Bus()) bus->Call(EventNames::PlayerCoinChanged, EventArgs2Int(_account->coin, delta));
}

void PlayerManager::GetLevelResult(int coin, const std::vector<IntIntPair>& shard, int floor, int kill, int tiles) {
    ChangeCoin(coin);
    _account->SetCompToolLevel(0);
    const DataManager* data = Data();
    for (const IntIntPair& s : shard) {
        const std::string key = data ? data->GetKey<ShardInfo>(s.key) : "";
        if (key.empty()) {
            Log::Error("a run brought home shard {0}, which has no record; its {1} shard(s) are not added", s.key, s.val);
            continue;
        }
        _account->AddShard(key, s.val);
    }
    _account->bestFloors = std::max(_account->bestFloors, floor);
    _account->bestKills = std::max(_account->bestKills, kill);
    _account->bestRooms = std::max(_account->bestRooms, tiles);
    _account->bestCoins = std::max(_account->bestCoins, coin);
}

void PlayerManager::SaveDocument() {
    if (_account) AccountIOHandler::SerializeToFile(*_account, AccountPath());
}

bool PlayerManager::OnEnterHome(const EventArgs&) {
    _account->SetCompToolLevel(0);
    UpdatePlayerAttributes();
    SaveDocument();
    return false;
}

bool PlayerManager::OnEnterDungeon(const EventArgs&) {
    UpdatePlayerAttributes();
    SaveDocument();
    return false;
}

}  // namespace cq
