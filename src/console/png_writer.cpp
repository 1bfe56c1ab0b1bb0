#include "console/png_writer.hpp"

#include <png.h>
#include <zlib.h>

#include <array>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "base/quoted_word.hpp"
#include "console/atomic_file.hpp"

namespace trident {

std::string png_library_version() {
  return png_get_libpng_ver(nullptr);
}

namespace {

// The picture as PNG bytes, written by libpng into memory. libpng reports
// a failure by a long jump back to the setjmp below, so nothing in this
// function's frame after it needs a destructor.
struct PngBytes {
  std::vector<png_byte> bytes;
  std::string error;
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
  out->bytes.insert(out->bytes.end(), data, data + length);
}

void flush_nothing(png_structp /*png*/) {}

void keep_error(png_structp png, png_const_charp message) {
  static_cast<PngBytes*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void ignore_warning(png_structp /*png*/, png_const_charp /*message*/) {}

// Two colour numbers to a byte, the left one in the high half. Eight
// pixels at a time where the machine is little-endian: in each 16-bit lane
// of the eight bytes the left pixel is the low byte.
void pack_pixels(const std::array<std::uint8_t, screen_width * screen_height>& pixels,
                 std::array<png_byte, screen_width / 2 * screen_height>& packed) {
  std::size_t at = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t low_nibbles = 0x000F000F000F000FULL;
    for (; at + 4 <= packed.size(); at += 4) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, pixels.data() + 2 * at, 8);
      // Each lane's low byte becomes left << 4 | right ...
      const std::uint64_t lanes = (eight & low_nibbles) << 4 | ((eight >> 8) & low_nibbles);
      // ... and the four low bytes are gathered.
      const std::uint64_t spread = lanes | lanes >> 8;
      const auto four =
          static_cast<std::uint32_t>((spread & 0xFFFF) | ((spread >> 16) & 0xFFFF0000));
      std::memcpy(packed.data() + at, &four, 4);
    }
  }
  for (; at < packed.size(); ++at) {
    packed[at] = static_cast<png_byte>((pixels[2 * at] & 15u) << 4 | (pixels[2 * at + 1] & 15u));
  }
}

// A 16-colour picture is long runs of one colour, and its rows are alike:
// 4 bits a pixel, rows unfiltered (a filter only turns runs into other runs)
// and zlib's run-length strategy, which finds exactly those runs and costs
// a fraction of a search for repeated strings. The file is a little larger
// than at zlib's default level.
bool encode(const std::array<std::uint8_t, screen_width * screen_height>& pixels,
            const std::array<png_color, 16>& colours,
            std::array<png_byte, screen_width / 2 * screen_height>& packed, PngBytes& out) {
  pack_pixels(pixels, packed);
  std::array<png_bytep, screen_height> rows{};
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = packed.data() + y * (screen_width / 2);

  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, keep_error, ignore_warning);
  if (png == nullptr) {
    out.error = "libpng could not start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (out.error.empty()) out.error = "libpng could not start";
    return false;
  }
  png_set_write_fn(png, &out, append_bytes, flush_nothing);
  png_set_IHDR(png, info, screen_width, screen_height, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void write_png(const Screen& screen, const std::string& path,
               const std::array<std::uint32_t, 16>& palette) {
  std::array<png_color, 16> colours{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    colours[colour].red = static_cast<png_byte>(palette[colour] >> 16);
    colours[colour].green = static_cast<png_byte>(palette[colour] >> 8);
    colours[colour].blue = static_cast<png_byte>(palette[colour]);
  }
  auto packed = std::make_unique<std::array<png_byte, screen_width / 2 * screen_height>>();
  PngBytes png;
  png.bytes.reserve(16 * 1024);
  if (!encode(screen.pixels(), colours, *packed, png)) {
    throw OutputError("cannot encode the picture " + quoted_word(path, '"', path_shown_limit) +
                      ": " + png.error);
  }
  write_file_atomically(
      path, std::string_view(reinterpret_cast<const char*>(png.bytes.data()), png.bytes.size()),
      "picture");
}

}  // namespace trident
