// The text keys the code itself shows (the content's own keys are found in the content). Code that
// starts showing a new key adds it here, so that the content check knows it needs a text.
#pragma once

#include <string>
#include <vector>

namespace cq {

struct CodeTextKey {
    std::string file;  // where the key is written in the code
    std::string name;  // the constant that holds it
    std::string key;
};

const std::vector<CodeTextKey>& CodeTextKeys();

}  // namespace cq
