// How the save classes map onto the remoting object model: their stored class names, members in the
// formatter's order and types, and the conversions both ways that keep shared records shared.
#pragma once

#include <memory>
#include <string>

#include "engine/nrbf/NrbfMapping.h"
#include "game/save/SaveObject.h"

namespace cq {

class SaveClasses final {
public:
    // The graph of `obj` (an account of any version or the outer handler), class records naming `library`.
    static eng::NrbfObject* ToGraph(const SaveObject& obj, eng::NrbfBuilder& builder, const std::string& library,
                                    std::string& error);
    // The object a graph holds, or none with the reason (naming the member at fault) in `error`.
    static std::shared_ptr<SaveObject> FromGraph(const eng::NrbfObject& root, std::string& error);
};

}  // namespace cq
