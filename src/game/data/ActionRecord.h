// A rule as content authors it: the name of an action, condition or skill and its parameter strings.
#pragma once

#include <string>
#include <vector>

namespace cq {

struct ActionRecord {
    std::string action;
    std::vector<std::string> parameters;
};

}  // namespace cq
