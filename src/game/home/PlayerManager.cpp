/*
 * Keeps the player's account in play and carries out what the player does at home: floors, rooms,
 * artifacts, suit, recipes, hero and coins. Init loads or creates the account and registers the
 * handler table; StartUp then has TakeUpAccount derive the tutorial step, hero and hero skills, a
 * path AdoptAccount shares when another account takes over. A typical handler checks the event's
 * integers, looks up the data record, compares its price with the coins held, changes the account
 * and saves. Attributes and skills are derived state: UpdatePlayerAttributes must run after the
 * hero or the placed artifacts change, or GetCharacter works with old numbers.
 */
#include "game/home/PlayerManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "game/character/Character.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/home/HomeDataCheck.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/iCloudFileManager.h"

namespace cq {

namespace {

// Each event occurs once in the table below, so a priority ranks a handler only against other
// listeners of the same event, not against its neighbours in the table.
constexpr int kPriority = 200;
constexpr int kEnterDungeonPriority = 140;
constexpr int kChangeHeroPriority = 150;

// Both lookups can yield null, which is why callers test the result before use; neither pointer is
// kept between calls.
EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }
const DataManager* Data() { return DataManager::Instance(); }

// Every bus handler of the manager with its priority; registered in Init and removed in Release.
struct HandlerEntry {
    // A view, not a copy: the name it points to must outlive the table, as the EventNames
    // constants do.
    std::string_view event;
    bool (PlayerManager::*method)(const EventArgs&);
    int priority;
};
// Init walks the rows and Release clears the listeners together, so a new handler needs only a row
// here to be both registered and removed.
const HandlerEntry kHandlers[] = {
    {EventNames::AddFloor, &PlayerManager::OnAddFloor, kPriority},
    {EventNames::UnlockCell, &PlayerManager::OnUnlockCell, kPriority},
    {EventNames::EquipArtifact, &PlayerManager::OnEquipArtifact, kPriority},
    {EventNames::UseShard, &PlayerManager::OnUseShard, kPriority},
    {EventNames::ExchangeShard, &PlayerManager::OnExchangeShard, kPriority},
    {EventNames::LoadHome, &PlayerManager::OnEnterHome, kPriority},
    {EventNames::LoadDungeon, &PlayerManager::OnEnterDungeon, kEnterDungeonPriority},
    {EventNames::UpgradeSuit, &PlayerManager::OnUpgradeSuit, kPriority},
    {EventNames::IAPBuy, &PlayerManager::OnIAPSuccess, kPriority},
    {EventNames::UpgradeRecipe, &PlayerManager::OnUpgradeRecipe, kPriority},
    {EventNames::ChangeHero, &PlayerManager::OnChangeHero, kChangeHeroPriority},
    {EventNames::ArtifactSetComplete, &PlayerManager::OnArtifactSetCompleted, kPriority},
    {EventNames::SpeedupBuilding, &PlayerManager::OnSpeedupBuilding, kPriority},
    {EventNames::SpeedupRoom, &PlayerManager::OnSpeedupRoom, kPriority},
    {EventNames::EnableCloud, &PlayerManager::OnEnableCloud, kPriority},
    {EventNames::DisableCloud, &PlayerManager::OnDisableCloud, kPriority},
    {EventNames::UploadDocument, &PlayerManager::OnUploadDocument, kPriority},
    {EventNames::DownloadDocument, &PlayerManager::OnDownloadDocument, kPriority},
    {EventNames::RemoveDocument, &PlayerManager::OnRemoveDocument, kPriority},
    {EventNames::CloudDownload, &PlayerManager::OnCloudDownload, kPriority},
};

// A record with fewer integers than the event carries is a sender's fault: it is named and ignored
// rather than read past its end.
bool HasInts(const EventArgs& args, std::string_view event, int need) {
    // Extra integers are accepted. Callers return false after a failed check, before they have
    // touched the account.
    if (args.IntLen() >= need) return true;
    Log::Error("event {0} needs {1} integer value(s), the record holds {2}; ignored", event, need, args.IntLen());
    return false;
}

}  // namespace

PlayerManager::PlayerManager() = default;
PlayerManager::~PlayerManager() = default;

// The file name must stay the same as the one Init gives to the cloud query, or the query would
// watch for a different document.
std::string PlayerManager::AccountPath() {
    return (std::filesystem::path(eng::Folders::Data()) / "account.sav").string();
}

void PlayerManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // A preference that was never stored reads as 0 and so counts as sync off. Both flags start
    // out equal.
    _cloud = _cloudEnabling = eng::Preferences::GetInt(std::string(GameConstant::Cloud), 0) > 0;
    // An unreadable file is set aside by the loader, never overwritten by the fresh account; one that
    // could not be set aside holds every save back instead.
    _account = AccountIOHandler::Load(AccountPath(), _unreadableSave, _savingHeld);
    _savingHeldNotice = _savingHeld;
    if (!_account) _account = Account4::Create();
    // With sync on the cloud copy replaces the local one when it arrives; until then, or if it never
    // does, the game goes on from the local file.
    if (_cloud) {
        // The local account is already in place at this point, so the game has something to run on
        // while the cloud copy is on its way.
        LoadDocument(nullptr);
        _cloudQuery = iCloudFileManager::Instance()->RegisterQueryCallback([this] { onGetCloudDocumentStatus(); });
        iCloudFileManager::Instance()->StartQuery("account.sav", 60);
    }
    // The emptiness test keeps a second Init without a Release in between from registering the
    // handlers twice, which would charge and credit coins twice for one event.
    if (_listeners.Empty())
        for (const HandlerEntry& h : kHandlers) _listeners.Add(h.event, EventHandler(this, h.method), h.priority);
    // Comes after loading and registration; the task ends in TakeUpAccount, which needs an account
    // to read from.
    StartTask(StartUp());
}

void PlayerManager::Release() {
    _heroSkills.reset();
    _alive.reset();
    // The cloud file manager may already be gone at shutdown, hence the null test. A query number
    // of 0 means that nothing was registered, as when sync was off at Init.
    if (iCloudFileManager* files = iCloudFileManager::Current(); files && _cloudQuery) files->UnregisterQueryCallback(_cloudQuery);
    _cloudQuery = 0;
    _listeners.Clear();
    BehaviourEx::Release();
}

// Yields one frame at a time while there is no account, then derives the state that depends on it.
eng::Task PlayerManager::StartUp() {
    while (!_account) co_await eng::NextFrame();
    TakeUpAccount();
}

// Replaces the whole account and derives tutorial step, hero and skills anew, since those held
// until now belong to the old one. A null account is ignored and the current one stays in play.
void PlayerManager::AdoptAccount(std::shared_ptr<Account4> account) {
    if (!account) return;
    _account = std::move(account);
    TakeUpAccount();
}

// Derives the manager's own state from the account. Without the data tables nothing can be looked
// up, and the previous state is left as it was. Attributes are not computed here; that happens on
// entering the home or the dungeon.
void PlayerManager::TakeUpAccount() {
    const DataManager* data = Data();
    if (!data) return;
    // The account stores the last finished step, so the one in play is the next: a stored key with
    // id 4 makes step 5 current.
    _currentTutorial = data->GetId<TutorialInfo>(_account->completedTutorial.value_or("")) + 1;
    RepairHome(*_account);
    _account->VerifyHeroes();
    // Hero 0 is the fallback and stays in place when no set is chosen or the chosen set has no
    // record. The account stores the key of an artifact set rather than a hero number; the set's
    // player field names the hero.
    _curHeroId = 0;
    const auto& chosen = _account->CurrentHeroOfArtifactSet();
    if (chosen && !chosen->empty()) {
        const auto* set = data->GetData<ArtifactSetInfo>(data->GetId<ArtifactSetInfo>(*chosen));
        if (set) _curHeroId = set->player;
    }
    // Must follow the choice of hero, because the skills are built from the record that Hero()
    // finds for the current id.
    RebuildHeroSkills();
}

// The old skills go first, so a hero without a record, or a missing factory, leaves none rather
// than those of the previous hero.
void PlayerManager::RebuildHeroSkills() {
    _heroSkills.reset();
    const HeroInfo* hero = Hero();
    if (hero && _heroSkillFactory) _heroSkills = _heroSkillFactory(*hero);
}

void PlayerManager::SendEvent(const std::string& name, const std::vector<StrStrPair>& values) {
    if (_analytics) _analytics(name, values);
}

const HeroInfo* PlayerManager::Hero() const {
    const DataManager* data = Data();
    return data ? data->GetData<HeroInfo>(_curHeroId) : nullptr;
}

// Without an account the level is 0, the same level the suit returns to after a run.
int PlayerManager::SuitLevel() const { return _account ? _account->CompToolLevel() : 0; }

// Builds the hero's fighting values in the order health, defence, attack; the suit's three
// attributes must follow that order too. Each value is hero base plus suit bonus plus attribute
// points times the hero's factor: base health 100, suit 20, endurance 5 and factor 3 give 135. The
// attribute points come from the last UpdatePlayerAttributes.
std::unique_ptr<Character> PlayerManager::GetCharacter() const {
    auto c = Model::Create<Character>();
    const HeroInfo* hero = Hero();
    const DataManager* data = Data();
    const SuitInfo* suit = data ? data->GetData<SuitInfo>(SuitLevel()) : nullptr;
    // Starts at zero, so a suit level without a record, or a record with fewer than three
    // attributes, simply adds nothing for the rest.
    std::array<float, 3> suitAttributes{};
    if (suit)
        for (std::size_t i = 0; i < suitAttributes.size() && i < suit->attributes.size(); ++i)
            suitAttributes[i] = static_cast<float>(suit->attributes[i]);
    const auto attr = [this](PlayerAttr a) { return static_cast<float>(_playerAttributes[static_cast<std::size_t>(a)]); };
    if (!hero) {
        Log::Error("hero {0} has no record", _curHeroId);
        // Callers still get a usable character: health 1 with no defence or attack, instead of a
        // null pointer.
        c->SetData({1.0f, 0.0f, 0.0f});
        return c;
    }
    c->SetData({static_cast<float>(hero->hp) + suitAttributes[0] + attr(PlayerAttr::Endurance) * hero->enduranceFactor,
                static_cast<float>(hero->defence) + suitAttributes[1] + attr(PlayerAttr::Agile) * hero->agileFactor,
                static_cast<float>(hero->attack) + suitAttributes[2] + attr(PlayerAttr::Strength) * hero->strengthFactor});
    return c;
}

// Item ids keep the order of the hero's list, and a key listed twice yields two entries. Without a
// hero or data the list is empty.
std::vector<int> PlayerManager::GetInitInventory() const {
    std::vector<int> ids;
    const HeroInfo* hero = Hero();
    const DataManager* data = Data();
    if (!hero || !data) return ids;
    for (const std::string& key : hero->inventory) ids.push_back(data->GetId<InventoryItemInfo>(key));
    return ids;
}

// The pair's first value is the maximum, its second the hero's light; swapping them would still
// compile.
IntIntPair PlayerManager::GetLightSettings() const {
    const HeroInfo* hero = Hero();
    return hero ? IntIntPair(hero->lightMax, hero->light) : IntIntPair(0, 0);
}

// Gives the hero's factor for one attribute, that is, what a single point adds. For strength,
// endurance and agility these are the factors GetCharacter multiplies by.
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

// The order is floors, rooms, kills, coins, and callers must index it that way. Without a hero all
// four factors are zero.
std::array<int, 4> PlayerManager::GetScoreFactor() const {
    const HeroInfo* hero = Hero();
    if (!hero) return {};
    return {hero->floorScoreFactor, hero->roomScoreFactor, hero->killScoreFactor, hero->coinScoreFactor};
}

// Recomputes from the hero's base values instead of adjusting the old totals, so repeated calls
// never count an artifact twice. With base strength 4 and two placed artifacts giving 1 and 2, the
// total is 7 however often it runs.
void PlayerManager::UpdatePlayerAttributes() {
    const HeroInfo* hero = Hero();
    _playerAttributes = {};
    _playerSkills = {};
    if (!hero) return;
    // The order must match the PlayerAttr values, because GetCharacter uses them as indexes into
    // this array.
    _playerAttributes = {hero->strength, hero->endurance, hero->agile, hero->luck};
    _playerSkills = {hero->alchemy, hero->blacksmith, hero->survival};
    const DataManager* data = Data();
    if (!data || !_account || !_account->artifacts) return;
    for (const auto& record : *_account->artifacts) {
        // A negative floor or cell marks an artifact that stands in no room, and only placed ones
        // give their bonus.
        if (!record || !record->artifact || record->floor < 0 || record->cell < 0) continue;
        const auto* art = data->GetData<ArtifactInfo>(data->GetId<ArtifactInfo>(record->artifact->key));
        if (!art) continue;
        for (std::size_t i = 0; i < _playerAttributes.size() && i < art->playerAttributes.size(); ++i)
            _playerAttributes[i] += art->playerAttributes[i];
        for (std::size_t i = 0; i < _playerSkills.size() && i < art->skillAttributes.size(); ++i)
            _playerSkills[i] += art->skillAttributes[i];
    }
}

// Adds or, with a negative delta, spends. The balance is not checked here, so a caller that spends
// must compare price and coins first, and saving is also left to the caller. The event goes out
// after the change and carries the new total and the difference; a delta of 0 is reported as a
// gain.
void PlayerManager::ChangeCoin(int delta) {
    _account->coin += delta;
    if (auto* bus = Bus()) bus->Call(EventNames::PlayerCoinChanged, EventArgs2Int(_account->coin, delta));
    if (delta < 0)
        SendEvent("eco_coin_spend", {{"", std::to_string(-static_cast<long long>(delta))}});
    else
        SendEvent("eco_coin_get", {{"", std::to_string(delta)}});
}

// Books the outcome of a run: coins, shards and personal bests, with the suit back at level 0. It
// does not save by itself; OnEnterHome does so on the way back to the home.
void PlayerManager::GetLevelResult(int coin, const std::vector<IntIntPair>& shard, int floor, int kill, int tiles) {
    ChangeCoin(coin);
    _account->SetCompToolLevel(0);
    const DataManager* data = Data();
    // Shards arrive by numeric id but are stored by key. An id without a record is logged and
    // skipped, and the remaining shards are still added.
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
    // Whole tens of floors are reported: floor 9 sends nothing, floor 23 sends prog_level_2.
    if (floor > 9) SendEvent("prog_level_" + std::to_string(floor / 10));
    SendEvent("eco_coin_get_dungeon", {{"end_level", std::to_string(floor + 1)}, {"count", std::to_string(coin)}});
}

// Hands on the current sync setting, so the handlers need not know whether the cloud is on.
void PlayerManager::SaveDocument() { SaveDocument(_cloud, nullptr); }

bool PlayerManager::OnEnterHome(const EventArgs&) {
    _account->SetCompToolLevel(0);
    // Invalid placements must be cleared before the attributes are summed, or their bonuses would
    // still count; saving last stores the cleared placements as well.
    ValidArtifact();
    UpdatePlayerAttributes();
    SaveDocument();
    return false;
}

// Same order as on entering the home, but the suit level is kept, so a suit bought beforehand goes
// along into the run.
bool PlayerManager::OnEnterDungeon(const EventArgs&) {
    ValidArtifact();
    UpdatePlayerAttributes();
    SaveDocument();
    return false;
}

// ---- artifacts and sets ----

bool PlayerManager::IsArtifactCompleted(const std::string& artifactKey) const {
    // Complete means at least as many shards recorded as the artifact requires; one without a
    // record is never complete.
    const DataManager* data = Data();
    const auto* art = data ? data->GetData<ArtifactInfo>(data->GetId<ArtifactInfo>(artifactKey)) : nullptr;
    return art && _account->GetArtifactRecord(artifactKey) >= art->shardRequired;
}

bool PlayerManager::IsArtifactSetCompleted(int setId) const {
    const DataManager* data = Data();
    const auto* set = data ? data->GetData<ArtifactSetInfo>(setId) : nullptr;
    if (!set) return false;
    // The first incomplete artifact settles the answer. A set that lists no artifacts therefore
    // counts as completed.
    for (const std::string& key : set->artifacts)
        if (!IsArtifactCompleted(key)) return false;
    return true;
}

std::vector<int> PlayerManager::GetPortalLevels() const {
    std::vector<int> levels;
    const DataManager* data = Data();
    if (!data) return levels;
    // The record is read without a null test because IsArtifactSetCompleted is true only for a set
    // that has one.
    for (int id = 0; id < data->ArtifactSetCount(); ++id)
        if (IsArtifactSetCompleted(id)) levels.push_back(data->GetData<ArtifactSetInfo>(id)->portalLevel);
    return levels;
}

// Spends one shard of the set's kind on a randomly picked unfinished artifact of the set. Returns
// false with nothing spent when the set is unknown, no shard is held or the set is finished, which
// is what ends the loop in OnUseShard.
bool PlayerManager::UseShardForArtifactSet(int setId) {
    const DataManager* data = Data();
    const auto* set = data ? data->GetData<ArtifactSetInfo>(setId) : nullptr;
    if (!set) {
        Log::Error("artifact set {0} has no record; no shard used", setId);
        return false;
    }
    const std::string shardKey = data->GetKey<ShardInfo>(set->shard);
    if (shardKey.empty() || _account->GetShardCount(shardKey) <= 0) return false;

    // The key points into the set's own record and is not owned; lack is the number of shards
    // still missing before this use, at least 1 for each candidate.
    struct Candidate {
        const std::string* key;
        int lack;
    };
    std::vector<Candidate> candidates;
    for (const std::string& key : set->artifacts) {
        const auto* art = data->GetData<ArtifactInfo>(data->GetId<ArtifactInfo>(key));
        if (!art) {
            Log::Error("artifact set {0} names artifact {1}, which has no record", set->key, key);
            continue;
        }
        const int collected = _account->GetArtifactRecord(key);
        if (collected < art->shardRequired) candidates.push_back({&key, art->shardRequired - collected});
    }
    // Tested before the shard is taken, so a finished set costs the player nothing.
    if (candidates.empty()) return false;

    const Candidate picked = candidates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    if (_account->UseShard(shardKey, 1) <= 0) return false;
    _account->AddArtifactByShard(*picked.key, 1);
    EventDispatcher* bus = Bus();
    if (bus) bus->Call(EventNames::ArtifactComplete, EventArgs1Str1Int(*picked.key, picked.lack + 1));
    // A lack of 1 before this shard means it finished the artifact. If that artifact was also the
    // sole candidate, the whole set is now complete: with lacks of 1 and 3 the first pick finishes
    // only its artifact, while a single candidate lacking 1 finishes the set.
    if (picked.lack == 1) {
        if (candidates.size() == 1 && bus)
            bus->Call(EventNames::ArtifactSetComplete, EventArgs1Str1Int(*picked.key, setId));
        SendEvent("prog_relic_build", {{"", *picked.key}});
    }
    return true;
}

bool PlayerManager::OnUseShard(const EventArgs& args) {
    if (!HasInts(args, EventNames::UseShard, 2)) return false;
    const int setId = args.Int(0);
    const int count = args.Int(1);
    int uses = 0;
    while (uses < count && UseShardForArtifactSet(setId)) ++uses;
    // One save covers the whole batch. Asked for 5 uses with 3 shards held, the loop makes at most
    // 3 and then stops.
    SaveDocument();
    return false;
}

bool PlayerManager::OnExchangeShard(const EventArgs& args) {
    if (!HasInts(args, EventNames::ExchangeShard, 1)) return false;
    const DataManager* data = Data();
    const auto* shard = data ? data->GetData<ShardInfo>(args.Int(0)) : nullptr;
    if (!shard) {
        Log::Error("shard {0} has no record; nothing exchanged", args.Int(0));
        return false;
    }
    // Sells the entire stock of this kind. Coins are paid for the number UseShard reports as
    // taken: 7 shards at a price of 30 bring 210.
    const int taken = _account->UseShard(shard->key, _account->GetShardCount(shard->key));
    const int coins = taken * shard->price;
    ChangeCoin(coins);
    SendEvent("eco_coin_get_shard", {{"shard", shard->key}, {"count", std::to_string(coins)}});
    SaveDocument();
    return false;
}

bool PlayerManager::OnArtifactSetCompleted(const EventArgs& args) {
    const DataManager* data = Data();
    const std::string key = data ? data->GetKey<ArtifactSetInfo>(args.Int(0)) : "";
    if (key.empty()) return false;
    // The list is created on first need, and the search below keeps a set reported twice from
    // being listed twice. OnChangeHero later reads this list to decide which heroes may be chosen.
    if (!_account->UnlockedArtifactSet()) _account->SetUnlockedArtifactSet(NewStringList());
    auto& sets = *_account->UnlockedArtifactSet();
    if (std::find(sets.begin(), sets.end(), key) == sets.end()) sets.push_back(key);
    return false;
}

// ---- placements ----

void PlayerManager::EquipArtifact(const std::string& artifactKey, int floor, int cell) {
    // The placement changes first, because the attributes are summed from the placed artifacts.
    // Room and completion are not checked here; ValidArtifact does that on entering the home or
    // the dungeon.
    _account->SetArtifact(artifactKey, floor, cell);
    UpdatePlayerAttributes();
}

bool PlayerManager::OnEquipArtifact(const EventArgs& args) {
    if (!HasInts(args, EventNames::EquipArtifact, 3)) return false;
    const DataManager* data = Data();
    // The event carries floor, cell and artifact id in that order, while EquipArtifact takes the
    // artifact first.
    EquipArtifact(data ? data->GetKey<ArtifactInfo>(args.Int(2)) : "", args.Int(0), args.Int(1));
    return false;
}

// Takes artifacts out of rooms that are missing, locked or still being cleared, and takes out
// artifacts that are not complete. The record itself stays in the list with floor and cell at -1,
// the mark by which UpdatePlayerAttributes leaves it out.
void PlayerManager::ValidArtifact() {
    if (!_account->artifacts) return;
    for (const auto& record : *_account->artifacts) {
        if (!record || record->floor < 0 || record->cell < 0) continue;
        const std::string key = record->artifact ? record->artifact->key : std::string();
        int left = -1;
        // An unlocked room may still be under clearing: left then holds a positive remaining time,
        // and the room counts as closed for artifacts.
        const bool opened = _account->CellUnlocked(record->floor, record->cell, left);
        const auto* info = record->floor < _account->FloorCount()
                               ? (*_account->buildInfos)[static_cast<std::size_t>(record->floor)].get()
                               : nullptr;
        const bool exists = info && info->cells && static_cast<std::size_t>(record->cell) < info->cells->size();
        if (!exists)
            Log::Warn("floor {1} cell {2} not exist, removing artifact {0}", key, record->floor, record->cell);
        else if (!opened || left > 0)
            Log::Warn("floor {1} cell {2} is locked, removing artifact {0}", key, record->floor, record->cell);
        else if (!IsArtifactCompleted(key))
            Log::Warn("artifact {0} is not completed, removing it from floor {1} cell {2}", key, record->floor,
                      record->cell);
        else
            continue;
        record->floor = -1;
        record->cell = -1;
    }
}

// ---- hero, suit, recipes, purchases ----

bool PlayerManager::OnChangeHero(const EventArgs& args) {
    if (!HasInts(args, EventNames::ChangeHero, 1)) return false;
    const int heroId = args.Int(0);
    // Stays without a value until the choice proves allowed, which separates a refusal from the
    // choice of hero 0, for which no unlocked set is needed.
    std::optional<std::string> chosen;
    if (heroId == 0) {
        chosen = "";
    } else if (const DataManager* data = Data(); data && _account->UnlockedArtifactSet()) {
        for (const StoredString& key : *_account->UnlockedArtifactSet()) {
            if (!key) continue;
            const auto* set = data->GetData<ArtifactSetInfo>(data->GetId<ArtifactSetInfo>(*key));
            if (set && set->player == heroId) {
                chosen = key;
                break;
            }
        }
    }
    // A hero whose set is not unlocked is refused whole: the hero in play and the one stored stay the
    // same, so the next start brings back the hero the player had.
    if (!chosen) {
        Log::Warn("hero {0} is not unlocked; the hero stays {1}", heroId, _curHeroId);
        return false;
    }
    // The id must change first, since both the skills and the attributes are computed from the
    // hero it names.
    _curHeroId = heroId;
    RebuildHeroSkills();
    UpdatePlayerAttributes();
    _account->SetCurrentHeroOfArtifactSet(chosen);
    SaveDocument();
    return false;
}

// Buys the next suit level. A level without a record, as above the last one, and too few coins are
// both refused with true, whereas the other handlers here return false on each path.
bool PlayerManager::OnUpgradeSuit(const EventArgs&) {
    const DataManager* data = Data();
    const int level = _account->CompToolLevel() + 1;
    const auto* suit = data ? data->GetData<SuitInfo>(level) : nullptr;
    if (!suit || _account->coin < suit->price) return true;
    ChangeCoin(-suit->price);
    _account->SetCompToolLevel(level);
    SaveDocument();
    SendEvent("eco_coin_spend_camp", {{"comp_tool_level", std::to_string(level)}, {"count", std::to_string(suit->price)}});
    return false;
}

bool PlayerManager::OnUpgradeRecipe(const EventArgs& args) {
    if (!HasInts(args, EventNames::UpgradeRecipe, 1)) return false;
    const DataManager* data = Data();
    const auto* recipe = data ? data->GetData<RecipeInfo>(args.Int(0)) : nullptr;
    if (!recipe) {
        Log::Error("recipe {0} has no record; nothing upgraded", args.Int(0));
        return false;
    }
    // The current level picks the price of the next one. With costs 100 and 250, level 0 pays 100,
    // level 1 pays 250, and level 2 has no entry, so nothing is bought.
    const int level = _account->RecipeLevel(recipe->key);
    if (level >= 0 && static_cast<std::size_t>(level) < recipe->upgradeCosts.size() &&
        _account->coin >= recipe->upgradeCosts[static_cast<std::size_t>(level)]) {
        ChangeCoin(-recipe->upgradeCosts[static_cast<std::size_t>(level)]);
        _account->UpgradeRecipe(recipe->key);
        EventDispatcher* bus = Bus();
        if (bus) bus->Call(EventNames::RecipeUpgraded, args);
        // Followers cost nothing extra, and this loop does not go on to a follower's own
        // followers. With three products, a follower at level 1 rises to 2, while one at level 2
        // stays, because 2 + 1 reaches the product count.
        for (int followerId : recipe->alsoUpgrade) {
            const auto* follower = data->GetData<RecipeInfo>(followerId);
            if (!follower) {
                Log::Error("recipe {0} upgrades recipe {1} along with it, which has no record", recipe->key, followerId);
                continue;
            }
            // A follower rises with its leader whether or not it has upgrade steps of its own (most have none),
            // but stays at its last product: a level past it would make nothing.
            if (_account->RecipeLevel(follower->key) + 1 >= static_cast<int>(follower->products.size())) continue;
            _account->UpgradeRecipe(follower->key);
            if (bus) bus->Call(EventNames::RecipeUpgraded, EventArgs1Int(followerId));
        }
    }
    SaveDocument();
    return false;
}

bool PlayerManager::OnIAPSuccess(const EventArgs& args) {
    if (!HasInts(args, EventNames::IAPBuy, 1)) return false;
    const DataManager* data = Data();
    const auto* iap = data ? data->GetData<IapInfo>(args.Int(0)) : nullptr;
    if (!iap) {
        Log::Error("purchase {0} has no record; no coins credited", args.Int(0));
        return false;
    }
    // Coins are credited through ChangeCoin so that listeners learn the new total, and the save
    // follows at once.
    ChangeCoin(iap->count);
    SaveDocument();
    return false;
}

// ---- floors and rooms ----

bool PlayerManager::OnAddFloor(const EventArgs&) {
    const DataManager* data = Data();
    // Floors count from 0, so the present count is the number of the next floor: with floors 0 to
    // 2 standing, record 3 gives its price and building time. No record means the tower cannot
    // grow further.
    const auto* layer = data ? data->GetData<LayerInfo>(_account->FloorCount()) : nullptr;
    if (!layer || _account->coin < layer->cost) return false;
    _account->AddFloor(layer->time);
    ChangeCoin(-layer->cost);
    SaveDocument();
    return false;
}

bool PlayerManager::OnUnlockCell(const EventArgs& args) {
    if (!HasInts(args, EventNames::UnlockCell, 2)) return false;
    const int floor = args.Int(0);
    const int cell = args.Int(1);
    const DataManager* data = Data();
    const auto* layer = data ? data->GetData<LayerInfo>(floor) : nullptr;
    if (!layer || _account->coin < layer->gridCost) return false;
    // Paying for a room that does not exist, or again for one already open, would buy nothing.
    int left = -1;
    auto* info = floor < _account->FloorCount() ? (*_account->buildInfos)[static_cast<std::size_t>(floor)].get() : nullptr;
    // A room still being cleared already counts as unlocked, so it is refused here as well and
    // cannot be paid for twice.
    if (!info || !info->cells || cell < 0 || static_cast<std::size_t>(cell) >= info->cells->size() ||
        _account->CellUnlocked(floor, cell, left)) {
        Log::Warn("room {1} of floor {0} cannot be unlocked: it does not exist or is already open", floor, cell);
        return false;
    }
    info->UnlockCell(cell, layer->gridTime);
    ChangeCoin(-layer->gridCost);
    SaveDocument();
    // Rooms are numbered through the whole tower: at six rooms a floor, cell 3 on floor 2 is
    // reported as 15.
    SendEvent("eco_coin_spend_house", {{"grid_count", std::to_string(cell + floor * GameConstant::CellCount)},
                                       {"count", std::to_string(layer->gridCost)}});
    return false;
}

bool PlayerManager::OnSpeedupBuilding(const EventArgs& args) {
    if (!HasInts(args, EventNames::SpeedupBuilding, 2)) return false;
    // A non-zero first value means paying with coins, which finishes the floor at once; zero only
    // shortens the wait and costs nothing.
    const bool pay = args.Int(0) != 0;
    const int floor = args.Int(1);
    const DataManager* data = Data();
    const auto* layer = data ? data->GetData<LayerInfo>(floor) : nullptr;
    // Coins buy nothing for a floor that does not exist or is already built.
    if (!layer || _account->FloorBuildTime(floor) <= 0) return false;
    if (pay) {
        if (_account->coin < layer->speedupCost) return false;
        ChangeCoin(-layer->speedupCost);
    }
    // Charging comes first because this call saves, so coins and new finishing time are stored
    // together.
    SpeedupBuilding(floor, pay);
    return false;
}

bool PlayerManager::OnSpeedupRoom(const EventArgs& args) {
    if (!HasInts(args, EventNames::SpeedupRoom, 3)) return false;
    const bool pay = args.Int(0) != 0;
    const int floor = args.Int(1);
    const int cell = args.Int(2);
    const DataManager* data = Data();
    const auto* layer = data ? data->GetData<LayerInfo>(floor) : nullptr;
    int left = -1;
    // Coins buy nothing for a room that is locked, missing or already clear.
    if (!layer || !_account->CellUnlocked(floor, cell, left) || left <= 0) return false;
    if (pay) {
        if (_account->coin < layer->gridSpeedupCost) return false;
        ChangeCoin(-layer->gridSpeedupCost);
    }
    SpeedupRoom(floor, cell, pay);
    return false;
}

namespace {

// Moves a finishing time to now, or earlier by the fixed speed-up. With 1800 seconds, an end at
// 10:00 becomes 9:30, which may already lie in the past. A missing time is set to now. The result
// is a new object, so a holder of the old pointer keeps the old time. Widening before the
// multiplication by 1000 keeps the milliseconds from overflowing an int.
void Hasten(TimePtr& moment, bool completeImmediately) {
    if (completeImmediately || !moment)
        moment = SerializableTime::Now();
    else
        moment = std::make_shared<SerializableTime>(SerializableTime::FromWallClock(
            moment->ToWallClock() - static_cast<std::int64_t>(GameConstant::adSpeedupSeconds) * 1000));
}

}  // namespace

// The floor must exist, as it is used as an index directly; OnSpeedupBuilding rejects floors with
// no building time left before coming here.
void PlayerManager::SpeedupBuilding(int floor, bool completeImmediately) {
    Hasten((*_account->buildInfos)[static_cast<std::size_t>(floor)]->timeToComplete, completeImmediately);
    SaveDocument();
}

// Floor and cell must both exist and hold an entry; OnSpeedupRoom lets only an unlocked room with
// time left through.
void PlayerManager::SpeedupRoom(int floor, int cell, bool completeImmediately) {
    auto& info = (*_account->buildInfos)[static_cast<std::size_t>(floor)];
    Hasten((*info->cells)[static_cast<std::size_t>(cell)]->timeToComplete, completeImmediately);
    SaveDocument();
}

// ---- tutorial ----

void PlayerManager::MoveTutorialStep(bool save) {
    // Kept aside because the counter moves on below, while the stored key, the event and the
    // analytics all concern the step just finished. Without save the step advances only in memory,
    // and taking up the account again resumes after the last stored step.
    const int step = _currentTutorial;
    const DataManager* data = Data();
    const std::string key = data ? data->GetKey<TutorialInfo>(step) : "";
    // A step beyond the table has no key; storing none would send the player back to the first step.
    if (save && !key.empty()) {
        _account->completedTutorial = key;
        SaveDocument();
    }
    // The step moves on before the news goes out: a handler that reads the step in play, or a step that
    // passes at once and ends itself from within the news, then sees the next step, never the finished
    // one a second time.
    ++_currentTutorial;
    if (auto* bus = Bus()) bus->Call(EventNames::TutorialCompleted, EventArgs1Int(step));
    SendEvent("prog_tutorial_step", {{"", key}});
}

}  // namespace cq
