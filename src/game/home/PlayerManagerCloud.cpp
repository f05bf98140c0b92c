// PlayerManager's cloud branch: when the account goes to and comes from the cloud copy, and what the
// cloud dialogs hear of it.
#include "engine/platform/Preferences.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/iCloudFileManager.h"

namespace cq {

namespace {

// The cloud copy goes by the same name as the local file that AccountPath points to, so
// LocalToCloud needs just this one name, and status entries are matched against it too.
constexpr const char* kDocument = "account.sav";
constexpr float kTimeout = 10;
constexpr float kQueryInterval = 60;

iCloudFileManager& Files() { return *iCloudFileManager::Instance(); }

void Raise(std::string_view event, int value) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(event, EventArgs1Int(value));
}
void Raise(std::string_view event) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(event);
}

// The request is handed in because _panelRequest is a private static of PlayerManager, which a
// free function can not reach. With no interface plugged in the call does nothing.
void Panel(const std::string& name, bool open, const PlayerManager::PanelRequest& request) {
    if (request) request(name, open);
}

}  // namespace

// Wraps a callback so that it runs only while _alive still exists. When the manager is gone the
// answer is dropped and f is not called at all, so nobody further up hears of it. The return type
// is deduced, so this definition has to stand above the methods that use it.
template <typename F>
auto PlayerManager::WhileAlive(F f) {
    std::weak_ptr<bool> alive = _alive;
    return [alive, f](auto&&... args) {
        if (alive.lock()) f(std::forward<decltype(args)>(args)...);
    };
}

// Without `cloud` the callback runs before this method returns; with it, the answer may come on a
// later frame. Callers must therefore have their state ready before they call.
void PlayerManager::SaveDocument(bool cloud, SaveCallback callback) {
    // Held saves go nowhere, not even to the cloud: a first upload copies the local file, which is the
    // unreadable one.
    if (!_account || _savingHeld) {
        if (callback) callback(false);
        return;
    }
    const bool local = AccountIOHandler::SerializeToFile(*_account, AccountPath());
    if (!cloud) {
        if (callback) callback(local);
        return;
    }
    auto told = [callback](bool ok, CloudError) {
        if (callback) callback(ok);
    };
    // An existing cloud document is overwritten with the account serialized from memory; the first
    // upload instead copies the local file, which is why the local write above has to come first.
    if (Files().FileExists(kDocument, true)) {
        // The buffer is given its full size beforehand and `length` tells how much of it was
        // filled, so both go to WriteFile. A length of 0 or less means nothing was serialized, and
        // the cloud copy is left alone.
        std::string buffer(AccountIOHandler::kInnerBufferSize, '\0');
        const auto length = AccountIOHandler::SerializeToMemory(*_account, buffer);
        if (length <= 0) {
            if (callback) callback(false);
            return;
        }
        Files().WriteFile(kDocument, true, buffer, static_cast<int>(length), told, kTimeout);
    } else {
        Files().LocalToCloud(kDocument, told, kTimeout);
    }
}

// The callback's success means that the account was adopted, not merely that the download arrived:
// a file that is empty or does not parse turns `ok` back to false.
void PlayerManager::LoadDocument(SaveCallback callback) {
    Files().DownloadFile(kDocument, WhileAlive([this, callback](bool ok, CloudError) {
        if (ok) {
            std::string bytes;
            const int size = Files().GetFileSize(kDocument, true);
            // An empty or missing file gives -1 here, which skips the parsing and ends in the same
            // branch as an unreadable account.
            const int read = size > 0 ? Files().ReadFile(kDocument, true, bytes) : -1;
            std::shared_ptr<Account4> account = read > 0 ? AccountIOHandler::DeserializeFromMemory(bytes, read) : nullptr;
            if (account) {
                AdoptAccount(account);
                // The local file follows, so that a start without the cloud finds the same progress
                // (unless it is an unreadable file that is kept).
                if (!_savingHeld) AccountIOHandler::SerializeToFile(*_account, AccountPath());
            } else {
                // The progress in play is kept rather than replaced by a fresh account; the cloud copy
                // stays where it is for the player to look at.
                Log::Warn("the cloud copy of {0} is not a readable account; the progress on this device is kept", kDocument);
                ok = false;
            }
        }
        if (callback) callback(ok);
    }), kTimeout);
}

// Only begins the switch: _cloud stays false until OnCloudDownload has seen a transfer succeed.
// Until then _cloudEnabling makes the status callback raise CloudDownload instead of looking for
// conflicts.
void PlayerManager::EnableCloud() {
    if (_cloud) return;
    if (!Files().CloudEnabled()) {
        Panel("iCloud_Sync_dialog2", false, _panelRequest);
        Panel("iCloud_Sync_exception", true, _panelRequest);
        return;
    }
    _cloudEnabling = true;
    // A second call before sync is on keeps the callback already registered, so one status does
    // not raise the event twice.
    if (!_cloudQuery) _cloudQuery = Files().RegisterQueryCallback(WhileAlive([this] { onGetCloudDocumentStatus(); }));
    Files().StartQuery(kDocument, kQueryInterval);
}

void PlayerManager::DisableCloud() {
    if (!_cloud) return;
    Files().StopQuery();
    _cloudQuery = 0;
    SaveDocument(false, nullptr);
    _cloud = false;
    _cloudEnabling = false;
    eng::Preferences::SetInt(std::string(GameConstant::Cloud), 0);
    Raise(EventNames::CloudDisabled);
}

// Serves two phases. While sync is being enabled it reports whether a cloud copy exists, -1 for
// yes and 0 for no, and does nothing else; once that phase is over it speaks up only for a
// document in conflict.
void PlayerManager::onGetCloudDocumentStatus() {
    const auto list = Files().GetFileStatus();
    const FileStatus* doc = nullptr;
    if (list)
        for (const FileStatus& f : *list)
            if (f.FSName == kDocument) doc = &f;
    if (doc) Log::Debug("found doc file : {0}", doc->FSName);
    if (_cloudEnabling && !_cloud) {
        if (doc) Log::Debug("get document from cloud.");
        Raise(EventNames::CloudDownload, doc ? -1 : 0);
        return;
    }
    if (doc && doc->Conflict) Raise(EventNames::CloudConflict);
}

bool PlayerManager::OnEnableCloud(const EventArgs&) {
    EnableCloud();
    return false;
}

bool PlayerManager::OnDisableCloud(const EventArgs&) {
    DisableCloud();
    return false;
}

bool PlayerManager::OnUploadDocument(const EventArgs&) {
    Panel("document_sync", true, _panelRequest);
    // With sync off this is a local save whose callback runs at once, so the dialog opens and
    // closes within this call. The lambda captures nothing and uses a static, so it needs no
    // WhileAlive.
    SaveDocument(_cloud, [](bool) { Panel("document_sync", false, _panelRequest); });
    return false;
}

bool PlayerManager::OnDownloadDocument(const EventArgs&) {
    Panel("document_sync", true, _panelRequest);
    Files().DownloadFile(kDocument, [](bool, CloudError) { Panel("document_sync", false, _panelRequest); }, kTimeout);
    return false;
}

bool PlayerManager::OnRemoveDocument(const EventArgs&) {
    Files().RemoveFile(kDocument, true, [](bool ok, CloudError) { Log::Debug("remove file {0}: {1}", kDocument, ok); }, kTimeout);
    return false;
}

// Carries out the choice in the first argument: 0 uploads this device's account, 1 takes the
// cloud's. Other values, among them the -1, 3 and 4 raised on CloudDownload in this code, match
// neither branch and change nothing.
bool PlayerManager::OnCloudDownload(const EventArgs& args) {
    const int choice = args.Int(0);
    // Runs only after a transfer succeeded, so a failed one leaves both _cloud and the stored
    // preference as they were.
    const auto enabled = [this] {
        _cloud = true;
        _cloudEnabling = false;
        eng::Preferences::SetInt(std::string(GameConstant::Cloud), 1);
    };
    if (choice == 0) {
        // The player keeps this device's progress: it may replace the cloud copy the status showed.
        Files().AdoptCloudVersion(kDocument);
        // While saving is held SaveDocument answers false at once, so this ends in the failure
        // branch and sync stays off.
        SaveDocument(true, WhileAlive([this, enabled](bool ok) {
            if (ok) {
                Log::Debug("enabled cloud.");
                enabled();
                Raise(EventNames::CloudEnabled, 5);
            } else {
                Log::Debug("enable cloud failed");
                _cloudEnabling = false;
                Raise(EventNames::CloudEnabled, 0);
            }
        }));
    } else if (choice == 1) {
        LoadDocument(WhileAlive([this, enabled](bool ok) {
            if (ok) {
                enabled();
                Raise(EventNames::CloudDownload, 4);
            } else {
                Log::Debug("open file failed.");
                _cloudEnabling = false;
                Raise(EventNames::CloudDownload, 3);
            }
        }));
    }
    return false;
}

}  // namespace cq
