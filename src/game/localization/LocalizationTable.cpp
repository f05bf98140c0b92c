/*
 * Parses a language table with a streaming JSON reader and serves lookups by key. PairReader
 * receives the parser's events, follows the nesting depth and writes pairs and faults straight
 * into the lists Parse gives it. Parse returns a table holding only the pairs; Build must run
 * before Find or operator[] can see them, while Content works at once.
 */
#include "game/localization/LocalizationTable.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/frame/Log.h"

namespace cq {

namespace {

// Reads the top-level object pair by pair; nlohmann's own objects would merge repeated keys silently.
class PairReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    PairReader(std::vector<LocalizationTable::LocalizationPair>& pairs, std::vector<LocalizationTable::Fault>& faults)
        : _pairs(pairs), _faults(faults) {}

    bool null() override { return Value("null"); }
    bool boolean(bool) override { return Value("a boolean"); }
    bool number_integer(number_integer_t) override { return Value("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Value("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Value("a number"); }
    bool binary(binary_t&) override { return Value("binary data"); }
    bool string(string_t& val) override {
        // Only strings directly inside the top-level object are texts. For {"a":"x","a":"y"} both
        // pairs are stored and one fault is added; deeper strings are ignored, as the value around
        // them was already reported by Open.
        if (_depth == 1 && _topIsObject) {
            if (!_seen.insert(_key).second) _faults.push_back({_key, "the key is repeated"});
            _pairs.push_back({_key, val});
        } else if (_depth == 0) {
            _topIsObject = false;
        }
        return true;
    }
    bool start_object(std::size_t) override { return Open("an object"); }
    bool start_array(std::size_t) override { return Open("a list"); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& val) override {
        // Keys of nested objects are passed over, so _key is always a key of the top-level object.
        if (_depth == 1) _key = val;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        _faults.push_back({"", "not valid JSON at byte " + std::to_string(position) + ": " + ex.what()});
        _valid = false;
        // False stops the parser. The empty key marks a fault of the whole text, which Parse looks
        // for afterwards.
        return false;
    }

    bool Valid() const { return _valid && _topIsObject; }

private:
    bool Value(const char* what) {
        if (_depth == 0) _topIsObject = false;
        else if (_depth == 1 && _topIsObject) _faults.push_back({_key, std::string("the text is ") + what + ", not a string"});
        return true;
    }
    bool Open(const char* what) {
        if (_depth == 0) {
            // The wording passed by start_object doubles as the test here, so the two strings must
            // stay equal.
            if (std::string_view(what) != "an object") _topIsObject = false;
        } else if (_depth == 1 && _topIsObject) {
            _faults.push_back({_key, std::string("the text is ") + what + ", not a string"});
        }
        // Raised after the checks, which need the depth of the value being opened, not of its
        // contents.
        ++_depth;
        return true;
    }
    bool Close() {
        --_depth;
        return true;
    }

    std::vector<LocalizationTable::LocalizationPair>& _pairs;
    std::vector<LocalizationTable::Fault>& _faults;
    std::set<std::string> _seen;
    std::string _key;
    // 0 outside the top-level value, 1 directly inside it: in {"a":{"b":"c"}} the key a is met at
    // 1 and b at 2.
    int _depth = 0;
    bool _valid = true;
    bool _topIsObject = true;
};

}  // namespace

std::optional<LocalizationTable> LocalizationTable::Parse(std::string_view text, std::string name,
                                                          std::vector<Fault>& faults) {
    LocalizationTable table;
    table._name = std::move(name);
    PairReader reader(table._content, faults);
    // The result is not needed, because parse_error records a failure that Valid then reports.
    nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    if (!reader.Valid()) {
        // Adds the general fault unless the last one already concerns the whole text. For [1] the
        // reader adds none, so this one explains the refusal; after a syntax error the parser's
        // message is enough.
        if (faults.empty() || !faults.back().key.empty())
            faults.push_back({"", "a language table is one JSON object of key to text"});
        return std::nullopt;
    }
    return table;
}

void LocalizationTable::Build() {
    // Clearing first lets Build run again on the same pairs without reporting each key as
    // repeated.
    _contentTable.clear();
    _contentTable.reserve(_content.size());
    for (const auto& pair : _content)
        if (!_contentTable.emplace(pair.key, pair.text).second)
            Log::Warn("{0}: the key {1} is repeated; its first text is kept", _name, pair.key);
}

const std::string& LocalizationTable::operator[](const std::string& key) const {
    const std::string* text = Find(key);
    // The reference points into the table or at the argument, so it lives no longer than whichever
    // it is.
    return text ? *text : key;
}

// A key with an empty text gives a pointer to an empty string, not null. The pointer holds until
// Build runs again or the table goes away.
const std::string* LocalizationTable::Find(const std::string& key) const {
    auto it = _contentTable.find(key);
    return it == _contentTable.end() ? nullptr : &it->second;
}

}  // namespace cq
