// The libFuzzer program of one target, named by FUZZ_TARGET when it is built.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::Target* target = [] {
        const fuzz::Target* found = fuzz::findTarget(FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target %s\n", FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run(data, size);
    return 0;
}
