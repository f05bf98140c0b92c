#include <cstdio>

#include "app/Commands.h"

namespace cqapp {

int RunContent(const Args&) {
    std::fputs("cragmoor content: not available in this build yet\n", stderr);
    return 2;
}

}  // namespace cqapp
