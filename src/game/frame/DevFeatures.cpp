/*
 * Keeps one switch for the whole process; the build sets its starting value and SetDevFeatures
 * overrides it.
 */
#include "game/frame/DevFeatures.h"

namespace cq {
namespace {

#ifdef CQ_DEV_BUILD
constexpr bool kDevBuild = true;
#else
constexpr bool kDevBuild = false;
#endif

bool& Switch() {
    static bool on = kDevBuild;
    return on;
}

}  // namespace

bool DevFeatures() { return Switch(); }

void SetDevFeatures(bool on) { Switch() = on; }

}  // namespace cq
