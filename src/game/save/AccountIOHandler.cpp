/*
 * Stores an account in two levels: the account becomes a byte stream, which is held with the
 * game's version in an AccountIOHandler, and that object is serialized again for the file or
 * buffer. Reading undoes both levels in Inspect, which keeps the stored class, and the Deserialize
 * methods then upgrade the account to Account4. Load adds the handling of a file that cannot be
 * read: it is moved aside, or the caller is told that it is stuck.
 */
#include "game/save/AccountIOHandler.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "game/frame/AppVersion.h"
#include "game/frame/Log.h"
#include "game/save/Serializer.h"

namespace cq {

namespace {

std::shared_ptr<Account4> Upgraded(const std::shared_ptr<Account>& account) {
    return account ? std::dynamic_pointer_cast<Account4>(account->Upgrade()) : nullptr;
}

}  // namespace

bool AccountIOHandler::MakeHandler(Account& account, AccountIOHandler& handler) {
    handler.version = AppVersion::ToInt(AppVersion::Version());
    // The time is set before serializing so that it is part of the stream; it stays changed when
    // the write is refused.
    account.updateTime = SerializableTime::Now();
    // The inner stream must fit the fixed buffer earlier builds read it into; a larger account is refused
    // rather than written in a form they cannot read. The stream is built directly rather than in a
    // zeroed buffer of that size, which would cost more than the whole write.
    std::string error;
    if (!Serializer::Serialize_binary(account, handler.data, error)) {
        Log::Error("error happened when writing to memory : {0}", error);
        return false;
    }
    // A stream of exactly kInnerBufferSize bytes still passes.
    if (handler.data.size() > kInnerBufferSize) {
        Log::Error("error happened when writing to memory : {0}",
                   "the stream of " + std::to_string(handler.data.size()) + " bytes exceeds the buffer of " +
                       std::to_string(kInnerBufferSize));
        return false;
    }
    return true;
}

bool AccountIOHandler::SerializeToFile(Account& account, const std::string& path) {
    AccountIOHandler handler;
    // When the account is refused, the && stops before the file is touched.
    return MakeHandler(account, handler) && Serializer::SerializeToFile(handler, path, true);
}

std::int64_t AccountIOHandler::SerializeToMemory(Account& account, std::string& buffer) {
    AccountIOHandler handler;
    if (!MakeHandler(account, handler)) return 0;
    return Serializer::SerializeToMemory(handler, buffer);
}

// The result in out is filled at the very end, so a false answer leaves it as it was. Messages
// about the inner level name AccountIOHandler.data, which tells them from those of the outer one.
bool AccountIOHandler::Inspect(std::string_view bytes, StoredAccount& out, std::string& error) {
    std::shared_ptr<SaveObject> outer = Serializer::Deserialize_binary(bytes, error);
    if (!outer) return false;
    auto handler = std::dynamic_pointer_cast<AccountIOHandler>(outer);
    if (!handler) {
        error = "the outer level holds " + std::string(outer->ClassName()) + ", not an AccountIOHandler";
        return false;
    }
    std::shared_ptr<SaveObject> inner = Serializer::Deserialize_binary(handler->data, error);
    if (!inner) {
        error = "AccountIOHandler.data: " + error;
        return false;
    }
    auto account = std::dynamic_pointer_cast<Account>(inner);
    if (!account) {
        error = "AccountIOHandler.data holds " + std::string(inner->ClassName()) + ", not an account";
        return false;
    }
    out.outerVersion = handler->version;
    out.account = std::move(account);
    out.outerSize = bytes.size();
    out.innerSize = handler->data.size();
    return true;
}

// Unlike MakeHandler, this writes the account as it is: updateTime stays, the caller gives the
// version, and failures go to error instead of the log.
bool AccountIOHandler::Encode(const Account& account, int outerVersion, std::string& out, std::string& error) {
    AccountIOHandler handler;
    handler.version = outerVersion;
    if (!Serializer::Serialize_binary(account, handler.data, error)) return false;
    if (handler.data.size() > kInnerBufferSize) {
        error = "the account's stream of " + std::to_string(handler.data.size()) + " bytes exceeds " +
                std::to_string(kInnerBufferSize);
        return false;
    }
    return Serializer::Serialize_binary(handler, out, error);
}

std::shared_ptr<Account4> AccountIOHandler::DeserializeFromFile(const std::string& path) {
    std::error_code ec;
    // A missing file is not an error here, so nothing is logged.
    if (!std::filesystem::exists(path, ec)) return nullptr;
    std::string bytes, error;
    StoredAccount stored;
    if (!eng::AtomicFile::Read(path, bytes)) error = "cannot read the file";
    // An empty error means the read succeeded; Inspect runs only then and so cannot replace the
    // message of a failed read.
    if (error.empty() && Inspect(bytes, stored, error)) return Upgraded(stored.account);
    Log::Error("error happened when openning file {1} : {0}", error, path);
    return nullptr;
}

std::shared_ptr<Account4> AccountIOHandler::DeserializeFromMemory(const std::string& buffer, int length) {
    std::string error;
    StoredAccount stored;
    // Only the first length bytes are read: a length of 10 with a 64-byte buffer gives Inspect a
    // view of 10 bytes, without a copy. The sign is tested before the cast to an unsigned type.
    if (length < 0 || static_cast<std::size_t>(length) > buffer.size())
        error = "length " + std::to_string(length) + " is outside the buffer of " + std::to_string(buffer.size());
    else if (Inspect(std::string_view(buffer).substr(0, static_cast<std::size_t>(length)), stored, error))
        return Upgraded(stored.account);
    Log::Error("error happened when reading memory : {0}", error);
    return nullptr;
}

std::shared_ptr<Account4> AccountIOHandler::Load(const std::string& path) {
    std::string setAside;
    bool stuck = false;
    return Load(path, setAside, stuck);
}

// None has three meanings. With no file, setAside is empty and stuck is false; with a file moved
// away, setAside holds its new name; with one that could not be moved, stuck is true and the
// caller must not save to path.
std::shared_ptr<Account4> AccountIOHandler::Load(const std::string& path, std::string& setAside, bool& stuck) {
    setAside.clear();
    stuck = false;
    eng::AtomicFile::RemoveStale(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    std::shared_ptr<Account4> account = DeserializeFromFile(path);
    if (account) return account;
    setAside = eng::AtomicFile::SetAside(path, "unreadable");
    stuck = setAside.empty();
    if (stuck)
        Log::Error("the unreadable account file {0} could not be set aside; a fresh account is played and nothing is "
                   "saved until the game starts again, so the file is never written over",
                   path);
    else
        Log::Warn("the unreadable account file {0} was moved to {1}; a fresh account is used", path, setAside);
    return nullptr;
}

}  // namespace cq
