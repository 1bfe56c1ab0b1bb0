// Cairo's pixels turned into a PNG's rows: every width, whichever way the
// machine converts (four pixels at a time or one by one), gives red, green
// and blue in that order and writes nothing past the row's spare bytes.

#include "chart/pixel_rows.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace trident {
namespace {

TEST(PixelRows, EachPixelBecomesRedGreenBlueAtEveryWidth) {
  for (int width = 1; width <= 13; ++width) {
    SCOPED_TRACE(width);
    // Pixels as cairo keeps them: a native word 0x00RRGGBB each.
    std::vector<unsigned char> source(4 * static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = static_cast<std::uint32_t>(0x10 + x) << 16 |
                                  static_cast<std::uint32_t>(0x80 + x) << 8 |
                                  static_cast<std::uint32_t>(0xE0 + x);
      std::memcpy(source.data() + 4 * x, &pixel, 4);
    }
    // A guard past the spare bytes must survive.
    std::vector<unsigned char> out(rgb_row_bytes(width) + 8, 0xA5);
    rgb_row_of_cairo(source.data(), width, out.data());
    for (int x = 0; x < width; ++x) {
      EXPECT_EQ(out[3 * x], 0x10 + x) << "red of " << x;
      EXPECT_EQ(out[3 * x + 1], 0x80 + x) << "green of " << x;
      EXPECT_EQ(out[3 * x + 2], 0xE0 + x) << "blue of " << x;
    }
    for (std::size_t i = rgb_row_bytes(width); i < out.size(); ++i) EXPECT_EQ(out[i], 0xA5) << i;
  }
}

}  // namespace
}  // namespace trident
