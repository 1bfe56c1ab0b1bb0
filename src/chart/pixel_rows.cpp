#include "chart/pixel_rows.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace trident {

namespace {

static_assert(std::endian::native == std::endian::little,
              "cairo's pixels are read as little-endian words: blue, green, red, unused");

// One pixel: its word byte-swapped holds red, green, blue in its low bytes;
// the fourth byte written is the next pixel's (or a spare).
inline void one_pixel(const unsigned char* source, unsigned char* out) {
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, source, 4);
  const std::uint32_t rgb = __builtin_bswap32(pixel) >> 8;
  std::memcpy(out, &rgb, 4);
}

using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Four pixels at a time, 16 bytes shuffled into 12 (with 4 spare written
// after them), then the rest one by one.
[[gnu::always_inline]] inline void by_fours(const unsigned char* source, int width,
                                            unsigned char* out) {
  int x = 0;
  for (; x + 4 <= width; x += 4, source += 16, out += 12) {
    Bytes16 four;
    std::memcpy(&four, source, 16);
    const Bytes16 rgb =
        __builtin_shufflevector(four, four, 2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, 3, 7, 11, 15);
    std::memcpy(out, &rgb, 16);
  }
  for (; x < width; ++x, source += 4, out += 3) one_pixel(source, out);
}

#if defined(__x86_64__)
// The shuffle is one instruction from SSSE3 on, which every x86-64 made
// since 2006 has; without it the compiler spells it out byte by byte.
[[gnu::target("ssse3")]] void by_fours_ssse3(const unsigned char* source, int width,
                                             unsigned char* out) {
  by_fours(source, width, out);
}
#endif

}  // namespace

void rgb_row_of_cairo(const unsigned char* source, int width, unsigned char* out) {
#if defined(__x86_64__)
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  if (has_ssse3) {
    by_fours_ssse3(source, width, out);
    return;
  }
#endif
  for (int x = 0; x < width; ++x, source += 4, out += 3) one_pixel(source, out);
}

}  // namespace trident
