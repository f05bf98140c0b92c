// What the tile set chose for one room: the look (material) of each of its parts and which parts show.
// The tile set writes it when it dresses a cell; the tile presentation draws the room from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace cq {

class RoomDressing final : public eng::Component {
public:
    enum class Part { back, front, floor, ceil, hornEdgeLeft, hornEdgeRight, verticalLeft, verticalRight, leftSide, rightSide, Count };
    static constexpr std::size_t kPartCount = static_cast<std::size_t>(Part::Count);
    // The child object names of the parts in a room template, in Part order.
    static const std::array<std::string_view, kPartCount>& PartNames();

    struct Look {
        std::string material;  // empty: the part keeps the look the template gave it
        bool shown = true;
    };

    // The room's template name and whether it dresses a blocked cell.
    std::string room;
    bool blocked = false;

    const Look& Get(Part part) const { return _looks[static_cast<std::size_t>(part)]; }
    void SetMaterial(Part part, std::string material);
    // Records the choice and shows or hides the part's object in the room, when the room has it.
    void Show(Part part, bool shown);

private:
    std::array<Look, kPartCount> _looks;
};

}  // namespace cq
