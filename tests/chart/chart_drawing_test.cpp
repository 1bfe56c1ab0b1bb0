// What the chart's PNG shows beyond where things stand: the arrowheads are
// solid, the plotted square has its frame on every side, and each text is
// set at the size it is meant to have, measured by the height of its ink
// against the capital height of the chart's font.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/chart_options.hpp"
#include "observer/chart_input.hpp"

namespace trident {
namespace {

// DejaVu Sans, the chart's font: capitals and figures stand 0.73 of the
// font's size above the baseline, ascenders and the dot of an i 0.76.
constexpr double capital_height_em = 0.73;
constexpr double ascender_height_em = 0.76;

// The ink of the texts and arrows: dark in every channel, which neither the
// moons' and Neptune's colours nor the paths' are.
bool is_ink(const Rgb& p) {
  return p.r < 110 && p.g < 110 && p.b < 110;
}

// The ink or the faint grey of the paths' labels: grey, darker than paper.
bool is_grey(const Rgb& p) {
  return p.r < 200 && p.g < 200 && p.b < 200 &&
         std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30;
}

// The pixels of a text within a box of the page: the rows from the highest
// to the lowest, and the columns from the leftmost to the rightmost.
struct InkExtent {
  int height = 0;  // 0 when the box holds none
  int left = 0;
  int right = 0;
};

InkExtent ink_extent(const PngImage& png, double left, double top, double right, double bottom,
                     bool (*is_text)(const Rgb&)) {
  int highest = -1;
  int lowest = -1;
  InkExtent extent{0, png.width(), -1};
  const int y_end = std::min(png.height(), static_cast<int>(bottom));
  const int x_end = std::min(png.width(), static_cast<int>(right));
  for (int y = std::max(0, static_cast<int>(top)); y < y_end; ++y) {
    for (int x = std::max(0, static_cast<int>(left)); x < x_end; ++x) {
      if (!is_text(png.at(x, y))) continue;
      if (highest < 0) highest = y;
      lowest = y;
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
    }
  }
  extent.height = highest < 0 ? 0 : lowest - highest + 1;
  return extent;
}

class ChartDrawing : public ChartFolder {
 protected:
  // A chart with the moons' paths, so that the paths' hour labels are drawn.
  void SetUp() override {
    ChartFolder::SetUp();
    const std::vector<std::string> args = {
        "--at", "2026-12-23T21:00", "--track", "12", "--field", "1", "-o", path("chart.png")};
    ASSERT_EQ(run_chart(args).status, 0);
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    ASSERT_TRUE(options.ok());
    scene_ = chart_scene(chart_input(options.value));
  }
  ChartScene scene_;
};

TEST_F(ChartDrawing, ArrowheadsAreSolid) {
  const PngImage png(path("chart.png"));
  ASSERT_TRUE(png.ok());
  for (const ChartArrow& arrow : scene_.arrows) {
    const double dx = arrow.to.x - arrow.from.x;
    const double dy = arrow.to.y - arrow.from.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    // The head is a fifth of the arrow long and half as wide as long; well
    // inside it on either side of the shaft, away from its outline.
    const double head = 0.18 * length;
    for (const double side : {-0.2, 0.2}) {
      const double x = arrow.to.x - 0.7 * head * ux - side * head * uy;
      const double y = arrow.to.y - 0.7 * head * uy + side * head * ux;
      const Rgb p = png.at(static_cast<int>(x), static_cast<int>(y));
      EXPECT_TRUE(is_ink(p)) << arrow.letter << " at " << x << ", " << y << ": " << p.r << " "
                             << p.g << " " << p.b;
    }
  }
}

TEST_F(ChartDrawing, ThePlottedSquareIsFramedOnEverySide) {
  const PngImage png(path("chart.png"));
  ASSERT_TRUE(png.ok());
  const double left = scene_.plot_left;
  const double top = scene_.plot_top;
  const double side = scene_.plot_side;
  // The darkest pixel across the line at a point of it: the thin grey line
  // falls on one or two pixels.
  const auto darkest_across = [&](double x, double y, bool vertical) {
    int darkest = 3 * 255;
    for (int d = -1; d <= 1; ++d) {
      const int px = static_cast<int>(x) + (vertical ? d : 0);
      const int py = static_cast<int>(y) + (vertical ? 0 : d);
      const Rgb p = png.at(px, py);
      darkest = std::min(darkest, p.r + p.g + p.b);
    }
    return darkest;
  };
  for (const double along : {0.1, 0.37, 0.63, 0.9}) {
    EXPECT_LT(darkest_across(left, top + along * side, true), 3 * 230) << "left " << along;
    EXPECT_LT(darkest_across(left + side, top + along * side, true), 3 * 230) << "right " << along;
    EXPECT_LT(darkest_across(left + along * side, top, false), 3 * 230) << "top " << along;
    EXPECT_LT(darkest_across(left + along * side, top + side, false), 3 * 230)
        << "bottom " << along;
  }
  // Just inside the frame is paper.
  const Rgb inside = png.at(static_cast<int>(left + 4), static_cast<int>(top + side / 2));
  EXPECT_EQ(inside.r + inside.g + inside.b, 3 * 255);
}

TEST_F(ChartDrawing, EachTextIsSetAtItsSize) {
  const PngImage png(path("chart.png"));
  ASSERT_TRUE(png.ok());
  const double font = scene_.font_size;
  struct Text {
    std::string what;
    ChartPoint baseline;  // the text's left end on its baseline, or its right end
    bool ends_there;
    double size;       // in font sizes
    double height_em;  // of its tallest letter
    bool (*is_text)(const Rgb&) = is_ink;
  };
  std::vector<Text> texts;
  for (const ChartMoonMark& moon : scene_.moons) {
    if (moon.hidden || !moon.on_chart) continue;
    texts.push_back({moon.label, moon.label_at, moon.label_ends_at, 0.9, ascender_height_em});
  }
  for (const ChartArrow& arrow : scene_.arrows) {
    // The letter is centred a little beyond the arrow's tip.
    const double length = std::hypot(arrow.to.x - arrow.from.x, arrow.to.y - arrow.from.y);
    const double gap = 0.45 * font + 0.5 * capital_height_em * font;
    const ChartPoint centre{arrow.to.x + (arrow.to.x - arrow.from.x) / length * gap,
                            arrow.to.y + (arrow.to.y - arrow.from.y) / length * gap};
    texts.push_back({arrow.letter,
                     {centre.x - 0.5 * font, centre.y + 0.5 * capital_height_em * font},
                     false,
                     1.0,
                     capital_height_em});
  }
  texts.push_back({scene_.scale_bar_text,
                   {scene_.scale_bar_left.x, scene_.scale_bar_left.y - 0.5 * font},
                   false,
                   0.85,
                   capital_height_em});
  // The title, in bold, and the orientation at the square's right edge.
  const double title_y = scene_.plot_top - 0.6 * font;
  texts.push_back({scene_.title, {scene_.plot_left, title_y}, false, 1.1, ascender_height_em});
  texts.push_back({scene_.orientation_text,
                   {scene_.plot_left + scene_.plot_side, title_y},
                   true,
                   0.85,
                   ascender_height_em});
  // The caption's first line, the instant: figures only.
  texts.push_back({scene_.caption.at(0),
                   {scene_.plot_left, scene_.plot_top + scene_.plot_side + 1.6 * font},
                   false,
                   0.85,
                   capital_height_em});
  // The paths' end labels, "+6h" and "−6h", where the scene put them.
  const ChartMoonMark& triton = scene_.moons[0];
  ASSERT_EQ(triton.end_labels.size(), 2u);
  for (const ChartLabel& hours : triton.end_labels) {
    texts.push_back({hours.text, hours.at, false, 0.7, ascender_height_em, is_grey});
  }

  for (const Text& text : texts) {
    const double size = text.size * font;
    // The box holds the text's ink above the baseline and nothing of its
    // neighbours; what reaches below the baseline (a p's tail) is left out.
    const double width = 0.75 * size * static_cast<double>(text.what.size());
    const double left = text.ends_there ? text.baseline.x - width : text.baseline.x;
    const double top = text.baseline.y - 1.1 * size;
    const int height =
        ink_extent(png, left, top, left + width, text.baseline.y + 0.5, text.is_text).height;
    // Anti-aliasing leaves the rim's pixels lighter than ink, up to a pixel
    // less at either end, or darkens a partly covered row beyond them.
    EXPECT_LE(height, text.height_em * size + 1.5) << text.what;
    EXPECT_GE(height, text.height_em * size - 2) << text.what;
  }
}

TEST_F(ChartFolder, ALineTooLongForTheCaptionIsSetSmallerAndTheNextAtItsSize) {
  // Six figures of every piece of equipment make a telescope line a fifth
  // wider than the square; the figures' line after it fits.
  const std::vector<std::string> args = {
      "--at",       "2026-12-23T21:00",  "--scope",  "2032.12345,203.12345",
      "--eyepiece", "10.12345,82.12345", "--barlow", "2.12345",
      "--field",    "9.12345",           "-o",       path("chart.png")};
  ASSERT_EQ(run_chart(args).status, 0);
  const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
  ASSERT_TRUE(options.ok());
  const ChartScene scene = chart_scene(chart_input(options.value));
  const PngImage png(path("chart.png"));
  ASSERT_TRUE(png.ok());
  const double font = scene.font_size;
  const double right_edge = scene.plot_left + scene.plot_side;
  std::size_t telescope = 0;
  while (telescope < scene.caption.size() && !scene.caption[telescope].starts_with("Telescope"))
    ++telescope;
  ASSERT_LT(telescope + 1, scene.caption.size());
  const auto baseline = [&](std::size_t line) {
    return scene.plot_top + scene.plot_side + 1.6 * font + 1.35 * font * static_cast<double>(line);
  };
  // The long line runs from the square's left edge to its right.
  const InkExtent long_line = ink_extent(png, 0, baseline(telescope) - font, png.width(),
                                         baseline(telescope) + 0.5, is_ink);
  EXPECT_LE(long_line.left, scene.plot_left + 2);
  EXPECT_LE(long_line.right, right_edge + 1);
  EXPECT_GE(long_line.right, right_edge - 0.02 * scene.plot_side);
  // The next line is set at the caption's size again, and is shorter.
  const double size = 0.85 * font;
  const InkExtent next = ink_extent(png, 0, baseline(telescope + 1) - font, png.width(),
                                    baseline(telescope + 1) + 0.5, is_ink);
  EXPECT_GE(next.height, ascender_height_em * size - 2) << scene.caption[telescope + 1];
  EXPECT_LE(next.height, ascender_height_em * size + 1.5) << scene.caption[telescope + 1];
  EXPECT_LT(next.right, right_edge - 0.05 * scene.plot_side);
}

}  // namespace
}  // namespace trident
