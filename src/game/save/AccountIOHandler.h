// The outer level of the save file: the writing program's version and the inner stream that holds the
// account graph; and the account's file and memory operations over both levels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/save/Account.h"
#include "game/save/SaveObject.h"

namespace cq {

// What a save file holds, as it is stored (not yet upgraded).
struct StoredAccount {
    int outerVersion = 0;
    std::shared_ptr<Account> account;
    std::size_t outerSize = 0;
    std::size_t innerSize = 0;
};

class AccountIOHandler final : public SaveObject {
public:
    static constexpr std::size_t kInnerBufferSize = 1048576;

    int version = 0;
    std::string data;

    std::string_view ClassName() const override { return "AccountIOHandler"; }

    static bool SerializeToFile(Account& account, const std::string& path);
    // The account converted to Account4, or none (logged) when the file is missing or unreadable.
    static std::shared_ptr<Account4> DeserializeFromFile(const std::string& path);
    // Writes the outer level at the start of `buffer` (never grows it); answers its length, 0 on failure.
    static std::int64_t SerializeToMemory(Account& account, std::string& buffer);
    static std::shared_ptr<Account4> DeserializeFromMemory(const std::string& buffer, int length);

    // Both levels of a save as stored; false with the reason when the bytes are not an account's.
    static bool Inspect(std::string_view bytes, StoredAccount& out, std::string& error);
    // Both levels of `account` (as its own stored class, `updateTime` as it is) with the given outer version.
    static bool Encode(const Account& account, int outerVersion, std::string& out, std::string& error);

    // The game's start: reads the account file; a file that exists but cannot be read as an account is
    // renamed aside (never overwritten later) and the log says where it went, as does `setAside` (empty
    // when nothing was set aside). When the rename fails, `stuck` is set: the unreadable file is still at
    // `path`, and the caller must not write there. None when there is no usable account, so the caller
    // starts a fresh one.
    static std::shared_ptr<Account4> Load(const std::string& path, std::string& setAside, bool& stuck);
    static std::shared_ptr<Account4> Load(const std::string& path);

private:
    static bool MakeHandler(Account& account, AccountIOHandler& handler);
};

}  // namespace cq
