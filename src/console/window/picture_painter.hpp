#pragma once
// Painting the screen's colour numbers into the window's own pixels: the
// parts that changed since the last frame, scaled to the window.

#include <array>
#include <cstdint>
#include <vector>

#include "console/screen.hpp"
#include "console/window/picture_fit.hpp"

namespace trident {

using ScreenPixels = std::array<std::uint8_t, screen_width * screen_height>;

// A rectangle of screen pixels: columns left up to right, rows top up to
// bottom (the ends not included).
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const ScreenRect&) const = default;
};

// Brings `shown` up to the screen's picture where the screen says it may
// have changed (Screen::written_columns), and returns the rectangles that
// really did: one for each run of neighbouring rows with changes, as wide
// as their changed columns. Only the written columns are compared.
std::vector<ScreenRect> take_changes(const Screen& screen, ScreenPixels& shown);

// Memory of a window's pixels: `pitch` bytes from one row to the next, each
// pixel `bytes_per_pixel` (1 to 4) bytes in the machine's byte order.
struct PixelMemory {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int bytes_per_pixel = 4;
};

// The window's pixel value of each of the 16 colour numbers.
using MappedPalette = std::array<std::uint32_t, 16>;

// Paints the picture into window memory of one size, at its place there
// (fit_picture): each window pixel takes the colour of the screen pixel it
// covers, nearest pixel, so that at a whole scale each screen pixel is a
// square of equal window pixels.
class PicturePainter {
 public:
  PicturePainter(int area_width, int area_height);

  const PictureRect& picture() const { return picture_; }
  int area_width() const { return area_width_; }
  int area_height() const { return area_height_; }

  // The whole area: the margins black, the picture over them.
  void paint_all(const ScreenPixels& colours, const MappedPalette& palette, std::uint32_t black,
                 const PixelMemory& memory) const;
  // The window pixels that show the screen pixels of `rect`, which it
  // returns in window pixels (empty where the rectangle covers none).
  PictureRect paint(const ScreenPixels& colours, const MappedPalette& palette, ScreenRect rect,
                    const PixelMemory& memory) const;

 private:
  int area_width_;
  int area_height_;
  PictureRect picture_;
  std::vector<int> column_source_;  // screen column of each window column of the picture
  std::vector<int> row_source_;     // screen row of each window row of the picture
  std::array<int, screen_width + 1> column_start_{};  // first window column of each screen column
  std::array<int, screen_height + 1> row_start_{};    // first window row of each screen row
};

}  // namespace trident
