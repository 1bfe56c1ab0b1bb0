#include "console/png_writer.hpp"

#include <png.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "console/atomic_file.hpp"
#include "console/quoted_word.hpp"

namespace trident {

const std::array<std::uint32_t, 16> palette_rgb = {
    0x000000,  // 0 black
    0x0000AA,  // 1 blue
    0x00AA00,  // 2 green
    0x00AAAA,  // 3 cyan
    0xAA0000,  // 4 red
    0xAA00AA,  // 5 magenta
    0xAA5500,  // 6 brown
    0xAAAAAA,  // 7 light grey
    0x555555,  // 8 dark grey
    0x5555FF,  // 9 light blue
    0x55FF55,  // 10 light green
    0x55FFFF,  // 11 light cyan
    0xFF5555,  // 12 light red
    0xFF55FF,  // 13 light magenta
    0xFFFF55,  // 14 yellow
    0xFFFFFF,  // 15 white
};

// libpng's simplified interface writes the colour numbers as a paletted
// image (4 bits a pixel for a palette of 16) into memory, and reports its
// failures in the image record rather than by a long jump; the file itself
// is written as every output is, so a failure leaves it as it was (libpng,
// left to write the file, removes the path when it fails).
void write_png(const Screen& screen, const std::string& path) {
  std::array<png_byte, 3 * 16> colour_map{};
  for (std::size_t colour = 0; colour < palette_rgb.size(); ++colour) {
    colour_map[3 * colour + 0] = static_cast<png_byte>(palette_rgb[colour] >> 16);
    colour_map[3 * colour + 1] = static_cast<png_byte>(palette_rgb[colour] >> 8);
    colour_map[3 * colour + 2] = static_cast<png_byte>(palette_rgb[colour]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = screen_width;
  image.height = screen_height;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(palette_rgb.size());
  // The first call measures the encoded picture, the second writes it.
  png_alloc_size_t size = 0;
  std::vector<unsigned char> encoded;
  bool done = png_image_write_to_memory(&image, nullptr, &size, 0, screen.pixels().data(),
                                        screen_width, colour_map.data()) != 0;
  if (done) {
    encoded.resize(size);
    done = png_image_write_to_memory(&image, encoded.data(), &size, 0, screen.pixels().data(),
                                     screen_width, colour_map.data()) != 0;
  }
  if (!done) {
    const std::string reason = image.message;
    png_image_free(&image);
    throw OutputError("cannot encode the picture " + quoted_word(path, '"', path_shown_limit) +
                      ": " + reason);
  }
  write_file_atomically(path, std::string_view(reinterpret_cast<const char*>(encoded.data()), size),
                        "picture");
}

}  // namespace trident
