// What the window sends to the display: the screen's record of what it wrote
// finds every changed pixel, and the painter scales a changed rectangle
// exactly as it paints the whole picture.

#include "console/window/picture_painter.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/key_queue.hpp"

namespace trident {
namespace {

// Draws a random mixture of what the program draws: pixels, rows, lines
// (some reaching far off the screen), circles, text and scrolling.
void draw_at_random(Screen& screen, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 6);
  std::uniform_int_distribution<int> x(-100, screen_width + 100);
  std::uniform_int_distribution<int> y(-100, screen_height + 100);
  std::uniform_int_distribution<int> colour(0, 15);
  switch (kind(random)) {
    case 0:
      screen.set_pixel(x(random), y(random), colour(random));
      break;
    case 1: {
      const int row = y(random);
      screen.draw_line(x(random), row, x(random), row, colour(random));
      break;
    }
    case 2:
      screen.draw_line(x(random), y(random), x(random), y(random), colour(random));
      break;
    case 3:
      screen.draw_line(x(random) * 100000LL, y(random), x(random), y(random) * 100000LL,
                       colour(random));
      break;
    case 4:
      screen.draw_circle(static_cast<float>(x(random)), static_cast<float>(y(random)),
                         static_cast<float>(x(random) / 4), colour(random));
      break;
    case 5:
      screen.locate(y(random) / 16, x(random) / 8);
      // A short text fits in its row; a long one wraps onto the next.
      screen.print_text(colour(random) < 12 ? "Triton" : std::string(100, 'N'),
                        colour(random) == 0);
      break;
    default: {
      const int column = x(random);
      screen.draw_line(column, y(random), column, y(random), colour(random));
      break;
    }
  }
}

TEST(WrittenRows, TakeEveryChangeAndOnlyChanges) {
  KeyQueue keys;
  Screen screen{keys};
  ScreenPixels shown{};
  std::mt19937 random(17);
  for (int frame = 0; frame < 300; ++frame) {
    const int drawings = frame % 7;
    for (int i = 0; i < drawings; ++i) draw_at_random(screen, random);
    const ScreenPixels before = shown;
    const std::vector<ScreenRect> changes = take_changes(screen, shown);
    ASSERT_EQ(shown, screen.pixels()) << "frame " << frame << ": a change was not recorded";
    // Every pixel that changed lies in a rectangle, and every rectangle's
    // edges hold a change.
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * screen_width + x);
        if (before[at] == shown[at]) continue;
        bool covered = false;
        for (const ScreenRect& r : changes) {
          covered |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        }
        ASSERT_TRUE(covered) << "frame " << frame << ": (" << x << ", " << y << ")";
      }
    }
    for (const ScreenRect& r : changes) {
      bool top_changed = false;
      for (int x = r.left; x < r.right; ++x) {
        const std::size_t at = static_cast<std::size_t>(r.top * screen_width + x);
        top_changed |= before[at] != shown[at];
      }
      EXPECT_TRUE(top_changed) << "frame " << frame << ": a rectangle starts on an unchanged row";
    }
    keys.push("");
    screen.poll_key();  // the device has been handed the picture
    ASSERT_TRUE(screen.nothing_written());
    for (int y = 0; y < screen_height; ++y) ASSERT_TRUE(screen.written_columns(y).empty());
  }
}

// Window memory of 32-bit pixels, the colour number + 1 as each pixel's
// value so that black margins (0) differ from colour 0.
struct Memory {
  Memory(int width, int height) : width(width), height(height), words(width * height, 0xEEEE) {}
  PixelMemory view() {
    return {reinterpret_cast<std::uint8_t*>(words.data()), width, height, width * 4, 4};
  }
  int width;
  int height;
  std::vector<std::uint32_t> words;
};

MappedPalette numbered_palette() {
  MappedPalette palette{};
  for (std::size_t c = 0; c < palette.size(); ++c) palette[c] = static_cast<std::uint32_t>(c + 1);
  return palette;
}

ScreenPixels random_picture(std::mt19937& random) {
  ScreenPixels pixels{};
  std::uniform_int_distribution<int> colour(0, 15);
  for (auto& pixel : pixels) pixel = static_cast<std::uint8_t>(colour(random));
  return pixels;
}

struct AreaCase {
  int width;
  int height;
};

class PainterTest : public testing::TestWithParam<AreaCase> {};

TEST_P(PainterTest, ChangedRectanglesPaintWhatTheWholePicturePaints) {
  const AreaCase area = GetParam();
  const PicturePainter painter(area.width, area.height);
  const PictureRect& picture = painter.picture();
  std::mt19937 random(5);
  const ScreenPixels first = random_picture(random);
  const ScreenPixels second = random_picture(random);
  const MappedPalette palette = numbered_palette();

  Memory whole(area.width, area.height);
  painter.paint_all(second, palette, 0, whole.view());
  // Each window pixel of the picture shows its screen pixel, nearest; the
  // margins are black.
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const std::uint32_t seen = whole.words[static_cast<std::size_t>(y * area.width + x)];
      const bool inside = x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
                          y < picture.y + picture.height;
      std::uint32_t expected = 0;
      if (inside) {
        const int sx = (x - picture.x) * screen_width / picture.width;
        const int sy = (y - picture.y) * screen_height / picture.height;
        expected = second[static_cast<std::size_t>(sy * screen_width + sx)] + 1u;
      }
      ASSERT_EQ(seen, expected) << "window pixel (" << x << ", " << y << ")";
    }
  }

  // The first picture, then the second painted over it in pieces, gives the
  // same window pixels, and each piece reports the window pixels it painted.
  Memory pieces(area.width, area.height);
  painter.paint_all(first, palette, 0, pieces.view());
  for (int top = 0; top < screen_height; top += 37) {
    for (int left = 0; left < screen_width; left += 53) {
      const ScreenRect rect{left, top, std::min(left + 53, screen_width),
                            std::min(top + 37, screen_height)};
      const PictureRect painted = painter.paint(second, palette, rect, pieces.view());
      EXPECT_GE(painted.x, picture.x);
      EXPECT_LE(painted.x + painted.width, picture.x + picture.width);
    }
  }
  EXPECT_EQ(pieces.words, whole.words);
}

INSTANTIATE_TEST_SUITE_P(Areas, PainterTest,
                         testing::Values(AreaCase{640, 480}, AreaCase{1500, 1100},
                                         AreaCase{1920, 1440}, AreaCase{500, 420}));

TEST(Painter, OneChangedPixelAtScaleTwoIsOneSquare) {
  const PicturePainter painter(1280, 960);
  ScreenPixels pixels{};
  pixels[static_cast<std::size_t>(10 * screen_width + 20)] = 14;
  Memory memory(1280, 960);
  painter.paint_all(ScreenPixels{}, numbered_palette(), 0, memory.view());
  const PictureRect painted =
      painter.paint(pixels, numbered_palette(), {20, 10, 21, 11}, memory.view());
  EXPECT_EQ(painted.x, 40);
  EXPECT_EQ(painted.y, 20);
  EXPECT_EQ(painted.width, 2);
  EXPECT_EQ(painted.height, 2);
  EXPECT_EQ(memory.words[static_cast<std::size_t>(21 * 1280 + 41)], 15u);
  EXPECT_EQ(memory.words[static_cast<std::size_t>(22 * 1280 + 41)], 1u);
}

}  // namespace
}  // namespace trident
