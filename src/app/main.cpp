#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("Cragmoor Quest 1.1.70");
        return 0;
    }
    return 0;
}
