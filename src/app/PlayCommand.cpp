#include <cstdio>

#include "app/Commands.h"

namespace cqapp {

int RunPlay(const Args&) {
    std::fputs("cragmoor play: not available in this build yet\n", stderr);
    return 2;
}

}  // namespace cqapp
