// The canonical JSON form of a save file, for testers and tools: both levels' facts, the account after
// upgrading to the newest version, and the groups of paths that reach one shared record. The layout is
// fixed (see Dump) so that two dumps of the same account compare equal as text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/save/AccountIOHandler.h"

namespace cq {

class AccountJson final {
public:
    // {"outerVersion": N, "storedClass": "...", "account": {...}, "shared": [[paths], ...]}, UTF-8 with a
    // final newline. A container holding no container stands on one line; any other has a member per line,
    // indented two spaces per level.
    static std::string Dump(const StoredAccount& stored);
    // The same; false, with the reason, for an account whose shared records would print without bound.
    static bool Dump(const StoredAccount& stored, std::string& out, std::string& error);
    // Reads the canonical form back: the outer version and an account of the stored class holding the
    // members of that class. "shared" is not needed (records are then written unshared). False with the
    // field at fault in `error`.
    static bool Parse(std::string_view text, int& outerVersion, std::shared_ptr<Account>& account, std::string& error);
};

}  // namespace cq
