// The screen: text cells painted whole, the cursor's wrapping and scrolling,
// and lines and circles clipped to exactly their on-screen pixels.

#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "console/font_8x16.hpp"
#include "console/key_queue.hpp"

namespace trident {
namespace {

__extension__ typedef __int128 Wide;

using Pixels = std::array<std::uint8_t, screen_width * screen_height>;

class ScreenTest : public ::testing::Test {
 protected:
  KeyQueue keys;
  Screen screen{keys};

  // Pixels of colour other than 0 within a rectangle of the screen.
  int lit_pixels(int left = 0, int top = 0, int right = screen_width - 1,
                 int bottom = screen_height - 1) const {
    int lit = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) lit += screen.get_pixel(x, y) != 0;
    }
    return lit;
  }

  // True when the cell at row, column shows the glyph of c in colour 15 on 0.
  bool cell_shows(int row, int column, char c) const {
    const auto& glyph = font_8x16[static_cast<std::size_t>(c - font_first_code)];
    for (int y = 0; y < cell_height; ++y) {
      for (int x = 0; x < cell_width; ++x) {
        const bool set = glyph[static_cast<std::size_t>(y)] & (0x80 >> x);
        const int pixel =
            screen.get_pixel((column - 1) * cell_width + x, (row - 1) * cell_height + y);
        if (pixel != (set ? 15 : 0)) return false;
      }
    }
    return true;
  }
};

TEST_F(ScreenTest, TextPaintsWholeCells) {
  screen.draw_line(0, 5, 639, 5, 4);  // through the cells of row 1
  screen.locate(1, 1);
  screen.print_text("A ", false);
  EXPECT_TRUE(cell_shows(1, 1, 'A'));
  EXPECT_EQ(lit_pixels(8, 0, 15, 15), 0) << "a written blank erases what was drawn in its cell";
  EXPECT_EQ(screen.get_pixel(16, 5), 4) << "the next cell is untouched";
  EXPECT_EQ(screen.text_row(1).substr(0, 3), "A  ");
  EXPECT_EQ(screen.cursor_column(), 3);
}

TEST_F(ScreenTest, CharactersWithoutAGlyphAreBlankCells) {
  screen.draw_line(0, 5, 639, 5, 4);
  screen.print_text(std::string("\x01\xc8\x7f", 3), false);
  EXPECT_EQ(lit_pixels(0, 0, 23, 15), 0);
  EXPECT_EQ(screen.text_row(1).substr(0, 3), "   ");
  EXPECT_EQ(screen.cursor_column(), 4);
}

TEST_F(ScreenTest, NumbersAreWrittenInTheirTextForms) {
  screen.print_number(15, false);
  screen.print_using("##.##", 12.345, true);
  EXPECT_EQ(screen.text_row(1).substr(0, 10), " 15 12.35 ");
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ScreenTest, LineEndOnTheLastRowScrollsPixelsAndText) {
  screen.print_text("top", false);
  screen.locate(2, 1);
  screen.print_text("second", false);
  screen.set_pixel(300, 20, 9);    // in row 2, clear of the text
  screen.set_pixel(300, 470, 12);  // in row 30
  screen.locate(30, 1);
  screen.print_text("bottom", true);

  EXPECT_EQ(screen.get_pixel(300, 4), 9);
  EXPECT_EQ(screen.get_pixel(300, 454), 12);
  EXPECT_EQ(lit_pixels(0, 464, 639, 479), 0) << "row 30 comes in blank";
  EXPECT_TRUE(cell_shows(1, 1, 's'));
  EXPECT_EQ(screen.text_row(1).substr(0, 7), "second ");
  EXPECT_EQ(screen.text_row(29).substr(0, 7), "bottom ");
  EXPECT_EQ(screen.text_row(30), std::string(80, ' '));
  EXPECT_EQ(screen.cursor_row(), 30);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    const char* name;
    int row, column;
    std::string text;
    int end_row, end_column;
    int first_row;  // the row that holds the text's first character
  } const cases[] = {
      {"fits exactly", 1, 75, "123456", 1, 81, 1},
      {"one too many", 1, 76, "123456", 2, 7, 2},
      {"longer than a row from column 1 wraps", 1, 1, std::string(85, 'w'), 2, 6, 1},
      {"longer than a row moves first, then wraps", 3, 10, std::string(85, 'w'), 5, 6, 4},
      {"wrap on the last row scrolls", 30, 1, std::string(85, 'w'), 30, 6, 29},
      {"empty text never moves", 1, 80, "", 1, 80, 1},
  };
  for (const Case& c : cases) {
    screen.clear();
    screen.locate(c.row, c.column);
    screen.print_text(c.text, false);
    EXPECT_EQ(screen.cursor_row(), c.end_row) << c.name;
    EXPECT_EQ(screen.cursor_column(), c.end_column) << c.name;
    if (!c.text.empty()) {
      const int column = c.first_row == c.row ? c.column : 1;
      EXPECT_EQ(screen.text_row(c.first_row)[static_cast<std::size_t>(column - 1)], c.text[0])
          << c.name;
    }
  }
}

TEST_F(ScreenTest, FullRowWrapsAtTheNextCharacterOnly) {
  screen.locate(1, 1);
  screen.print_text(std::string(80, 'x'), true);  // a full row, then its line end
  EXPECT_EQ(screen.cursor_row(), 2);
  screen.locate(1, 78);
  screen.print_number(15, false);  // " 15 " needs four columns, three are left
  EXPECT_EQ(screen.text_row(2).substr(0, 4), " 15 ");
}

TEST_F(ScreenTest, LocateClampsIntoTheGrid) {
  screen.locate(0, 0);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  screen.locate(99, 200);
  EXPECT_EQ(screen.cursor_row(), 30);
  EXPECT_EQ(screen.cursor_column(), 80);
  screen.print_text("z", false);
  EXPECT_EQ(screen.text_row(30)[79], 'z');
}

TEST_F(ScreenTest, ClearBlanksEverything) {
  screen.draw_line(0, 0, 639, 479, 3);
  screen.print_text("text", false);
  screen.clear();
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_EQ(screen.text_row(1), std::string(80, ' '));
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ScreenTest, PixelsOffTheScreenAreIgnored) {
  screen.set_pixel(-1, 0, 15);
  screen.set_pixel(640, 0, 15);
  screen.set_pixel(0, 480, 15);
  screen.set_pixel(std::int64_t{1} << 40, -(std::int64_t{1} << 40), 15);
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_EQ(screen.get_pixel(-1, -1), 0);
  screen.set_pixel(639, 479, 18);  // colours are taken modulo 16
  EXPECT_EQ(screen.get_pixel(639, 479), 2);
}

// The line's on-screen pixels by an independent rule: at each major
// coordinate the minor coordinate nearest to the exact line, halves toward
// the larger, visiting only the major coordinates of the screen.
Pixels reference_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      int colour) {
  Pixels pixels{};
  const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  const std::int64_t a1 = x_major ? x1 : y1, b1 = x_major ? y1 : x1;
  const std::int64_t a2 = x_major ? x2 : y2, b2 = x_major ? y2 : x2;
  const std::int64_t major_size = x_major ? screen_width : screen_height;
  for (std::int64_t a = std::max<std::int64_t>(0, std::min(a1, a2));
       a <= std::min<std::int64_t>(major_size - 1, std::max(a1, a2)); ++a) {
    std::int64_t b = b1;
    if (a1 != a2) {
      // b = floor(b1 + (b2 − b1)(a − a1)/(a2 − a1) + 1/2), in integers.
      Wide numerator = 2 * (Wide{b1} * (a2 - a1) + Wide{b2 - b1} * (a - a1)) + (a2 - a1);
      Wide denominator = 2 * Wide{a2 - a1};
      if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
      }
      Wide quotient = numerator / denominator;
      if (numerator % denominator != 0 && numerator < 0) --quotient;
      b = static_cast<std::int64_t>(quotient);
    }
    const std::int64_t x = x_major ? a : b, y = x_major ? b : a;
    if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) {
      pixels[static_cast<std::size_t>(y * screen_width + x)] = static_cast<std::uint8_t>(colour);
    }
  }
  return pixels;
}

TEST_F(ScreenTest, LineTakesTheNearestPixelHalvesTowardLarger) {
  screen.draw_line(0, 0, 4, 2, 15);
  // Exact y at x = 1 and x = 3 is 0.5 and 1.5: the lower pixel on the screen.
  const std::pair<int, int> expected[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
  for (const auto& [x, y] : expected) EXPECT_EQ(screen.get_pixel(x, y), 15) << x << "," << y;
  EXPECT_EQ(lit_pixels(), 5);
}

TEST_F(ScreenTest, LinesHalfwayAtTheEdgeStayOnTheScreen) {
  // Each line passes exactly halfway between an edge row or column of the
  // screen and the one beyond it: the pixel with the larger coordinate is
  // taken, on the screen or not, and nothing beyond the screen is touched.
  struct Case {
    const char* name;
    std::int64_t x1, y1, x2, y2;
  } const cases[] = {
      {"rising through the bottom edge", 0, 480, 4, 478},
      {"falling through the bottom edge", 0, 478, 4, 480},
      {"rising through the top edge", 0, 1, 4, -1},
      {"falling through the top edge", 0, -1, 4, 1},
      {"steep through the right edge", 640, 0, 638, 4},
      {"steep, leftward through the left edge", 1, 0, -1, 4},
      {"steep through the left edge", -1, 0, 1, 4},
      {"far, rising through the bottom edge", -2000000000, 480, 2000000000, 478},
  };
  for (const Case& c : cases) {
    for (const bool reversed : {false, true}) {
      screen.clear();
      if (reversed) {
        screen.draw_line(c.x2, c.y2, c.x1, c.y1, 7);
      } else {
        screen.draw_line(c.x1, c.y1, c.x2, c.y2, 7);
      }
      EXPECT_EQ(screen.pixels(), reference_line(c.x1, c.y1, c.x2, c.y2, 7))
          << c.name << (reversed ? ", reversed" : "");
    }
  }
}

TEST_F(ScreenTest, LinesMatchTheFullLineWhereverTheirEndsLie) {
  struct Range {
    const char* name;
    std::int64_t low, high;
  } const ranges[] = {
      {"ends on the screen", 0, screen_height - 1},
      {"ends near the screen", -1500, 2000},
      {"ends far off the screen", -(std::int64_t{1} << 31), std::int64_t{1} << 31},
  };
  std::mt19937_64 random(20240521);
  for (const Range& range : ranges) {
    std::uniform_int_distribution<std::int64_t> coordinate(range.low, range.high);
    for (int n = 0; n < 400; ++n) {
      const std::int64_t x1 = coordinate(random), y1 = coordinate(random);
      // Every fourth line passes through the middle of the screen, the others anywhere.
      const std::int64_t x2 = n % 4 == 0 ? 2 * 320 - x1 : coordinate(random);
      const std::int64_t y2 = n % 4 == 0 ? 2 * 240 - y1 : coordinate(random);
      screen.clear();
      screen.draw_line(x1, y1, x2, y2, 7);
      ASSERT_EQ(screen.pixels(), reference_line(x1, y1, x2, y2, 7))
          << range.name << ": (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
      screen.clear();
      screen.draw_line(x2, y2, x1, y1, 7);
      ASSERT_EQ(screen.pixels(), reference_line(x1, y1, x2, y2, 7)) << range.name << ", reversed";
    }
  }
}

TEST_F(ScreenTest, FarLinesSetExactlyTheirOnScreenPixels) {
  struct Case {
    const char* name;
    std::int64_t x1, y1, x2, y2;
    // Every lit pixel is (x, first_row) left of switch_x, else (x, first_row + 1);
    // for a steep line the same with rows and columns exchanged.
    bool steep;
    int first, switch_at, lit;
  } const cases[] = {
      {"halfway at the left edge", -2000000000, 240, 2000000000, 241, false, 240, 0, 640},
      {"halfway mid-screen", -1999999680, 240, 2000000320, 241, false, 240, 320, 640},
      {"steep, halfway mid-screen", 300, -1999999760, 301, 2000000240, true, 300, 240, 480},
      {"passes above the screen", -2000000000, -3, 2000000000, -1, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    screen.clear();
    screen.draw_line(c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(lit_pixels(), c.lit) << c.name;
    for (int along = 0; c.lit > 0 && along < (c.steep ? screen_height : screen_width); ++along) {
      const int across = along < c.switch_at ? c.first : c.first + 1;
      const int x = c.steep ? across : along, y = c.steep ? along : across;
      ASSERT_EQ(screen.get_pixel(x, y), 15) << c.name << " at " << x << "," << y;
    }
  }
  screen.clear();
  screen.draw_line(-1000000000, -1000000000, 1000000000, 1000000000, 15);
  EXPECT_EQ(lit_pixels(), 480) << "diagonal";
  for (int k = 0; k < 480; ++k) EXPECT_EQ(screen.get_pixel(k, k), 15) << "diagonal at " << k;
}

TEST_F(ScreenTest, FarLinesCostNoMoreThanShortOnes) {
  // Lines across the screen whose ends lie about 2^31 pixels away; walking
  // their whole length would take many seconds per line.
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < 2000; ++n) {
    screen.draw_line(-2147483000 + n, n % 480, 2147483000 - n, 479 - n % 480, 15);
    screen.draw_line(n % 640, -2147483000, 639 - n % 640, 2147483000, 15);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST_F(ScreenTest, RowsAndColumnsAreClipped) {
  screen.draw_line(-5, 10, 1000, 10, 2);
  EXPECT_EQ(lit_pixels(0, 10, 639, 10), 640);
  screen.draw_line(3, -100, 3, 100, 2);
  EXPECT_EQ(lit_pixels(3, 0, 3, 479), 101);
  screen.draw_line(700, 20, 900, 20, 2);  // wholly off the screen
  screen.draw_line(10, 480, 10, 900, 2);
  screen.draw_line(-9, -9, -9, -9, 2);
  EXPECT_EQ(lit_pixels(), 640 + 101 - 1);
  screen.draw_line(17, 33, 17, 33, 6);  // a single point
  EXPECT_EQ(screen.get_pixel(17, 33), 6);
}

// The textbook midpoint circle, every step, clipped pixel by pixel.
Pixels reference_circle(int cx, int cy, int r, int colour) {
  KeyQueue none;
  Screen screen(none);
  int x = 0, y = r, d = 1 - r;
  while (x <= y) {
    for (const auto& [px, py] : {std::pair{x, y}, {y, x}}) {
      screen.set_pixel(cx + px, cy + py, colour);
      screen.set_pixel(cx - px, cy + py, colour);
      screen.set_pixel(cx + px, cy - py, colour);
      screen.set_pixel(cx - px, cy - py, colour);
    }
    ++x;
    if (d < 0) {
      d += 2 * x + 1;
    } else {
      --y;
      d += 2 * (x - y) + 1;
    }
  }
  return screen.pixels();
}

TEST_F(ScreenTest, CirclesAreTheMidpointOutlineClipped) {
  struct Case {
    const char* name;
    int cx, cy;
  } const centres[] = {
      {"inside", 320, 240},
      {"across the top-left corner", 5, 3},
      {"across the bottom-right corner", 636, 477},
      {"centre above the screen", 320, -10},
      {"centre right of the screen", 650, 200},
  };
  for (const Case& c : centres) {
    for (int r = 0; r <= 60; ++r) {
      screen.clear();
      screen.draw_circle(static_cast<float>(c.cx), static_cast<float>(c.cy), static_cast<float>(r),
                         9);
      ASSERT_EQ(screen.pixels(), reference_circle(c.cx, c.cy, r, 9)) << c.name << ", radius " << r;
    }
  }
  screen.clear();
  screen.draw_circle(416, 240, 150, 9);  // the eyepiece's field circle
  EXPECT_EQ(screen.pixels(), reference_circle(416, 240, 150, 9));
}

TEST_F(ScreenTest, CircleCentreAndRadiusAreRounded) {
  screen.draw_circle(100.4f, 50.6f, 9.5f, 9);  // centre (100, 51), radius 10 (half to even)
  EXPECT_EQ(screen.pixels(), reference_circle(100, 51, 10, 9));
  screen.clear();
  screen.draw_circle(2.5f, 3.5f, 0.4f, 9);  // a single pixel at (2, 4)
  EXPECT_EQ(screen.get_pixel(2, 4), 9);
  EXPECT_EQ(lit_pixels(), 1);
}

TEST_F(ScreenTest, HugeCirclesAreClippedAndQuick) {
  // Radius one million about a centre one million below row 240: within the
  // screen's width the outline sags by less than a pixel, so it is row 240.
  screen.draw_circle(320.0f, 1000240.0f, 1000000.0f, 9);
  EXPECT_EQ(lit_pixels(0, 240, 639, 240), 640);
  EXPECT_EQ(lit_pixels(), 640);

  const auto start = std::chrono::steady_clock::now();
  screen.clear();
  screen.draw_circle(320, 240, 1e12f, 9);  // wholly outside the screen
  screen.draw_circle(320, 240, 3e38f, 9);
  screen.draw_circle(320, 240, std::nanf(""), 9);
  screen.draw_circle(320, 240, INFINITY, 9);
  screen.draw_circle(std::nanf(""), 240, 10, 9);
  screen.draw_circle(320, 240, -5, 9);
  EXPECT_EQ(lit_pixels(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(ScreenTest, KeysComeFromTheDevice) {
  KeyQueue queue{"", std::string{'\0', 'H'}, "x"};
  Screen keyed(queue);
  EXPECT_EQ(keyed.poll_key(), "");
  EXPECT_EQ(keyed.poll_key(), std::string({'\0', 'H'}));
  EXPECT_EQ(keyed.wait_key(), "x");
  EXPECT_THROW(keyed.wait_key(), EndProgram);
}

TEST_F(ScreenTest, EndProgramThrowsStatusZero) {
  int status = -1;
  try {
    screen.end_program();
  } catch (const EndProgram& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace trident
