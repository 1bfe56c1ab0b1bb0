/*
 * Finds what has changed in the 640 × 480 screen and paints it, scaled and centred, as pixels of
 * the window's own format. `take_changes` compares the screen with a copy of what was last shown,
 * updates that copy and gives rectangles in screen coordinates. `paint` turns such a rectangle
 * into window pixels through tables that the constructor works out for one area size, and
 * `paint_all` adds the black border. A change is reported once, since the copy then already holds
 * it, so each rectangle returned has to be painted or followed by a `paint_all`.
 */
#include "console/window/picture_painter.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace trident {

namespace {

// The columns of a row in which `now` and `shown` differ, from the first
// difference to the last, within begin..end; empty (begin == end) when none.
struct Columns {
  int begin = 0;
  int end = 0;
};

// Trims equal pixels from both ends; equal pixels between two differences stay inside the span.
// With no difference the first loop runs `begin` up to `end`, which gives the empty span.
Columns differing_columns(const std::uint8_t* now, const std::uint8_t* shown, int begin, int end) {
  while (begin < end && now[begin] == shown[begin]) ++begin;
  while (end > begin && now[end - 1] == shown[end - 1]) --end;
  return {begin, end};
}

void store_pixel(std::uint8_t* at, int bytes_per_pixel, std::uint32_t value) {
  if (bytes_per_pixel == 4) {
    // Copied bytewise because a row's address need not be aligned for a wider store.
    std::memcpy(at, &value, 4);
  } else if (bytes_per_pixel == 2) {
    const auto narrow = static_cast<std::uint16_t>(value);
    std::memcpy(at, &narrow, 2);
  } else if (bytes_per_pixel == 1) {
    *at = static_cast<std::uint8_t>(value);
  } else {
    // Three bytes: the value's low bytes in the machine's order.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, bytes, 3);
    } else {
      std::memcpy(at, bytes + 1, 3);
    }
  }
}

}  // namespace

// Joins consecutive changed rows into one band as wide as their union: row 10 changed in columns
// 5..8 and row 11 in 20..30 give left 5, top 10, right 30, bottom 12, ends not included. Only
// written columns are compared, so `shown` must already match the screen everywhere else.
std::vector<ScreenRect> take_changes(const Screen& screen, ScreenPixels& shown) {
  std::vector<ScreenRect> changes;
  if (screen.nothing_written()) return changes;
  const ScreenPixels& now = screen.pixels();
  bool in_band = false;
  for (int y = 0; y < screen_height; ++y) {
    const WrittenSpan span = screen.written_columns(y);
    Columns columns;
    if (!span.empty()) {
      const std::size_t row = static_cast<std::size_t>(y) * screen_width;
      columns = differing_columns(now.data() + row, shown.data() + row, span.begin, span.end);
      if (columns.begin < columns.end) {
        std::memcpy(shown.data() + row + columns.begin, now.data() + row + columns.begin,
                    static_cast<std::size_t>(columns.end - columns.begin));
      }
    }
    // A row not written keeps the default empty columns, so it closes the band just as an
    // unchanged row does.
    if (columns.begin == columns.end) {
      in_band = false;
      continue;
    }
    if (in_band) {
      ScreenRect& band = changes.back();
      band.left = std::min(band.left, columns.begin);
      band.right = std::max(band.right, columns.end);
      band.bottom = y + 1;
    } else {
      changes.push_back({columns.begin, y, columns.end, y + 1});
      in_band = true;
    }
  }
  return changes;
}

PicturePainter::PicturePainter(int area_width, int area_height)
    : area_width_(std::max(area_width, 0)),
      area_height_(std::max(area_height, 0)),
      picture_(fit_picture(area_width, area_height)),
      column_source_(static_cast<std::size_t>(picture_.width)),
      row_source_(static_cast<std::size_t>(picture_.height)) {
  // Window column c of the picture shows screen column c × 640 / width,
  // rounded down; screen column x starts at the first window column that
  // shows it or one after it.
  const auto width = static_cast<std::int64_t>(picture_.width);
  const auto height = static_cast<std::int64_t>(picture_.height);
  // An empty picture has width and height 0, so neither loop runs and nothing is divided by zero.
  for (std::int64_t c = 0; c < width; ++c) {
    column_source_[static_cast<std::size_t>(c)] = static_cast<int>(c * screen_width / width);
  }
  for (std::int64_t r = 0; r < height; ++r) {
    row_source_[static_cast<std::size_t>(r)] = static_cast<int>(r * screen_height / height);
  }
  // Rounded up, and one entry past the last column, so that x and x + 1 bound the window columns
  // of x. At width 1280 column 3 covers 6 up to 8; at width 320 it starts and ends at 2, so it is
  // not shown.
  for (std::int64_t x = 0; x <= screen_width; ++x) {
    column_start_[static_cast<std::size_t>(x)] =
        static_cast<int>((x * width + screen_width - 1) / screen_width);
  }
  for (std::int64_t y = 0; y <= screen_height; ++y) {
    row_start_[static_cast<std::size_t>(y)] =
        static_cast<int>((y * height + screen_height - 1) / screen_height);
  }
}

void PicturePainter::paint_all(const ScreenPixels& colours, const MappedPalette& palette,
                               std::uint32_t black, const PixelMemory& memory) const {
  const int width = std::min(area_width_, memory.width);
  const int height = std::min(area_height_, memory.height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = memory.pixels + static_cast<std::ptrdiff_t>(y) * memory.pitch;
    for (int x = 0; x < width; ++x) {
      store_pixel(row + static_cast<std::ptrdiff_t>(x) * memory.bytes_per_pixel,
                  memory.bytes_per_pixel, black);
    }
  }
  paint(colours, palette, {0, 0, screen_width, screen_height}, memory);
}

// Returns the window rectangle painted, or an empty one when nothing of `rect` is visible.
PictureRect PicturePainter::paint(const ScreenPixels& colours, const MappedPalette& palette,
                                  ScreenRect rect, const PixelMemory& memory) const {
  rect.left = std::clamp(rect.left, 0, screen_width);
  // Clamped from `left`, so a reversed rectangle becomes empty.
  rect.right = std::clamp(rect.right, rect.left, screen_width);
  rect.top = std::clamp(rect.top, 0, screen_height);
  rect.bottom = std::clamp(rect.bottom, rect.top, screen_height);
  const int first_column = column_start_[static_cast<std::size_t>(rect.left)];
  const int end_column = column_start_[static_cast<std::size_t>(rect.right)];
  const int first_row = row_start_[static_cast<std::size_t>(rect.top)];
  const int end_row = row_start_[static_cast<std::size_t>(rect.bottom)];
  // Memory smaller than the area it was fitted to (a window resized in
  // between) takes only what lies inside it.
  const int last_column = std::min(end_column, memory.width - picture_.x);
  const int last_row = std::min(end_row, memory.height - picture_.y);
  if (first_column >= last_column || first_row >= last_row) return {};

  const int bytes = memory.bytes_per_pixel;
  const std::size_t row_bytes =
      static_cast<std::size_t>(last_column - first_column) * static_cast<std::size_t>(bytes);
  for (int r = first_row; r < last_row; ++r) {
    std::uint8_t* out = memory.pixels + static_cast<std::ptrdiff_t>(picture_.y + r) * memory.pitch +
                        static_cast<std::ptrdiff_t>(picture_.x + first_column) * bytes;
    const int source_row = row_source_[static_cast<std::size_t>(r)];
    // The first row has no row above it painted by this call, and at row 0 the lookup would fall
    // before the table.
    if (r > first_row && row_source_[static_cast<std::size_t>(r - 1)] == source_row) {
      // The same screen row as the window row above: copy that.
      std::memcpy(out, out - memory.pitch, row_bytes);
      continue;
    }
    const std::uint8_t* in = colours.data() + static_cast<std::size_t>(source_row) * screen_width;
    for (int c = first_column; c < last_column; ++c) {
      // The mask keeps the palette index within 0..15 whatever the byte holds.
      const std::uint8_t colour = in[column_source_[static_cast<std::size_t>(c)]] & 15u;
      store_pixel(out, bytes, palette[colour]);
      out += bytes;
    }
  }
  return {picture_.x + first_column, picture_.y + first_row, last_column - first_column,
          last_row - first_row};
}

}  // namespace trident
