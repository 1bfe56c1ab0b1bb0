#include "console/night_palette.hpp"

#include "console/palette.hpp"

namespace trident {

// Red alone gives one dimension to tell colours apart, so the 16 reds are
// spread as evenly as the eye sees them: the CIE lightness L* of each red is
// a whole step of 53.2 / 15 = 3.55 above the one below, from black (L* 0)
// to full red (L* 53.2); no two colours share a red. The colours take these
// reds in the order of their own lightness by day (ties broken by colour
// number), so that what is bright stays bright and the picture reads as it
// does by day: black stays black, white text is the brightest red, the
// dark blue the darkest one.
//
//   rank:      0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15
//   red:       0  37  54  68  81  96 110 125 140 156 172 188 204 221 238 255
//   colour:    0   1   4   8   5   6   9  12   2   3  13   7  10  11  14  15
const std::array<std::uint32_t, 16> night_palette_rgb = {
    0x000000,  // 0 black
    0x250000,  // 1 blue            (37)
    0x8C0000,  // 2 green           (140)
    0x9C0000,  // 3 cyan            (156)
    0x360000,  // 4 red             (54)
    0x510000,  // 5 magenta         (81)
    0x600000,  // 6 brown           (96)
    0xBC0000,  // 7 light grey      (188)
    0x440000,  // 8 dark grey       (68)
    0x6E0000,  // 9 light blue      (110)
    0xCC0000,  // 10 light green    (204)
    0xDD0000,  // 11 light cyan     (221)
    0x7D0000,  // 12 light red      (125)
    0xAC0000,  // 13 light magenta  (172)
    0xEE0000,  // 14 yellow         (238)
    0xFF0000,  // 15 white          (255)
};

const std::array<std::uint32_t, 16>& output_palette(bool night) {
  return night ? night_palette_rgb : palette_rgb;
}

}  // namespace trident
