// The game's record of the store transactions it has credited, kept in the data folder and written whole
// before and after each credit. An entry is "crediting" from just before the coins are added until the
// account holding them is saved, with the coins before and after, so that a game stopped in between can
// tell at its next start whether the saved account has the coins or not.
#pragma once

#include <map>
#include <string>

namespace cq {

class PurchaseLedger final {
public:
    enum class State { Crediting, Credited };
    struct Entry {
        std::string product;
        State state = State::Crediting;
        int coinsBefore = 0;
        int coinsAfter = 0;
    };

    explicit PurchaseLedger(std::string file);

    // Reads the file; one that cannot be read is set aside and reported, and its transactions are then
    // credited by nothing until a person looks (false).
    bool Load();
    // Each write is whole and atomic; false (reported) when the file cannot be written, and nothing changes.
    bool Begin(const std::string& transaction, const Entry& entry);
    bool Finish(const std::string& transaction);

    const Entry* Find(const std::string& transaction) const;
    const std::map<std::string, Entry>& Entries() const { return _entries; }
    bool Usable() const { return _usable; }

private:
    bool Save(const std::map<std::string, Entry>& entries);

    std::string _file;
    std::map<std::string, Entry> _entries;
    bool _usable = true;
};

}  // namespace cq
