// The names of the analytics events the game sends and of their parameters, as the collectors know them.
#pragma once

#include <string_view>

namespace cq {

// Fixed texts that name what is reported: the first group goes out as event names, the second as
// the keys of named values. The member's name serves the code only, while its text is what the
// back ends receive; the first member is spelled usapp_app_start but sends "usage_app_start".
// AnalyticeManager copies these views into strings before sending, because its SendEvent takes
// std::string and a view does not convert to one by itself. Changing a text therefore changes the
// delivered name, even though the code still compiles.
struct AnalyticeEvent final {
    // Events.
    static constexpr std::string_view usapp_app_start = "usage_app_start";
    // Sent when the home scene loads, once for each AnalyticeManager object, whereas the event
    // above is sent each time StartSending builds the default back ends.
    static constexpr std::string_view usage_game_start = "usage_game_start";
    static constexpr std::string_view prog_tutorial_step = "prog_tutorial_step";
    static constexpr std::string_view prog_relic_build = "prog_relic_build";
    // Goes out with two named values, relic_id and count, the count written as decimal text.
    static constexpr std::string_view prog_relic_placed = "prog_relic_placed";
    static constexpr std::string_view prog_house_build = "prog_house_build";
    static constexpr std::string_view prog_run_detail = "prog_run_detail";
    static constexpr std::string_view prog_craft_item = "prog_craft_item";
    static constexpr std::string_view eco_coin_get = "eco_coin_get";
    static constexpr std::string_view eco_coin_spend = "eco_coin_spend";
    static constexpr std::string_view eco_shop_purchased = "eco_shop_purchased";
    // A prefix: "prog_level_" followed by the floor reached divided by ten.
    static constexpr std::string_view prog_level_ = "prog_level_";
    static constexpr std::string_view eco_coin_get_dungeon = "eco_coin_get_dungeon";
    static constexpr std::string_view eco_coin_get_shard = "eco_coin_get_shard";
    static constexpr std::string_view eco_coin_get_iap = "eco_coin_get_iap";
    static constexpr std::string_view eco_coin_spend_house = "eco_coin_spend_house";
    static constexpr std::string_view eco_coin_spend_camp = "eco_coin_spend_camp";

    // Parameters.
    static constexpr std::string_view tutorial_id = "tutorial_id";
    static constexpr std::string_view relic_id = "relic_id";
    static constexpr std::string_view house_level = "house_level";
    static constexpr std::string_view house_grid = "house_grid";
    static constexpr std::string_view attributes = "attributes";
    static constexpr std::string_view start_level = "start_level";
    static constexpr std::string_view end_level = "end_level";
    static constexpr std::string_view rooms = "rooms";
    static constexpr std::string_view kills = "kills";
    static constexpr std::string_view coins = "coins";
    static constexpr std::string_view recipe_id = "recipe_id";
    static constexpr std::string_view method = "method";
    // A key such as this one must not be empty: a lone entry with an empty key is sent as a single
    // unnamed value.
    static constexpr std::string_view count = "count";
    static constexpr std::string_view item_id = "item_id";
    static constexpr std::string_view dungeon = "dungeon";
    static constexpr std::string_view shard = "shard";
    static constexpr std::string_view iap = "iap";
    static constexpr std::string_view house = "house";
    static constexpr std::string_view comp_tool = "comp_tool";
    static constexpr std::string_view grid_count = "grid_count";
    static constexpr std::string_view comp_tool_level = "comp_tool_level";
};

}  // namespace cq
