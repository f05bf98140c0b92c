#include <cstdio>

#include "app/Commands.h"

namespace cqapp {

int RunPack(const Args&) {
    std::fputs("cragmoor pack: not available in this build yet\n", stderr);
    return 2;
}

}  // namespace cqapp
