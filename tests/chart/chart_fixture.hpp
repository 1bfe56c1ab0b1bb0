#pragma once
// Makes charts through the command, as a user would, into a fresh folder,
// and finds Neptune and the moons in a PNG by their colours.

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/commands.hpp"

namespace trident {

struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline CommandRun run_chart(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_chart_command(args, out, err);
  return {status, out.str(), err.str()};
}

inline CommandRun run_finder(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_finder_command(args, out, err);
  return {status, out.str(), err.str()};
}

class ChartFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process number keeps two runs of the suite on one machine apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("trident-chart-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string path(const std::string& file) const { return (folder_ / file).string(); }
  std::filesystem::path folder_;
};

// An 8-bit colour as the chart's palette gives it.
struct Rgb {
  int r, g, b;
};
inline constexpr Rgb neptune_colour{51, 115, 242};
inline constexpr Rgb triton_colour{242, 115, 0};
inline constexpr Rgb nereid_colour{13, 166, 51};

struct Blob {
  double x = 0;  // page units: the centroid of the pixels' centres
  double y = 0;
  int pixels = 0;
};

class PngImage {
 public:
  explicit PngImage(const std::string& file)
      : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~PngImage() { cairo_surface_destroy(surface_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  Rgb at(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + 4 * x, 4);
    return {static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255),
            static_cast<int>(pixel & 255)};
  }
  // The pixels of one colour (within a few levels, leaving out the blended
  // rim that anti-aliasing gives), as one blob.
  Blob find(Rgb colour, int tolerance = 4) const {
    cairo_surface_flush(surface_);
    double sum_x = 0;
    double sum_y = 0;
    Blob blob;
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        const Rgb p = at(x, y);
        if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
            std::abs(p.b - colour.b) <= tolerance) {
          sum_x += x + 0.5;
          sum_y += y + 0.5;
          ++blob.pixels;
        }
      }
    }
    if (blob.pixels > 0) {
      blob.x = sum_x / blob.pixels;
      blob.y = sum_y / blob.pixels;
    }
    return blob;
  }

 private:
  cairo_surface_t* surface_;
};

}  // namespace trident
