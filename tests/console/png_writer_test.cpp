// A shot decodes to each colour number's colour of its palette, by day and
// at night, whatever encoding the writer chooses.

#include "console/png_writer.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/key_queue.hpp"
#include "console/night_palette.hpp"

namespace trident {
namespace {

// Decodes a file to three bytes a pixel, row after row, through libpng's simplified interface. The
// structure has to be zeroed and given its version before the read begins. The format is set after
// that and before the size is computed, because PNG_IMAGE_SIZE depends on it; asking for RGB makes
// libpng convert from whatever encoding the file has.
std::vector<std::uint8_t> read_rgb(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(screen_width));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(screen_height));
  return rgb;
}

TEST(PngWriter, PixelsDecodeToTheirPaletteColours) {
  KeyQueue keys;
  Screen screen{keys};
  // Every colour in bands and single pixels, and text over them.
  for (int y = 0; y < screen_height; ++y) screen.draw_line(0, y, screen_width - 1, y, y / 30);
  // Here x runs far past 15 as a colour number. The check below goes by the number the screen
  // holds, not by x.
  for (int x = 0; x < screen_width; x += 7) screen.set_pixel(x, (x * 13) % screen_height, x);
  screen.locate(12, 30);
  screen.print_text("Nereid 19.2", false);
  // The process number keeps test runs at the same time from writing the same file.
  const std::string path =
      testing::TempDir() + "png_writer_test-" + std::to_string(::getpid()) + ".png";
  for (const bool night : {false, true}) {
    const auto& palette = output_palette(night);
    write_png(screen, path, palette);
    const std::vector<std::uint8_t> rgb = read_rgb(path);
    // An ASSERT, because the loop indexes three bytes for each pixel and must not run on a shorter
    // buffer.
    ASSERT_EQ(rgb.size(), std::size_t{3} * screen_width * screen_height);
    for (std::size_t i = 0; i < screen.pixels().size(); ++i) {
      const std::uint32_t expected = palette[screen.pixels()[i]];
      // Packs the bytes as the palette has them, red highest: FF, 00, 00 becomes 0xFF0000.
      const std::uint32_t seen =
          std::uint32_t{rgb[3 * i]} << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
      ASSERT_EQ(seen, expected) << (night ? "night" : "day") << ", pixel " << i;
    }
  }
  std::remove(path.c_str());
}

// A set drops duplicates, so a size of 16 proves the reds distinct.
TEST(NightPalette, SixteenRedsInTheOrderOfTheDayColoursLightness) {
  std::set<std::uint32_t> reds;
  for (const std::uint32_t colour : night_palette_rgb) {
    EXPECT_EQ(colour & 0x00FFFF, 0u) << "green or blue in the night palette";
    reds.insert(colour);
  }
  EXPECT_EQ(reds.size(), 16u) << "two colours share a red";
  EXPECT_EQ(night_palette_rgb[0], 0x000000u) << "black stays black";
  EXPECT_EQ(night_palette_rgb[15], 0xFF0000u) << "white is the brightest red";
  // Brighter by day is brighter at night: light grey over dark grey, yellow
  // over light red, light green over green.
  for (const auto& [darker, lighter] : {std::pair{8, 7}, {12, 14}, {2, 10}, {1, 9}, {4, 12}}) {
    // With green and blue zero, comparing the whole numbers compares the reds.
    EXPECT_LT(night_palette_rgb[static_cast<std::size_t>(darker)],
              night_palette_rgb[static_cast<std::size_t>(lighter)]);
  }
  // Addresses are compared: output_palette must return the tables themselves, not copies.
  EXPECT_EQ(&output_palette(false), &palette_rgb);
  EXPECT_EQ(&output_palette(true), &night_palette_rgb);
}

}  // namespace
}  // namespace trident
