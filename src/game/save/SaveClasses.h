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
    // The graph of `obj` (an account of any version or the outer handler), class records naming `library`;
    // written by the graph writer it gives the bytes Write gives, which the tests hold Write to.
    static eng::NrbfObject* ToGraph(const SaveObject& obj, eng::NrbfBuilder& builder, const std::string& library,
                                    std::string& error);
    // Appends the stream of `obj` to `out` straight from the C++ objects: the bytes the graph of ToGraph
    // would be written as, without making the graph. False (and `out` as it was) for an object that is no
    // save object.
    static bool Write(const SaveObject& obj, const std::string& library, std::string& out, std::string& error);
    // The object a graph holds, or none with the reason (naming the member at fault) in `error`.
    static std::shared_ptr<SaveObject> FromGraph(const eng::NrbfObject& root, std::string& error);
};

}  // namespace cq
