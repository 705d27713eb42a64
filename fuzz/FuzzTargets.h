#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The readers of outside data, each driven by arbitrary bytes. The libFuzzer
// programs call them, and so does the ordinary test run, which replays the
// inputs that once made them fail and the seeds below.
namespace fuzz {

struct Target {
    // Also the folder of the target's seeds and past findings.
    const char* name;
    // Hands the bytes to the reader and uses everything it made. A fault
    // shows as a crash or a sanitizer report, never as a return value.
    void (*run)(const std::uint8_t* data, std::size_t size);
    // Well-formed inputs, made by our own writers or taken from the demo.
    std::vector<std::string> (*seeds)();
};

const std::vector<Target>& targets();
// Null for a name no target has.
const Target* findTarget(const std::string& name);

}  // namespace fuzz
