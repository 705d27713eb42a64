#pragma once

namespace tarnsel {

// Marks a float that has not been set (parameter curves use it). It is a
// not-a-number value, so it never equals anything, itself included: test
// for it with std::isnan. Any not-a-number value counts as missing.
inline constexpr float NO_VALUE = __builtin_bit_cast(float, 0x7F800001u);

}  // namespace tarnsel
