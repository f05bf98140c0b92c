#include <cstdio>

#include "app/Commands.h"

namespace cqapp {

int RunSave(const Args&) {
    std::fputs("cragmoor save: not available in this build yet\n", stderr);
    return 2;
}

}  // namespace cqapp
