#pragma once

#include <cstddef>
#include <cstdint>

namespace CorvPixels {

// Three-byte pixels with red and blue exchanged: blue, green, red from src become red, green, blue in out
// (and back). out is src for a swap in place; otherwise the two may not overlap.
void SwapRedBlue(const uint8_t *src, uint8_t *out, size_t pixels);

} // namespace CorvPixels
