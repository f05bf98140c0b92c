#include "game/frame/DevFeatures.h"

namespace cq {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

bool& Switch() {
    static bool on = kDebugBuild;
    return on;
}

}  // namespace

bool DevFeatures() { return Switch(); }

void SetDevFeatures(bool on) { Switch() = on; }

}  // namespace cq
