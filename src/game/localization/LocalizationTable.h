// One language's texts: the authored pairs of key and text, in the order they were written, and the
// lookup built from them. A key without a text reads as the key itself, so a missing translation shows
// up on screen but never leaves a label blank.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cq {

class LocalizationTable final {
public:
    struct LocalizationPair {
        std::string key;
        std::string text;
    };
    // What is wrong with one part of an authored table; `key` is empty for a fault of the whole text.
    struct Fault {
        std::string key;
        std::string what;
    };

    LocalizationTable() = default;
    // The authored form: one JSON object of key to text, read in document order. Repeated keys are kept
    // as pairs (and reported), so that the content check and Build both see them. None when the text is
    // not such an object; texts that are not strings are left out and reported.
    static std::optional<LocalizationTable> Parse(std::string_view text, std::string name, std::vector<Fault>& faults);

    // Builds the lookup from the pairs. A repeated key keeps its first text and is logged: the content
    // check refuses such a table, so only a hand-made archive meets this.
    void Build();

    const std::string& operator[](const std::string& key) const;
    // The text of `key`, or null when the table has none.
    const std::string* Find(const std::string& key) const;

    const std::vector<LocalizationPair>& Content() const { return _content; }
    const std::string& Name() const { return _name; }

private:
    std::string _name;  // where the table came from, for log lines
    std::vector<LocalizationPair> _content;
    std::unordered_map<std::string, std::string> _contentTable;
};

}  // namespace cq
