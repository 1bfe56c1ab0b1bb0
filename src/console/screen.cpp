#include "console/screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/font_8x16.hpp"
#include "console/input_line.hpp"
#include "console/number_text.hpp"

namespace trident {

namespace {

// 128-bit integers carry the products of a far line's lengths and the
// Bresenham error terms (up to about 2^125) without overflow.
__extension__ typedef __int128 Wide;

constexpr std::uint8_t text_colour = 15;
constexpr std::uint8_t text_background = 0;

// Line and circle coordinates beyond this magnitude are not drawn: they lie
// far outside any range the program produces, and the 128-bit arithmetic of
// the clipping stays exact within it.
constexpr std::int64_t farthest_coordinate = std::int64_t{1} << 61;

// Colours are taken modulo 16, the size of the palette.
std::uint8_t colour_number(int colour) {
  return static_cast<std::uint8_t>(colour & 0x0F);
}

bool on_screen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Sets `count` pixels from `first` on to one colour value. Kept out of line,
// so that the compiler, knowing that a row has at most 640 pixels, does not
// write it byte group by byte group in place of the library's wide stores.
[[gnu::noinline]] void fill_pixels(std::uint8_t* first, std::uint8_t colour_value,
                                   std::size_t count) {
  std::memset(first, colour_value, count);
}

// Smallest integer ≥ a / b, for b > 0.
Wide ceil_div(Wide a, Wide b) {
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Largest integer ≤ a / b, for b > 0.
Wide floor_div(Wide a, Wide b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A glyph spelt out as the colour numbers of its cell, row by row, so that
// writing a character is sixteen copies of eight pixels: the header is
// rewritten at every display cycle.
using GlyphCells = std::array<std::array<std::uint8_t, cell_width>, cell_height>;

const std::array<GlyphCells, font_glyph_count>& glyph_cells() {
  static const std::array<GlyphCells, font_glyph_count> cells = [] {
    std::array<GlyphCells, font_glyph_count> spelt{};
    for (std::size_t g = 0; g < spelt.size(); ++g) {
      for (std::size_t row = 0; row < cell_height; ++row) {
        const std::uint8_t bits = font_8x16[g][row];
        for (int column = 0; column < cell_width; ++column) {
          spelt[g][row][static_cast<std::size_t>(column)] =
              (bits & (0x80 >> column)) ? text_colour : text_background;
        }
      }
    }
    return spelt;
  }();
  return cells;
}

}  // namespace

Screen::Screen(Device& device) : device_(device) {
  cells_.fill(' ');
  mark_all_written();
}

void Screen::mark_written_box(std::int64_t left, std::int64_t top, std::int64_t right,
                              std::int64_t bottom) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, screen_width - 1);
  bottom = std::min<std::int64_t>(bottom, screen_height - 1);
  if (left > right || top > bottom) return;
  mark_written(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right) + 1,
               static_cast<int>(bottom) + 1);
}

void Screen::mark_cells_written(int row, int left, int right) {
  if (left >= right) return;
  widen(written_cells_[static_cast<std::size_t>(row - 1)], left, right);
  any_written_ = true;
}

void Screen::forget_written() {
  if (!any_written_) return;
  any_written_ = false;
  if (++picture_ != 0) return;
  // After 2^32 pictures the count starts again: the records of long ago
  // must not pass for new ones.
  written_.fill(RowRecord{});
  written_cells_.fill(RowRecord{});
  picture_ = 1;
}

void Screen::mark_written(int left, int top, int right, int bottom) {
  any_written_ = true;
  for (int y = top; y < bottom; ++y) widen(written_[static_cast<std::size_t>(y)], left, right);
}

void Screen::set_graphics_mode() {
  clear();
}

void Screen::clear() {
  pixels_.fill(0);
  cells_.fill(' ');
  mark_all_written();
  cursor_row_ = 1;
  cursor_column_ = 1;
}

// Rows and columns outside the grid are moved to its nearest edge.
void Screen::locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, text_rows);
  cursor_column_ = std::clamp(column, 1, text_columns);
}

void Screen::end_line() {
  if (cursor_row_ < text_rows) {
    ++cursor_row_;
  } else {
    scroll_up();
  }
  cursor_column_ = 1;
}

// The whole picture, graphics and text, moves up one text row; the bottom
// row comes in blank.
void Screen::scroll_up() {
  constexpr std::size_t row_pixels = std::size_t{screen_width} * cell_height;
  std::memmove(pixels_.data(), pixels_.data() + row_pixels, pixels_.size() - row_pixels);
  std::fill(pixels_.end() - row_pixels, pixels_.end(), text_background);
  std::memmove(cells_.data(), cells_.data() + text_columns, cells_.size() - text_columns);
  std::fill(cells_.end() - text_columns, cells_.end(), ' ');
  mark_all_written();
}

// Paints the whole cell at the cursor: the glyph in colour 15, the rest in
// colour 0. A character the font does not have is drawn as a blank.
void Screen::put_character(char c) {
  paint_character(c);
  // The cursor has moved on from the cell painted, on the same row.
  const int left = (cursor_column_ - 2) * cell_width;
  mark_cells_written(cursor_row_, left, left + cell_width);
}

void Screen::paint_character(char c) {
  if (cursor_column_ > text_columns) end_line();  // the row is full: wrap
  const int code = static_cast<unsigned char>(c);
  const bool printable = code >= font_first_code && code <= font_last_code;
  const GlyphCells& glyph =
      glyph_cells()[static_cast<std::size_t>(printable ? code - font_first_code : 0)];
  const int left = (cursor_column_ - 1) * cell_width;
  const int top = (cursor_row_ - 1) * cell_height;
  for (int row = 0; row < cell_height; ++row) {
    std::uint8_t* line = &pixels_[static_cast<std::size_t>((top + row) * screen_width + left)];
    std::memcpy(line, glyph[static_cast<std::size_t>(row)].data(), cell_width);
  }
  cells_[static_cast<std::size_t>((cursor_row_ - 1) * text_columns + cursor_column_ - 1)] =
      printable ? c : ' ';
  ++cursor_column_;
}

// A text that does not fit in what is left of the row starts on the next
// row, unless the row is still empty; a text longer than a row wraps.
void Screen::write_text(std::string_view text) {
  const int columns_left = text_columns + 1 - cursor_column_;
  if (static_cast<std::size_t>(columns_left) < text.size() && cursor_column_ != 1) end_line();
  const int first_column = cursor_column_;
  if (text.size() <= static_cast<std::size_t>(text_columns + 1 - first_column)) {
    // The text fits in the row: its cells are recorded as one span.
    for (const char c : text) paint_character(c);
    mark_cells_written(cursor_row_, (first_column - 1) * cell_width,
                       (cursor_column_ - 1) * cell_width);
  } else {
    for (const char c : text) put_character(c);
  }
}

void Screen::print_text(std::string_view text, bool line_end) {
  write_text(text);
  if (line_end) end_line();
}

void Screen::print_number(double value, bool line_end) {
  write_text(number_text(value) + " ");
  if (line_end) end_line();
}

void Screen::print_using(std::string_view pattern, double value, bool line_end) {
  write_text(format_using(pattern, value));
  if (line_end) end_line();
}

std::vector<double> Screen::input_number(std::string_view prompt, int count) {
  constexpr std::size_t longest_line = 255;
  constexpr char enter = '\r';
  constexpr char backspace = '\b';
  for (;;) {
    write_text(std::string(prompt) + "? ");
    std::string line;
    for (;;) {
      const Key key = wait_key();
      if (key.size() != 1) continue;  // keys without a character code
      const char c = key[0];
      if (c == enter) break;
      if (c == backspace) {
        if (line.empty()) continue;
        line.pop_back();
        // Step back onto the cell of the removed character, across a wrap
        // onto the row above, and blank it.
        if (cursor_column_ > 1) {
          --cursor_column_;
        } else {
          --cursor_row_;
          cursor_column_ = text_columns;
        }
        put_character(' ');
        --cursor_column_;
        continue;
      }
      const bool printable = c >= ' ' && c <= '~';
      if (!printable || line.size() >= longest_line) continue;
      line += c;
      put_character(c);
    }
    end_line();

    const InputLine reply = read_input_line(line, count);
    if (reply.verdict == InputLine::Verdict::accepted) return reply.values;
    end_line();
    if (reply.verdict == InputLine::Verdict::overflow) {
      write_text("Overflow");
      end_line();
    }
    write_text("Redo from start");
    end_line();
  }
}

Key Screen::wait_key() {
  Key key = device_.wait_key(*this);
  forget_written();
  return key;
}

Key Screen::poll_key() {
  Key key = device_.poll_key(*this);
  forget_written();
  return key;
}

[[noreturn]] void Screen::end_program() {
  throw EndProgram{0};
}

std::string Screen::text_row(int row) const {
  const int r = std::clamp(row, 1, text_rows);
  return std::string(&cells_[static_cast<std::size_t>((r - 1) * text_columns)], text_columns);
}

void Screen::set_pixel(std::int64_t x, std::int64_t y, int colour) {
  if (!on_screen(x, y)) return;
  pixels_[static_cast<std::size_t>(y * screen_width + x)] = colour_number(colour);
  mark_written(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1,
               static_cast<int>(y) + 1);
}

int Screen::get_pixel(std::int64_t x, std::int64_t y) const {
  return on_screen(x, y) ? pixels_[static_cast<std::size_t>(y * screen_width + x)] : 0;
}

// The walk of `draw_line` for a line with both ends on the screen, neither a
// row nor a column: along the major axis from its smaller end, the minor
// coordinate stepping when the error term, started at da − tie, reaches 2 da
// (q(i) of `draw_line` with q = 0 at the first step).
void Screen::draw_line_on_screen(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                 std::uint8_t colour_value) {
  const std::int64_t width = x1 < x2 ? x2 - x1 : x1 - x2;
  const std::int64_t height = y1 < y2 ? y2 - y1 : y1 - y2;
  const bool x_major = width >= height;
  std::int64_t a1 = x_major ? x1 : y1, b1 = x_major ? y1 : x1;
  std::int64_t a2 = x_major ? x2 : y2, b2 = x_major ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const std::int64_t da = a2 - a1;
  const std::int64_t db = b2 > b1 ? b2 - b1 : b1 - b2;
  // One pixel along the major axis, and one step of the minor coordinate.
  const std::int64_t major_stride = x_major ? 1 : screen_width;
  const std::int64_t minor_stride = (x_major ? screen_width : 1) * (b2 > b1 ? 1 : -1);
  const std::int64_t twice_da = 2 * da;
  const std::int64_t twice_db = 2 * db;
  std::int64_t remainder = da - (b2 > b1 ? 0 : 1);
  std::int64_t pixel = x_major ? b1 * screen_width + a1 : a1 * screen_width + b1;
  for (std::int64_t i = 0; i <= da; ++i) {
    pixels_[static_cast<std::size_t>(pixel)] = colour_value;
    pixel += major_stride;
    remainder += twice_db;
    if (remainder >= twice_da) {
      remainder -= twice_da;
      pixel += minor_stride;
    }
  }
}

void Screen::draw_row(std::int64_t y, std::int64_t x1, std::int64_t x2, std::uint8_t colour_value) {
  const std::int64_t left = std::max<std::int64_t>(std::min(x1, x2), 0);
  const std::int64_t right = std::min<std::int64_t>(std::max(x1, x2), screen_width - 1);
  if (left > right) return;
  fill_pixels(&pixels_[static_cast<std::size_t>(y * screen_width + left)], colour_value,
              static_cast<std::size_t>(right - left + 1));
  mark_written(static_cast<int>(left), static_cast<int>(y), static_cast<int>(right) + 1,
               static_cast<int>(y) + 1);
}

// The pixels of the line are those of the integer Bresenham line over its
// whole length: one pixel for each step along the major axis (x when the
// line is at least as wide as it is high, else y), at the minor coordinate
// nearest to the exact line. Where the exact line passes halfway between two
// pixels, the pixel with the larger minor coordinate is taken (lower on the
// screen, or farther right), so a line drawn in either direction sets the
// same pixels. Only the steps that fall on the screen are taken: the first of
// them and its error term are computed directly, so a line whose ends lie
// billions of pixels away costs no more than one across the screen.
void Screen::draw_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       int colour) {
  const std::uint8_t colour_value = colour_number(colour);
  if (y1 == y2 && y1 >= 0 && y1 < screen_height && x1 >= -1 && x1 <= screen_width && x2 >= -1 &&
      x2 <= screen_width) {
    // A row within a pixel of the screen on each side: the common case of the
    // filled disk, whose rows are held just off the screen's edges.
    draw_row(y1, x1, x2, colour_value);
    return;
  }
  if (on_screen(x1, y1) && on_screen(x2, y2) && x1 != x2 && y1 != y2) {
    // A slanted line wholly on the screen, as a ring chord usually is.
    mark_written(static_cast<int>(std::min(x1, x2)), static_cast<int>(std::min(y1, y2)),
                 static_cast<int>(std::max(x1, x2)) + 1, static_cast<int>(std::max(y1, y2)) + 1);
    draw_line_on_screen(x1, y1, x2, y2, colour_value);
    return;
  }
  draw_clipped_line(x1, y1, x2, y2, colour_value);
}

// Every other line of `draw_line`: rows and columns, and lines that leave
// the screen, cut to it.
void Screen::draw_clipped_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                               std::uint8_t colour_value) {
  for (const std::int64_t coordinate : {x1, y1, x2, y2}) {
    if (coordinate > farthest_coordinate || coordinate < -farthest_coordinate) return;
  }

  if (y1 == y2) {  // a row
    if (y1 < 0 || y1 >= screen_height) return;
    draw_row(y1, x1, x2, colour_value);
    return;
  }
  if (x1 == x2) {  // a column
    if (x1 < 0 || x1 >= screen_width) return;
    const std::int64_t top = std::max<std::int64_t>(std::min(y1, y2), 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::max(y1, y2), screen_height - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
      pixels_[static_cast<std::size_t>(y * screen_width + x1)] = colour_value;
    }
    if (top <= bottom) {
      mark_written(static_cast<int>(x1), static_cast<int>(top), static_cast<int>(x1) + 1,
                   static_cast<int>(bottom) + 1);
    }
    return;
  }

  // Walk along the major axis from its smaller end: step i is at major
  // coordinate a1 + i and minor coordinate b1 + direction × q(i), with
  // q(i) = floor((2 i db + da − tie) / (2 da)): i db / da rounded to the
  // nearest, halves toward the larger minor coordinate (tie 0 when the minor
  // coordinate grows along the walk, 1 when it shrinks).
  const bool x_major = (x1 < x2 ? x2 - x1 : x1 - x2) >= (y1 < y2 ? y2 - y1 : y1 - y2);
  std::int64_t a1 = x_major ? x1 : y1, b1 = x_major ? y1 : x1;
  std::int64_t a2 = x_major ? x2 : y2, b2 = x_major ? y2 : x2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const std::int64_t major_size = x_major ? screen_width : screen_height;
  const std::int64_t minor_size = x_major ? screen_height : screen_width;
  const Wide da = a2 - a1;
  const Wide db = b2 > b1 ? b2 - b1 : b1 - b2;
  const int direction = b2 > b1 ? 1 : -1;
  const Wide tie = direction > 0 ? 0 : 1;

  // Steps whose major coordinate is on the screen.
  Wide first = std::max<Wide>(0, -Wide{a1});
  Wide last = std::min<Wide>(da, Wide{major_size - 1} - a1);
  // Steps whose minor coordinate is on the screen: q within [q_low, q_high].
  Wide q_low = direction > 0 ? -Wide{b1} : Wide{b1} - (minor_size - 1);
  Wide q_high = direction > 0 ? Wide{minor_size - 1} - b1 : Wide{b1};
  q_low = std::max<Wide>(q_low, 0);
  q_high = std::min<Wide>(q_high, db);
  if (q_low > q_high) return;
  // q(i) ≥ q_low exactly when 2 i db ≥ 2 da q_low − da + tie, and
  // q(i) ≤ q_high exactly when 2 i db < 2 da q_high + da + tie.
  first = std::max(first, ceil_div(2 * da * q_low - da + tie, 2 * db));
  last = std::min(last, ceil_div(2 * da * q_high + da + tie, 2 * db) - 1);
  if (first > last) return;

  // The error term at the first step, then the ordinary Bresenham walk.
  const Wide numerator = 2 * first * db + da - tie;
  std::int64_t q = static_cast<std::int64_t>(floor_div(numerator, 2 * da));
  std::int64_t remainder = static_cast<std::int64_t>(numerator - Wide{q} * 2 * da);
  const std::int64_t twice_da = static_cast<std::int64_t>(2 * da);
  const std::int64_t twice_db = static_cast<std::int64_t>(2 * db);
  const std::int64_t first_q = q;
  for (Wide i = first; i <= last; ++i) {
    const std::int64_t a = a1 + static_cast<std::int64_t>(i);
    const std::int64_t b = b1 + direction * q;
    const std::int64_t x = x_major ? a : b;
    const std::int64_t y = x_major ? b : a;
    pixels_[static_cast<std::size_t>(y * screen_width + x)] = colour_value;
    remainder += twice_db;
    if (remainder >= twice_da) {
      remainder -= twice_da;
      ++q;
    }
  }
  // The steps taken run from step first to step last: their box is what the
  // walk wrote.
  const auto last_q = static_cast<std::int64_t>(floor_div(2 * last * db + da - tie, 2 * da));
  const std::int64_t a_from = a1 + static_cast<std::int64_t>(first);
  const std::int64_t a_to = a1 + static_cast<std::int64_t>(last);
  const std::int64_t b_from = std::min(b1 + direction * first_q, b1 + direction * last_q);
  const std::int64_t b_to = std::max(b1 + direction * first_q, b1 + direction * last_q);
  if (x_major) {
    mark_written(static_cast<int>(a_from), static_cast<int>(b_from), static_cast<int>(a_to) + 1,
                 static_cast<int>(b_to) + 1);
  } else {
    mark_written(static_cast<int>(b_from), static_cast<int>(a_from), static_cast<int>(b_to) + 1,
                 static_cast<int>(a_to) + 1);
  }
}

namespace {

// The midpoint circle's offset across the octant at step x: the largest y
// whose lower midpoint (x, y − ½) lies inside the circle of radius r,
// that is 4x² + (2y − 1)² < 4r², for 0 ≤ x < r.
std::int64_t circle_offset(std::int64_t r, std::int64_t x) {
  const Wide limit = 4 * (Wide{r} * r - Wide{x} * x);  // (2y − 1)² must stay below it
  std::int64_t y = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(limit)) / 2 + 0.5L);
  auto inside = [&](std::int64_t candidate) {
    const Wide odd = 2 * Wide{candidate} - 1;
    return odd * odd < limit;
  };
  while (y > 0 && !inside(y)) --y;
  while (inside(y + 1)) ++y;
  return y;
}

}  // namespace

// The outline is that of the midpoint algorithm about the rounded centre
// with the rounded radius: in each octant one pixel per step x from 0 while
// x does not pass the offset y(x), mirrored into the other seven. Only the
// steps whose pixels can fall on the screen are visited, so a circle far
// larger than the screen costs no more than one that fits. A circle with a
// non-finite or negative value, or beyond any range the program produces,
// draws nothing.
void Screen::draw_circle(float centre_x, float centre_y, float radius, int colour) {
  if (!std::isfinite(centre_x) || !std::isfinite(centre_y) || !std::isfinite(radius)) return;
  const double limit = static_cast<double>(std::int64_t{1} << 40);
  const double rounded_x = std::nearbyint(static_cast<double>(centre_x));
  const double rounded_y = std::nearbyint(static_cast<double>(centre_y));
  const double rounded_r = std::nearbyint(static_cast<double>(radius));
  if (std::fabs(rounded_x) > limit || std::fabs(rounded_y) > limit || rounded_r < 0 ||
      rounded_r > limit) {
    return;
  }
  const auto cx = static_cast<std::int64_t>(rounded_x);
  const auto cy = static_cast<std::int64_t>(rounded_y);
  const auto r = static_cast<std::int64_t>(rounded_r);
  const std::uint8_t colour_value = colour_number(colour);
  auto plot = [&](std::int64_t x, std::int64_t y) {
    if (on_screen(x, y)) pixels_[static_cast<std::size_t>(y * screen_width + x)] = colour_value;
  };
  if (r == 0) {
    plot(cx, cy);
    mark_written_box(cx, cy, cx, cy);
    return;
  }
  mark_written_box(cx - r, cy - r, cx + r, cy + r);

  // The last step of the octant: the largest x with x ≤ y(x); y(x) − x falls
  // as x grows, so it is found by bisection.
  std::int64_t low = 0, high = r;
  while (low < high) {
    const std::int64_t middle = low + (high - low + 1) / 2;
    if (middle <= circle_offset(r, middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  const std::int64_t last_step = low;

  // Steps x at which centre + side × x lies within 0 .. size − 1.
  struct Steps {
    std::int64_t first, last;
  };
  auto steps_on_screen = [&](std::int64_t centre, int side, std::int64_t size) {
    const std::int64_t from = side > 0 ? -centre : centre - (size - 1);
    const std::int64_t to = side > 0 ? size - 1 - centre : centre;
    return Steps{std::max<std::int64_t>(from, 0), std::min(to, last_step)};
  };

  for (const int side : {1, -1}) {
    // Octants that step along the screen's x: pixels (cx ± x, cy ± y(x)).
    const Steps across = steps_on_screen(cx, side, screen_width);
    for (std::int64_t x = across.first; x <= across.last; ++x) {
      const std::int64_t y = circle_offset(r, x);
      plot(cx + side * x, cy + y);
      plot(cx + side * x, cy - y);
    }
    // Octants that step along the screen's y: pixels (cx ± y(x), cy ± x).
    const Steps down = steps_on_screen(cy, side, screen_height);
    for (std::int64_t x = down.first; x <= down.last; ++x) {
      const std::int64_t y = circle_offset(r, x);
      plot(cx + y, cy + side * x);
      plot(cx - y, cy + side * x);
    }
  }
}

}  // namespace trident
