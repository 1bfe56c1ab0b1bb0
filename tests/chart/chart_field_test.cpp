// What the eyepiece chart shows of the field beyond the moons: stars down
// to the depth the caption names, their labels clear of one another and of
// the moons', an inset where Triton hugs the disk, and what the caption says
// of the limit and of a field given outright.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "chart/chart_render.hpp"
#include "chart/chart_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/chart_options.hpp"
#include "observer/chart_input.hpp"

namespace trident {
namespace {

// A field with Triton and Nereid where the test puts them, seen as the eye
// sees the sky (north up, east left), with a field circle of `field_arcmin`.
ChartInput made_up_field(double field_arcmin, double width = 1200) {
  ChartInput input;
  input.width = width;
  input.neptune_radius_arcsec = 1.15;
  input.neptune_magnitude = 7.8;
  input.moons[0] = {"Triton", 12, 5, 13, 67.4, 13.5, false, {}};
  input.moons[1] = {"Nereid", -150, 90, 175, 301, 18.8, false, {}};
  input.view.true_field_arcmin = field_arcmin;
  return input;
}

// Every label of a scene: the moons', the hours at their paths' ends, the
// stars' and the inset's.
std::vector<ChartLabel> all_labels(const ChartScene& scene) {
  std::vector<ChartLabel> labels;
  for (const ChartMoonMark& moon : scene.moons) {
    if (!moon.hidden && moon.on_chart)
      labels.push_back({moon.label, moon.label_at, 0, moon.label_box});
    labels.insert(labels.end(), moon.end_labels.begin(), moon.end_labels.end());
  }
  for (const ChartStarMark& star : scene.stars) {
    if (star.label) labels.push_back(*star.label);
  }
  if (scene.inset)
    labels.insert(labels.end(), scene.inset->labels.begin(), scene.inset->labels.end());
  return labels;
}

void expect_apart(const std::vector<ChartLabel>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(overlap(labels[i].box, labels[j].box))
          << "'" << labels[i].text << "' and '" << labels[j].text << "'";
    }
  }
}

TEST(ChartReach, HalfAMagnitudeEitherSideOfTheLimitIsNearIt) {
  const struct {
    double magnitude;
    Reach reach;
  } cases[] = {{12.8, Reach::within},      {12.95, Reach::near_limit}, {13.4, Reach::near_limit},
               {13.85, Reach::near_limit}, {13.95, Reach::beyond},     {18.8, Reach::beyond}};
  for (const auto& c : cases) EXPECT_EQ(reach_of(c.magnitude, 13.4), c.reach) << c.magnitude;
}

TEST_F(ChartFolder, TritonAt135IsNearTheLimitOfA150mmTelescopeAndDrawnFilled) {
  // 150 mm reaches 13.4: Triton at 13.5 is within the rule's half magnitude.
  const std::vector<std::string> args = {
      "--at", "2026-12-23T21:00", "--scope", "1200,150", "--eyepiece", "6", "-o", path("c.png")};
  ASSERT_EQ(run_chart(args).status, 0);
  const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
  ASSERT_TRUE(options.ok());
  const ChartScene scene = chart_scene(chart_input(options.value));
  EXPECT_FALSE(scene.moons[0].hollow);
  EXPECT_TRUE(scene.moons[1].hollow);
  bool said = false;
  for (const std::string& line : scene.caption) {
    if (line.starts_with("Triton")) {
      said = true;
      EXPECT_TRUE(line.ends_with("magnitude 13.5: near the limit (13.4)")) << line;
    }
  }
  EXPECT_TRUE(said);
  const PngImage png(path("c.png"));
  const Blob triton = png.find(triton_colour);
  ASSERT_GT(triton.pixels, 4);
  const Rgb centre = png.at(static_cast<int>(triton.x), static_cast<int>(triton.y));
  EXPECT_NEAR(centre.r, triton_colour.r, 4);
}

TEST(ChartCaptionField, SaysWhichSetTheField) {
  const struct {
    std::vector<std::string> options;
    const char* field;   // the figures' text of the true field
    const char* circle;  // the line that says so, or null
  } cases[] = {
      {{"--scope", "2032,203", "--eyepiece", "10"}, "true field 14.8\u2032,", nullptr},
      {{"--scope", "2032,203", "--eyepiece", "10", "--field", "14"},
       "true field 14.0\u2032,",
       "The circle is the field given, 14.0\u2032, not the eyepiece's 14.8\u2032"},
      {{"--field", "15"}, "true field 15.0\u2032", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--at", "2026-12-23T21:00", "-o", "c.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    ASSERT_TRUE(options.ok()) << options.error;
    const ChartScene scene = chart_scene(chart_input(options.value));
    int found = 0;
    for (const std::string& line : scene.caption) {
      if (line.find("true field") == std::string::npos || line.starts_with("The circle")) continue;
      ++found;
      EXPECT_NE(line.find(c.field), std::string::npos) << line;
    }
    EXPECT_EQ(found, 1) << c.field;
    const bool circle_line = std::find(scene.caption.begin(), scene.caption.end(),
                                       c.circle ? c.circle : "") != scene.caption.end();
    EXPECT_EQ(circle_line, c.circle != nullptr) << c.field;
  }
}

TEST(ChartStars, MagnitudesAreLabelledInTenthsWithoutAPoint) {
  const struct {
    double magnitude;
    const char* label;
  } cases[] = {{10.5, "105"}, {9.0, "90"}, {10.46, "105"}, {7.04, "70"}, {-1.2, "\u221212"}};
  for (const auto& c : cases) EXPECT_EQ(magnitude_label(c.magnitude), c.label) << c.magnitude;
}

TEST(ChartStars, LabelWidthsAreNeverNarrowerThanTheFontSetsThem) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 25);
  for (const char* text : {"Triton", "Nereid", "105", "\u221212", "\u03B1 Psc", "20 Psc",
                           "HIP 116631", "\u03C9 Aqr", "WWmm"}) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    EXPECT_GE(label_width(text, 25), extents.x_advance) << text;
    EXPECT_LE(label_width(text, 25), extents.x_advance * 1.4) << text;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  release_font_caches();
}

TEST(ChartStars, StarsGoToTheShallowerOfTheLimitAndTheCataloguesDepth) {
  const struct {
    std::optional<double> limit;
    std::optional<double> depth;
    int shown;            // of the stars at 9.0, 10.4, 10.6, 12.0, 13.5
    const char* caption;  // the depth's words; null: no line
  } cases[] = {
      {13.0, 10.5, 2, "Stars to V 10.5, the catalogue's depth"},
      {10.0, 10.5, 1, "Stars to V 10.0, the telescope's limit"},
      {std::nullopt, 12.0, 4, "Stars to V 12.0, the catalogue's depth"},
      {14.0, std::nullopt, 5, "Stars to V 14.0, the telescope's limit"},
      {std::nullopt, std::nullopt, 5, nullptr},
  };
  for (const auto& c : cases) {
    ChartInput input = made_up_field(15);
    input.view.limiting_magnitude = c.limit;
    input.catalogue_depth = c.depth;
    int i = 0;
    for (const double magnitude : {9.0, 10.4, 10.6, 12.0, 13.5}) {
      input.stars.push_back({-100.0 + 60 * i, -200, magnitude, false, ""});
      ++i;
    }
    const ChartScene scene = chart_scene(input);
    EXPECT_EQ(static_cast<int>(scene.stars.size()), c.shown) << c.caption;
    int lines = 0;
    for (const std::string& line : scene.caption) {
      if (!line.starts_with("Stars to")) continue;
      ++lines;
      EXPECT_TRUE(c.caption && line.starts_with(c.caption)) << line;
    }
    EXPECT_EQ(lines, c.caption ? 1 : 0);
  }
}

TEST_F(ChartFolder, StarsAreDotsOnTheMoonsScaleWhereTheirOffsetsPutThem) {
  ChartInput input = made_up_field(15);
  // A star as bright as Triton, one much brighter, west and south of Neptune.
  input.stars = {{-200, 0, 13.5, false, ""}, {0, -250, 8.0, false, ""}};
  const ChartScene scene = chart_scene(input);
  ASSERT_EQ(scene.stars.size(), 2u);
  // Brightest first.
  EXPECT_DOUBLE_EQ(scene.stars[1].radius, scene.moons[0].radius);
  EXPECT_GT(scene.stars[0].radius, 1.5 * scene.stars[1].radius);
  // West is right, south is down, when north is up and east left.
  const double u = scene.units_per_arcsec;
  const ChartPoint west{scene.neptune.x + 200 * u, scene.neptune.y};
  const ChartPoint south{scene.neptune.x, scene.neptune.y + 250 * u};
  ASSERT_TRUE(render_chart(scene, ChartFormat::png, [&](const unsigned char* data, unsigned n) {
    std::FILE* file = std::fopen(path("s.png").c_str(), "ab");
    const bool ok = file != nullptr && std::fwrite(data, 1, n, file) == n;
    if (file != nullptr) std::fclose(file);
    return ok;
  }));
  release_font_caches();
  const PngImage png(path("s.png"));
  ASSERT_TRUE(png.ok());
  for (const ChartPoint& p : {west, south}) {
    const Rgb ink = png.at(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_LT(ink.r + ink.g + ink.b, 3 * 60) << p.x << ", " << p.y;
  }
}

TEST(ChartStars, LabelsOfACrowdedFieldNeverOverlap) {
  // Two hundred stars on a lattice through a 15′ field, a tenth of them
  // named, the moons among them; the edge stars take their magnitudes.
  ChartInput input = made_up_field(15);
  input.catalogue_depth = 12;
  for (int row = 0; row < 20; ++row) {
    for (int column = 0; column < 10; ++column) {
      const double east = -480 + 96 * column + 13 * (row % 3);
      const double north = -480 + 50 * row;
      const double magnitude = 7 + std::fmod(0.37 * (row * 10 + column), 5.5);
      std::string label;
      if ((row * 10 + column) % 10 == 3) label = "\u03B1 Psc " + std::to_string(row);
      input.stars.push_back({east, north, magnitude, false, label});
    }
  }
  // Nereid among the stars, near a lattice point.
  input.moons[1].east_arcsec = -96 * 2 + 15;
  input.moons[1].north_arcsec = 120;
  for (const Orientation turn : {Orientation{}, Orientation{true, false, 0},
                                 Orientation{false, true, 0}, Orientation{false, false, 40}}) {
    input.orientation = turn;
    const ChartScene scene = chart_scene(input);
    const std::vector<ChartLabel> labels = all_labels(scene);
    expect_apart(labels);
    int named = 0;
    int magnitudes = 0;
    for (const ChartStarMark& star : scene.stars) {
      if (!star.label) continue;
      (star.label->text.starts_with("\u03B1") ? named : magnitudes) += 1;
      // Inside the square, and off the moons' labels' and dots' ground.
      EXPECT_GE(star.label->box.left, scene.plot_left);
      EXPECT_LE(star.label->box.right, scene.plot_left + scene.plot_side);
      for (const ChartMoonMark& moon : scene.moons) {
        const ChartBox dot{moon.centre.x - moon.radius, moon.centre.y - moon.radius,
                           moon.centre.x + moon.radius, moon.centre.y + moon.radius};
        EXPECT_FALSE(overlap(star.label->box, dot)) << star.label->text;
      }
    }
    // Most names and edge magnitudes find room; a star near the centre
    // takes no magnitude.
    EXPECT_GE(named, 8);
    EXPECT_GE(magnitudes, 8);
    for (const ChartStarMark& star : scene.stars) {
      const double distance =
          std::hypot(star.centre.x - scene.neptune.x, star.centre.y - scene.neptune.y);
      if (star.label && !star.label->text.starts_with("\u03B1")) {
        EXPECT_GE(distance, 0.75 * *scene.field_radius) << star.label->text;
      }
    }
  }
}

TEST(ChartTracks, TheHoursAtThePathsEndsStayInsideTheSquareAndOffThePaths) {
  // A 1′ field with Nereid's path running off the square's eastern edge
  // and Triton's bending under its own end, hourly ticks over ±12 h.
  ChartInput input = made_up_field(1);
  const auto path = [](ChartMoonInput& moon, auto at) {
    moon.track.clear();
    for (int step = -24; step <= 24; ++step) {
      const double hours = step / 2.0;
      const auto [east, north] = at(hours);
      moon.track.push_back(
          {east, north, step % 2 == 0 ? std::optional<int>(step / 2) : std::nullopt});
    }
    std::tie(moon.east_arcsec, moon.north_arcsec) = at(0.0);
  };
  path(input.moons[1], [](double h) { return std::pair{30 + 0.35 * h, 5 - 0.15 * h}; });
  path(input.moons[0], [](double h) {
    return std::pair{-8 + 6 * std::sin(h / 8), -10 + 6 * std::cos(h / 8)};
  });
  for (const Orientation turn : {Orientation{}, Orientation{true, false, 0}}) {
    input.orientation = turn;
    const ChartScene scene = chart_scene(input);
    const ChartBox square{scene.plot_left, scene.plot_top, scene.plot_left + scene.plot_side,
                          scene.plot_top + scene.plot_side};
    std::size_t hours = 0;
    for (const ChartMoonMark& moon : scene.moons) {
      for (const ChartLabel& label : moon.end_labels) {
        ++hours;
        EXPECT_TRUE(label.text == "\u221212h" || label.text == "+12h") << label.text;
        EXPECT_TRUE(contains(square, {label.box.left, label.box.top}) &&
                    contains(square, {label.box.right, label.box.bottom}))
            << label.text;
        // Off every tick of both paths (each tick 6 px either side of its point).
        for (const ChartMoonMark& other : scene.moons) {
          for (const ChartMoonMark::Tick& t : other.ticks) {
            const ChartPoint a{t.at.x - 6 * t.across.x, t.at.y - 6 * t.across.y};
            const ChartPoint b{t.at.x + 6 * t.across.x, t.at.y + 6 * t.across.y};
            const ChartBox tick{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y)};
            EXPECT_FALSE(overlap(label.box, tick)) << label.text << " on a tick";
          }
        }
      }
    }
    // Triton's two ends and the end of Nereid's path inside the square.
    EXPECT_GE(hours, 3u);
    expect_apart(all_labels(scene));
  }
}

TEST(ChartInset, AppearsWhenTritonIsUnder12PixelsFromNeptuneOnAPage1200Wide) {
  // Triton 13″ from Neptune is 12 pixels from it, on a square 1104 wide
  // that spans 1.12 fields, in a field of this many arc-minutes.
  const double field_at_12px = 13 * 1104.0 / 12 / 60 / 1.12;
  const struct {
    double field_arcmin;
    double width;
    bool inset;
  } cases[] = {{field_at_12px * 0.95, 1200, false},
               {field_at_12px * 1.05, 1200, true},
               {field_at_12px * 0.95, 2400, false},
               {field_at_12px * 1.05, 2400, true},
               {60, 600, true},
               {5, 1200, false}};
  for (const auto& c : cases) {
    const ChartScene scene = chart_scene(made_up_field(c.field_arcmin, c.width));
    EXPECT_EQ(scene.inset.has_value(), c.inset) << c.field_arcmin << "′ on " << c.width;
  }
  // Behind the disk, Triton needs none.
  ChartInput hidden = made_up_field(60);
  hidden.moons[0].hidden = true;
  EXPECT_FALSE(chart_scene(hidden).inset);
}

TEST_F(ChartFolder, TheInsetEnlargesTheFieldAroundNeptuneInTheChartsOrientation) {
  ChartInput input = made_up_field(60);
  // Stars close to Neptune, inside the inset's field, one named.
  input.stars = {{-9, 6, 11.0, false, "\u03B2 Aqr"},
                 {10, -8, 12.1, false, ""},
                 {3, 13, 11.7, false, ""},
                 {-4, -12, 10.2, false, ""}};
  for (const bool mirrored : {false, true}) {
    input.orientation.mirrored = mirrored;
    const ChartScene scene = chart_scene(input);
    ASSERT_TRUE(scene.inset);
    const ChartInset& inset = *scene.inset;
    // A square over the main square's corner, framing a square about Neptune.
    EXPECT_NEAR(inset.box.right - inset.box.left, inset.box.bottom - inset.box.top, 1e-9);
    EXPECT_GE(inset.box.left, scene.plot_left);
    EXPECT_LE(inset.box.right, scene.plot_left + scene.plot_side);
    EXPECT_NEAR((inset.frame.left + inset.frame.right) / 2, scene.neptune.x, 1e-9);
    EXPECT_NEAR((inset.frame.top + inset.frame.bottom) / 2, scene.neptune.y, 1e-9);
    // The frame is the inset's own field at the main scale.
    EXPECT_NEAR((inset.frame.right - inset.frame.left) / scene.units_per_arcsec,
                (inset.box.right - inset.box.left) / inset.units_per_arcsec, 1e-6);
    // Triton where its offset puts it at the inset's scale: east to the
    // left, or to the right in a diagonal.
    const double east_on_page = mirrored ? 1 : -1;
    ASSERT_FALSE(inset.dots.empty());
    const ChartInset::Dot& triton = inset.dots.front();
    EXPECT_EQ(triton.moon, 0);
    EXPECT_NEAR(triton.centre.x, inset.neptune.x + east_on_page * 12 * inset.units_per_arcsec,
                1e-9);
    EXPECT_NEAR(triton.centre.y, inset.neptune.y - 5 * inset.units_per_arcsec, 1e-9);
    // At the inset's scale Triton stands well apart from the disk.
    EXPECT_GT(std::hypot(triton.centre.x - inset.neptune.x, triton.centre.y - inset.neptune.y),
              inset.neptune_radius + 2 * triton.radius);
    EXPECT_EQ(inset.dots.size(), 1u + input.stars.size());  // Nereid is outside it
    // Its arrows point where north and east are on this picture.
    const ChartArrow& east = inset.arrows[1];
    EXPECT_GT((east.to.x - east.from.x) * east_on_page, 0);
    EXPECT_NEAR(east.to.y, east.from.y, 1e-9);
    EXPECT_LT(inset.arrows[0].to.y, inset.arrows[0].from.y);
    EXPECT_NEAR(inset.scale_bar_length / inset.units_per_arcsec, std::stod(inset.scale_bar_text),
                1e-9);
    // Its labels lie in its box and clear of each other and of the main field's.
    ASSERT_GE(inset.labels.size(), 3u);
    for (const ChartLabel& label : inset.labels) {
      EXPECT_GE(label.box.left, inset.box.left) << label.text;
      EXPECT_LE(label.box.right, inset.box.right) << label.text;
      EXPECT_GE(label.box.top, inset.box.top) << label.text;
      EXPECT_LE(label.box.bottom, inset.box.bottom) << label.text;
    }
    expect_apart(all_labels(scene));
  }
  // Drawn: Triton's colour inside the inset's box.
  input.orientation.mirrored = false;
  const ChartScene scene = chart_scene(input);
  ASSERT_TRUE(render_chart(scene, ChartFormat::png, [&](const unsigned char* data, unsigned n) {
    std::FILE* file = std::fopen(path("i.png").c_str(), "ab");
    const bool ok = file != nullptr && std::fwrite(data, 1, n, file) == n;
    if (file != nullptr) std::fclose(file);
    return ok;
  }));
  release_font_caches();
  const PngImage png(path("i.png"));
  const ChartInset::Dot& triton = scene.inset->dots.front();
  const Rgb p = png.at(static_cast<int>(triton.centre.x), static_cast<int>(triton.centre.y));
  EXPECT_NEAR(p.r, triton_colour.r, 4);
  EXPECT_NEAR(p.g, triton_colour.g, 4);
}

}  // namespace
}  // namespace trident
