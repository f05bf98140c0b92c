// The small pair records that tables author their weighted lists and references with.
#pragma once

#include <string>
#include <utility>

namespace cq {

struct IntIntPair {
    int key = 0;
    int val = 0;
    IntIntPair() = default;
    IntIntPair(int k, int v) : key(k), val(v) {}
    bool operator==(const IntIntPair&) const = default;
};

struct StrIntPair {
    std::string key;
    int val = 0;
    // A pair read from a save file may have no key at all (null there), which is kept apart from an empty
    // key so that the file reads and writes back unchanged; tables never set it.
    bool keyAbsent = false;
    StrIntPair() = default;
    StrIntPair(std::string k, int v) : key(std::move(k)), val(v) {}
    bool operator==(const StrIntPair&) const = default;
};

struct StrStrPair {
    std::string key;
    std::string val;
    StrStrPair() = default;
    StrStrPair(std::string k, std::string v) : key(std::move(k)), val(std::move(v)) {}
    bool operator==(const StrStrPair&) const = default;
};

struct StrStrIntPair {
    std::string type;
    std::string key;
    int val = 0;
    StrStrIntPair() = default;
    StrStrIntPair(std::string t, std::string k, int v) : type(std::move(t)), key(std::move(k)), val(v) {}
    bool operator==(const StrStrIntPair&) const = default;
};

}  // namespace cq
