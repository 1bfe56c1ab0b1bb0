// trident finder: Neptune's path ticked where an independent tangent-plane
// projection of its apparent places puts it, the four images, the circles'
// radii, the stars to the finder's depth, and the answers to bad options.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/finder_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/finder_options.hpp"
#include "observer/finder_input.hpp"
#include "sky/apparent_place.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {
namespace {

constexpr double degree = 3.14159265358979323846 / 180;

FinderScene finder_of(const std::vector<std::string>& args) {
  const ParseResult<FinderOptions> options = parse_finder_options(args, 0);
  EXPECT_TRUE(options.ok()) << options.error;
  return finder_scene(finder_input(options.value));
}

// The tangent plane through vectors: the direction scaled onto the plane
// that touches the unit sphere at the centre, read along the centre's east
// and north.
struct EastNorth {
  double east_deg, north_deg;
};
EastNorth on_tangent_plane(double ra_deg, double dec_deg, double ra0_deg, double dec0_deg) {
  const double a = ra_deg * degree, d = dec_deg * degree;
  const double a0 = ra0_deg * degree, d0 = dec0_deg * degree;
  const double p[3] = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  const double c[3] = {std::cos(d0) * std::cos(a0), std::cos(d0) * std::sin(a0), std::sin(d0)};
  const double e[3] = {-std::sin(a0), std::cos(a0), 0};
  const double n[3] = {-std::sin(d0) * std::cos(a0), -std::sin(d0) * std::sin(a0), std::cos(d0)};
  const double along = p[0] * c[0] + p[1] * c[1] + p[2] * c[2];
  double east = 0, north = 0;
  for (int i = 0; i < 3; ++i) {
    east += p[i] / along * e[i];
    north += p[i] / along * n[i];
  }
  return {east / degree, north / degree};
}

TEST(Finder, TicksTenDaysApartLieWhereTheProjectionPutsNeptune) {
  const char* at = "2026-12-23T19:00";
  const double jd_at = parse_finder_options({"--at", at, "-o", "f.png"}, 0).value.jd_at;
  const NeptunePlace centre = geocentric_sky(jd_at).neptune;
  const struct {
    const char* option;
    double right_per_east;  // on the page, per degree east and north
    double up_per_north;
  } turns[] = {{nullptr, -1, 1}, {"--diagonal", 1, 1}, {"--inverted", 1, -1}};
  for (const auto& turn : turns) {
    std::vector<std::string> args = {"--at", at, "-o", "f.png"};
    if (turn.option) args.push_back(turn.option);
    const FinderScene scene = finder_of(args);
    // Four months: days 0, 10, ... 120.
    ASSERT_EQ(scene.ticks.size(), 13u);
    // A page 1200 wide: the square is 1104 across and spans 6°.
    const double per_degree = 1104.0 / 6;
    for (std::size_t k = 0; k < scene.ticks.size(); ++k) {
      const NeptunePlace place = geocentric_sky(jd_at + 10.0 * static_cast<double>(k)).neptune;
      const EastNorth o = on_tangent_plane(place.ra_apparent_deg, place.dec_apparent_deg,
                                           centre.ra_apparent_deg, centre.dec_apparent_deg);
      // North up and east left as the eye sees the sky; east right through
      // a right-angle finder; both turned through a straight-through one.
      const double x = 600 + turn.right_per_east * o.east_deg * per_degree;
      const double y = scene.neptune.y - turn.up_per_north * o.north_deg * per_degree;
      EXPECT_NEAR(scene.ticks[k].at.x, x, 1e-6) << k << " " << (turn.option ? turn.option : "");
      EXPECT_NEAR(scene.ticks[k].at.y, y, 1e-6) << k << " " << (turn.option ? turn.option : "");
    }
    // Neptune moves: the last tick is well away from the first.
    EXPECT_GT(std::fabs(scene.ticks.back().at.x - scene.ticks.front().at.x), 50);
    ASSERT_TRUE(scene.ticks[1].date);
    EXPECT_EQ(scene.ticks[1].date->text, "2 Jan");
    const ChartArrow& north = scene.arrows[0];
    const ChartArrow& east = scene.arrows[1];
    EXPECT_NEAR(north.to.x, north.from.x, 1e-9);
    EXPECT_EQ(north.to.y<north.from.y, turn.up_per_north> 0);
    EXPECT_NEAR(east.to.y, east.from.y, 1e-9);
    EXPECT_EQ(east.to.x > east.from.x, turn.right_per_east > 0);
  }
}

TEST(Finder, ThePathRunsFourCalendarMonthsByDefault) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"2026-12-23T19:00", "2027-04-23T19:00"},
               {"2027-03-10", "2027-07-10"},
               {"2027-10-31T06:30", "2028-03-02T06:30"}};  // 31 February 2028 is 2 March
  for (const auto& c : cases) {
    const ParseResult<FinderOptions> options =
        parse_finder_options({"--at", c.from, "-o", "f.png"}, 0);
    ASSERT_TRUE(options.ok()) << options.error;
    EXPECT_NEAR(options.value.jd_to,
                parse_finder_options({"--at", c.to, "-o", "f.png"}, 0).value.jd_at, 1e-6)
        << c.from;
  }
}

TEST(Finder, ThePathRunsFromFromToTo) {
  const FinderScene scene = finder_of(
      {"--at", "2027-03-01", "--from", "2027-01-01", "--to", "2027-01-31", "-o", "f.svg"});
  // A place a day, 1 to 31 January; ticks on the 1st, 11th and 21st and 31st.
  EXPECT_EQ(scene.path.size(), 31u);
  ASSERT_EQ(scene.ticks.size(), 4u);
  EXPECT_EQ(scene.ticks[3].date ? scene.ticks[3].date->text : "", "31 Jan");
  // The centre is Neptune on 1 March, east of (left of) the January path.
  EXPECT_GT(scene.path.back().x - scene.neptune.x, 0);
}

TEST_F(ChartFolder, TheFindersCirclesHaveTheirRadiiInDegrees) {
  const std::vector<std::string> args = {"--at", "2026-12-23T19:00", "--rings", "0.5,2,4",
                                         "-o",   path("f.png")};
  ASSERT_EQ(run_finder(args).status, 0);
  const FinderScene scene = finder_of(args);
  const PngImage png(path("f.png"));
  ASSERT_TRUE(png.ok());
  // The field's stars as the command draws them, dots and labels, which
  // may stand where paper would otherwise be.
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  ASSERT_TRUE(catalogue.ok()) << catalogue.error;
  ParseResult<FinderOptions> with_stars = parse_finder_options(args, 0);
  with_stars.value.stars = finder_field_stars(with_stars.value, catalogue.value);
  const FinderScene drawn = finder_scene(finder_input(with_stars.value));
  const auto under_a_star = [&drawn](double x, double y) {
    return std::any_of(drawn.stars.begin(), drawn.stars.end(), [&](const ChartStarMark& star) {
      const bool on_label = star.label && x > star.label->box.left - 2 &&
                            x < star.label->box.right + 2 && y > star.label->box.top - 2 &&
                            y < star.label->box.bottom + 2;
      return on_label || std::hypot(x - star.centre.x, y - star.centre.y) < star.radius + 2;
    });
  };
  // Straight down from Neptune, where the path is not, each circle crosses
  // at its radius times 1104 / 6 pixels a degree, and paper lies between
  // wherever no star is drawn: looked at across a few columns.
  for (const double radius : {0.5, 2.0}) {
    int paper_seen = 0;
    for (int column = -60; column <= 60; column += 6) {
      const int x = static_cast<int>(scene.neptune.x) + column;
      const double y =
          scene.neptune.y + std::sqrt(std::pow(radius * 1104 / 6, 2) - column * column);
      if (under_a_star(x + 0.5, y)) continue;
      int darkest = 3 * 255;
      for (int dy = -2; dy <= 2; ++dy) {
        const Rgb p = png.at(x, static_cast<int>(std::lround(y)) + dy);
        darkest = std::min(darkest, p.r + p.g + p.b);
      }
      EXPECT_LT(darkest, 3 * 200) << radius << " at " << column;
      const double y_between = y + 0.15 * 1104 / 6;
      if (under_a_star(x + 0.5, y_between)) continue;
      const Rgb between = png.at(x, static_cast<int>(y_between));
      EXPECT_EQ(between.r + between.g + between.b, 3 * 255) << radius << " at " << column;
      ++paper_seen;
    }
    EXPECT_GE(paper_seen, 2) << radius;
  }
  ASSERT_EQ(scene.ring_radii.size(), 3u);
  EXPECT_NEAR(scene.ring_radii[2], 4 * 1104.0 / 6, 1e-9);
}

TEST(Finder, StarsToV105AreLabelledByNameOrMagnitudeAndApart) {
  FinderInput input;
  input.path = {{0, 0, "1 Jan"}, {-0.3, 0.1, ""}, {-0.6, 0.2, "11 Jan"}};
  input.stars = {{1.0, 1.0, 4.4, false, "\u03BB Psc"},
                 {-1.0, 0.5, 10.4, false, ""},
                 {-1.1, 0.55, 10.6, false, ""},
                 {2.0, -2.0, 9.0, true, ""}};
  // And a crowd near the path, to fight its dates for room.
  for (int i = 0; i < 40; ++i) {
    input.stars.push_back({-0.05 * i, 0.02 * (i % 5), 8 + 0.05 * i, false, ""});
  }
  const FinderScene scene = finder_of({"--at", "2026-12-23", "-o", "f.png"});
  const FinderScene made = finder_scene(input);
  EXPECT_EQ(made.stars.size(), input.stars.size() - 1);  // not the one at 10.6
  ASSERT_TRUE(made.stars.front().label);
  EXPECT_EQ(made.stars.front().label->text, "\u03BB Psc");
  std::vector<ChartLabel> labels;
  for (const FinderScene::Tick& tick : made.ticks) {
    if (tick.date) labels.push_back(*tick.date);
  }
  bool magnitude_105 = false;
  for (const ChartStarMark& star : made.stars) {
    if (!star.label) continue;
    labels.push_back(*star.label);
    magnitude_105 = magnitude_105 || star.label->text == "104";
  }
  EXPECT_TRUE(magnitude_105);
  EXPECT_GE(labels.size(), 10u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(overlap(labels[i].box, labels[j].box))
          << labels[i].text << " and " << labels[j].text;
    }
  }
  EXPECT_TRUE(scene.stars.empty());  // no catalogue yet
}

std::string read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ChartFolder, BadFinderOptionsAreOneLineAndStatus2) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // the start of the line after "trident finder: "
  } cases[] = {
      {{"-o", "f.png"}, "--at is missing"},
      {{"--at", "2026-12-23"}, "-o is missing"},
      {{"--at", "2026-12-23", "-o", "f.jpg"}, "-o wants a file ending in .png, .svg or .pdf"},
      {{"--at", "2026-13-01", "-o", "f.png"}, "--at "},
      {{"--at", "2026-12-23", "--fov", "0.5", "-o", "f.png"},
       "--fov wants degrees from 1 to 30, got '0.5'"},
      {{"--at", "2026-12-23", "--fov", "x", "-o", "f.png"}, "--fov wants degrees from 1 to 30"},
      {{"--at", "2026-12-23", "--rings", "0,2", "-o", "f.png"}, "--rings wants up to 8 radii"},
      {{"--at", "2026-12-23", "--rings", "1,,2", "-o", "f.png"}, "--rings wants up to 8 radii"},
      {{"--at", "2026-12-23", "--rings", "1,2,3,4,5,6,7,8,9", "-o", "f.png"},
       "--rings wants up to 8 radii"},
      {{"--at", "2026-12-23", "--from", "2027-01-01", "--to", "2026-12-01", "-o", "f.png"},
       "--to must come after --from"},
      {{"--at", "2026-12-23", "--to", "2031-01-01", "-o", "f.png"},
       "--from and --to span more than three years"},
      {{"--at", "0900-01-01", "-o", "f.png"}, "--at, --from and --to must lie from the year 1000"},
      {{"--at", "2026-12-23", "--size", "100", "-o", "f.png"}, "--size wants a width from 400"},
      {{"--at", "2026-12-23", "--track", "3", "-o", "f.png"}, ""},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_finder(c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_TRUE(run.err.starts_with(std::string("trident finder: ") + c.error)) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  // A file that cannot be written: status 1, one line, and what stood at
  // the path left as it was, with nothing beside it.
  std::filesystem::create_directories(path("taken.png"));
  std::ofstream(path("taken.png/inside")) << "kept";
  for (const std::string& file : {path("taken.png"), path("missing/finder.png")}) {
    const CommandRun run = run_finder({"--at", "2026-12-23", "-o", file});
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_TRUE(run.err.starts_with("trident finder: cannot write the chart \"" + file + "\": "))
        << run.err;
  }
  EXPECT_EQ(read_file(path("taken.png/inside")), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
  const CommandRun written = run_finder({"--at", "2026-12-23", "-o", path("f.svg")});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_NE(read_file(path("f.svg")).find("<title>Finding Neptune</title>"), std::string::npos);
}

TEST_F(ChartFolder, TheNightFinderIsDarkRedOnBlack) {
  ASSERT_EQ(run_finder({"--at", "2026-12-23", "--rings", "1", "--night", "--size", "400", "-o",
                        path("n.png")})
                .status,
            0);
  const PngImage page(path("n.png"));
  ASSERT_TRUE(page.ok());
  const Rgb corner = page.at(2, 2);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0);
  int red = 0;
  int green_or_blue = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      red = std::max(red, page.at(x, y).r);
      green_or_blue = std::max({green_or_blue, page.at(x, y).g, page.at(x, y).b});
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_LT(green_or_blue, 64);
}

}  // namespace
}  // namespace trident
