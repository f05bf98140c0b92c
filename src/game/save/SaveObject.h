// The root classes the save serializer writes and reads (the account versions and the outer handler):
// each knows the class name it is stored under.
#pragma once

#include <string_view>

namespace cq {

class SaveObject {
public:
    virtual ~SaveObject() = default;
    virtual std::string_view ClassName() const = 0;
};

}  // namespace cq
