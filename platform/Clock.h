#pragma once

#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock, wrapping at 2^32.
std::uint32_t monotonicMs();

}  // namespace platform
