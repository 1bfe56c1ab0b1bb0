// The charts' PNG writer, read back by cairo's own PNG reader (libpng): every
// pixel as it was given, whatever the rows above it hold, and a refused
// write said as a failure.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_png.hpp"

namespace trident {
namespace {

constexpr int width = 7;
constexpr int height = 5;
constexpr int stride = 4 * width + 12;  // rows padded, as cairo may pad them

// A 7 × 5 image of native 0x00RRGGBB pixels: every channel different, a row
// repeating the row above, a row darker than the row above it (its Up
// differences wrap below zero), and the extremes 0 and 255.
std::vector<unsigned char> test_pixels() {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height, 0xAB);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int source_row = y == 2 ? 1 : y;  // row 2 repeats row 1
      std::uint32_t r = (37 * x + 91 * source_row) % 256;
      std::uint32_t g = (200 + 13 * x) % 256;
      std::uint32_t b = (255 - 40 * source_row + x) % 256;
      if (y == 3) r = g = b = 255 * (x % 2);  // black and white after colour
      if (y == 4) r = 255 - x, g = 0, b = 3;  // darker than white above it
      const std::uint32_t pixel = (r << 16) | (g << 8) | b;
      std::memcpy(&pixels[static_cast<std::size_t>(y) * stride + 4 * x], &pixel, 4);
    }
  }
  return pixels;
}

std::uint32_t pixel_at(const unsigned char* data, int row_stride, int x, int y) {
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * row_stride + 4 * x, 4);
  return pixel & 0xFFFFFFu;
}

struct Bytes {
  std::string data;
  std::size_t read = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* out, unsigned int length) {
  auto* bytes = static_cast<Bytes*>(closure);
  if (bytes->read + length > bytes->data.size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, bytes->data.data() + bytes->read, length);
  bytes->read += length;
  return CAIRO_STATUS_SUCCESS;
}

TEST(ChartPng, EveryPixelReadsBackAsItWasGiven) {
  const std::vector<unsigned char> pixels = test_pixels();
  for (const int level : {1, chart_png_level, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Bytes file;
    ASSERT_TRUE(write_chart_png(pixels.data(), width, height, stride, level,
                                [&](const unsigned char* data, unsigned int length) {
                                  file.data.append(reinterpret_cast<const char*>(data), length);
                                  return true;
                                }));
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(read_bytes, &file);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(file.read, file.data.size()) << "bytes after the image's end";
    ASSERT_EQ(cairo_image_surface_get_width(image), width);
    ASSERT_EQ(cairo_image_surface_get_height(image), height);
    const unsigned char* read = cairo_image_surface_get_data(image);
    const int read_stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(pixel_at(read, read_stride, x, y), pixel_at(pixels.data(), stride, x, y))
            << "at " << x << ", " << y;
      }
    }
    cairo_surface_destroy(image);
  }
}

TEST(ChartPng, ARefusedWriteIsAFailure) {
  const std::vector<unsigned char> pixels = test_pixels();
  int calls = 0;
  ASSERT_TRUE(write_chart_png(pixels.data(), width, height, stride, chart_png_level,
                              [&](const unsigned char*, unsigned int) { return ++calls > 0; }));
  // Each write refused in turn: the signature, every chunk's parts, the end.
  for (int refused = 1; refused <= calls; ++refused) {
    int call = 0;
    EXPECT_FALSE(write_chart_png(pixels.data(), width, height, stride, chart_png_level,
                                 [&](const unsigned char*, unsigned int) { return ++call != refused; }))
        << "write " << refused << " of " << calls << " refused";
  }
}

}  // namespace
}  // namespace trident
