// The subcommands of the cragmoor executable. Each takes the words after its own name and answers the
// process exit status: 0 for success, 1 for a fault found in the input, 2 for a usage or start-up error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cqapp {

using Args = std::vector<std::string>;

int RunPlay(const Args& args);
int RunSave(const Args& args);
int RunContent(const Args& args);
int RunPack(const Args& args);
int RunSim(const Args& args);
int RunCloud(const Args& args);

// The value of --clock-offset (play, sim): whole seconds, negative for the past, within a hundred years;
// false with the fault otherwise.
bool ClockOffset(const std::string& text, long& seconds, std::string& error);
// Reads --clock-at's local moment, "YYYY-MM-DD HH:MM:SS", as milliseconds on the wall clock's scale.
bool ClockAt(const std::string& text, std::int64_t& milliseconds, std::string& error);

}  // namespace cqapp
