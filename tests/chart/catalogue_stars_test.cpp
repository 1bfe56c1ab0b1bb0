// The band catalogue's stars on the eyepiece chart and on the finder chart,
// made through the commands: each star's dot where the offsets that
// `trident stars` prints put it, its name where it has one, and no picture
// at all when the catalogue cannot be read.

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "chart/finder_scene.hpp"
#include "chart_fixture.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/finder_options.hpp"
#include "observer/chart_input.hpp"
#include "observer/finder_input.hpp"
#include "stars/catalogue_path.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {
namespace {

constexpr double arcseconds_per_degree = 3600;

// The centre of the dark pixels within `radius` of `near`, page pixels, and
// how many there are: a star's dot is black ink, and a dot that stands a
// few pixels off the place looked at is cut by the circle or missed.
Blob dark_blob(const PngImage& png, double near_x, double near_y, double radius) {
  Blob blob;
  double sum_x = 0;
  double sum_y = 0;
  for (int y = static_cast<int>(near_y - radius); y <= static_cast<int>(near_y + radius); ++y) {
    for (int x = static_cast<int>(near_x - radius); x <= static_cast<int>(near_x + radius); ++x) {
      if (std::hypot(x + 0.5 - near_x, y + 0.5 - near_y) > radius) continue;
      const Rgb p = png.at(x, y);
      if (p.r + p.g + p.b >= 3 * 100) continue;
      sum_x += x + 0.5;
      sum_y += y + 0.5;
      ++blob.pixels;
    }
  }
  if (blob.pixels > 0) {
    blob.x = sum_x / blob.pixels;
    blob.y = sum_y / blob.pixels;
  }
  return blob;
}

// A star's place as `trident stars` prints it at the instant, and how the
// chart's orientation turns east and north onto the page (x right, y down).
struct FieldStar {
  const char* name;
  std::vector<std::string> args;  // the chart's, after --at and -o
  const char* at;
  double east_arcsec;  // the stars command's east" and north" columns
  double north_arcsec;
  double magnitude;
  const char* label;  // the label the star carries; empty: none
  double x_per_east;  // page x for one unit east
  double y_per_north;
};

const FieldStar chart_stars[] = {
    {"hip_1127_north_up", {}, "2026-09-03T22:26", 21.8, -48.2, 8.57, "", -1, -1},
    {"20_psc_south_up", {"--inverted"}, "2023-09-12T05:42", 89.1, -201.3, 5.47, "20 Psc", 1, 1},
    {"20_psc_in_a_diagonal",
     {"--scope", "2032,203", "--eyepiece", "40,52", "--diagonal"},
     "2023-09-12T05:42",
     89.1,
     -201.3,
     5.47,
     "20 Psc",
     1,
     -1},
};

TEST_F(ChartFolder, CatalogueStarsStandOnTheChartWhereTheStarsCommandPutsThem) {
  for (const FieldStar& c : chart_stars) {
    std::vector<std::string> args = {"--at", c.at, "-o", path(std::string(c.name) + ".png")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = run_chart(args);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;

    // The page's scale and Neptune's place, from the chart laid out alike.
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    ASSERT_TRUE(options.ok()) << options.error;
    const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
        star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
    ASSERT_TRUE(catalogue.ok()) << catalogue.error;
    const ChartScene scene =
        chart_scene(chart_input(with_field_stars(options.value, catalogue.value)));
    const double x = scene.neptune.x + c.x_per_east * c.east_arcsec * scene.units_per_arcsec;
    const double y = scene.neptune.y + c.y_per_north * c.north_arcsec * scene.units_per_arcsec;

    const PngImage png(path(std::string(c.name) + ".png"));
    ASSERT_TRUE(png.ok()) << c.name;
    const Blob dot = dark_blob(png, x, y, dot_radius_for_magnitude(c.magnitude) + 2);
    EXPECT_GT(dot.pixels, 200) << c.name;
    EXPECT_NEAR(dot.x, x, 1) << c.name;
    EXPECT_NEAR(dot.y, y, 1) << c.name;

    const auto mark = std::find_if(scene.stars.begin(), scene.stars.end(), [&](const auto& s) {
      return std::hypot(s.centre.x - x, s.centre.y - y) < 1;
    });
    ASSERT_NE(mark, scene.stars.end()) << c.name;
    if (*c.label != '\0') {
      ASSERT_TRUE(mark->label.has_value()) << c.name;
      EXPECT_EQ(mark->label->text, c.label) << c.name;
    }
  }
}

TEST(ChartCatalogueStars, GoToTheShallowerOfTheTelescopesLimitAndV105) {
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  ASSERT_TRUE(catalogue.ok()) << catalogue.error;
  struct Case {
    const char* name;
    std::vector<std::string> scope;
    double faintest;
  };
  const Case cases[] = {
      {"no telescope: the catalogue's depth", {}, 10.5},
      {"200 mm reaches 14.0: still the catalogue's", {"--scope", "1200,200"}, 10.5},
      {"a 10 mm stop reaches 7.5", {"--scope", "1200,10"}, 7.5},
  };
  for (const Case& c : cases) {
    // A 3° field holds stars of every magnitude.
    std::vector<std::string> args = {"--at", "2028-09-01", "-o", "x.png", "--field", "180"};
    args.insert(args.end(), c.scope.begin(), c.scope.end());
    const ParseResult<ChartOptions> options = parse_chart_options(args, nullptr);
    ASSERT_TRUE(options.ok()) << options.error;
    const ChartRequest request = with_field_stars(options.value, catalogue.value);
    ASSERT_FALSE(request.stars.empty()) << c.name;
    double faintest = 0;
    for (const ChartStarInput& star : request.stars) faintest = std::max(faintest, star.magnitude);
    EXPECT_LE(faintest, c.faintest) << c.name;
    EXPECT_GT(faintest, c.faintest - 0.3) << c.name;
    EXPECT_EQ(request.catalogue_depth, 10.5) << c.name;
  }
}

// Neptune at the finder's centre and two stars of Aquarius 1.6° and 1.8°
// from it, as `trident stars` gives them.
const FieldStar finder_stars[] = {
    {"96_aqr", {}, "2020-02-10T19:42", 4609.2, 3202.5, 5.58, "96 Aqr", -1, -1},
    {"chi_aqr", {}, "2020-02-10T19:42", 2309.7, -6165.6, 4.92, "\u03C7 Aqr", -1, -1},
    {"chi_aqr_straight_through",
     {"--inverted"},
     "2020-02-10T19:42",
     2309.7,
     -6165.6,
     4.92,
     "\u03C7 Aqr",
     1,
     1},
};

TEST_F(ChartFolder, FinderStarsKeepTheirOffsetsFromNeptunesMark) {
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  ASSERT_TRUE(catalogue.ok()) << catalogue.error;
  for (const FieldStar& c : finder_stars) {
    std::vector<std::string> args = {"--at", c.at, "-o", path(std::string(c.name) + ".png")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = run_finder(args);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;

    ParseResult<FinderOptions> options = parse_finder_options(args);
    ASSERT_TRUE(options.ok()) << options.error;
    options.value.stars = finder_field_stars(options.value, catalogue.value);
    const FinderScene scene = finder_scene(finder_input(options.value));
    const double per_arcsec = scene.units_per_degree / arcseconds_per_degree;
    const double x = scene.neptune.x + c.x_per_east * c.east_arcsec * per_arcsec;
    const double y = scene.neptune.y + c.y_per_north * c.north_arcsec * per_arcsec;

    const PngImage png(path(std::string(c.name) + ".png"));
    ASSERT_TRUE(png.ok()) << c.name;
    const Blob dot = dark_blob(png, x, y, dot_radius_for_magnitude(c.magnitude) + 2);
    EXPECT_GT(dot.pixels, 200) << c.name;
    EXPECT_NEAR(dot.x, x, 1) << c.name;
    EXPECT_NEAR(dot.y, y, 1) << c.name;

    const auto mark = std::find_if(scene.stars.begin(), scene.stars.end(), [&](const auto& s) {
      return std::hypot(s.centre.x - x, s.centre.y - y) < 1;
    });
    ASSERT_NE(mark, scene.stars.end()) << c.name;
    ASSERT_TRUE(mark->label.has_value()) << c.name;
    EXPECT_EQ(mark->label->text, c.label) << c.name;
  }
}

TEST(FinderCatalogueStars, OnlyStarsToV65CarryANameAndNoneFainterThanV105IsGiven) {
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(
      star_catalogue_path(std::getenv("TRIDENT_STARS"), running_executable_path()));
  ASSERT_TRUE(catalogue.ok()) << catalogue.error;
  FinderRequest request;
  request.jd_at = 2458890.32083;  // 2020-02-10 19:42 UT, Neptune 138″ from φ Aqr
  request.jd_from = request.jd_at;
  request.jd_to = request.jd_at + 30;
  const std::vector<FinderStar> stars = finder_field_stars(request, catalogue.value);
  ASSERT_GT(stars.size(), 100u);
  bool phi = false;
  for (const FinderStar& star : stars) {
    EXPECT_LE(star.magnitude, 10.5);
    if (star.magnitude > 6.5) {
      EXPECT_EQ(star.label, "") << star.magnitude;
    }
    phi = phi || star.label == "\u03C6 Aqr";
  }
  EXPECT_TRUE(phi);
}

// Sets TRIDENT_STARS for one test and puts back what was there.
class CatalogueAt {
 public:
  explicit CatalogueAt(const std::string& file) {
    if (const char* value = std::getenv("TRIDENT_STARS")) saved_ = value;
    ::setenv("TRIDENT_STARS", file.c_str(), 1);
  }
  ~CatalogueAt() {
    if (saved_.empty()) {
      ::unsetenv("TRIDENT_STARS");
    } else {
      ::setenv("TRIDENT_STARS", saved_.c_str(), 1);
    }
  }
  CatalogueAt(const CatalogueAt&) = delete;
  CatalogueAt& operator=(const CatalogueAt&) = delete;

 private:
  std::string saved_;
};

TEST_F(ChartFolder, NoChartIsMadeWithoutItsCatalogue) {
  {
    std::ofstream damaged(path("damaged.stars"), std::ios::binary);
    damaged << "not a catalogue of stars, only words where its header should be";
  }
  struct Case {
    const char* name;
    const char* catalogue;
    CommandRun (*run)(const std::vector<std::string>&);
    const char* command;
  };
  const Case cases[] = {
      {"chart, missing", "missing.stars", run_chart, "trident chart: "},
      {"chart, damaged", "damaged.stars", run_chart, "trident chart: "},
      {"finder, missing", "missing.stars", run_finder, "trident finder: "},
      {"finder, damaged", "damaged.stars", run_finder, "trident finder: "},
  };
  for (const Case& c : cases) {
    const std::string file = path(c.catalogue);
    const CatalogueAt catalogue(file);
    const CommandRun run = c.run({"--at", "2026-12-23T19:00", "-o", path("out.png")});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err.rfind(std::string(c.command) + file + ": ", 0), 0u) << c.name << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.name << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.png"))) << c.name;
  }
}

}  // namespace
}  // namespace trident

namespace trident {
namespace {

TEST(FinderCatalogueStars, ASquareReachingPastTheBandSaysSo) {
  // On the ecliptic at longitude 0° it crosses the equator at 23.44°, so a
  // square's corner reaches sin(45° + 23.44°) of its half-diagonal from it;
  // at longitude 90° it runs east-west, and the north edge is the farthest.
  struct Case {
    const char* name;
    double ra_deg, dec_deg, fov_deg;
    bool leaves;
  };
  const Case cases[] = {
      {"equinox, 6 degrees: a corner 3.94 from it", 0, 0, 6, false},
      {"equinox, 7 degrees: a corner 4.60 from it", 0, 0, 7, true},
      {"solstice, 8.8 degrees: the edge 4.39 from it", 90, 23.439, 8.8, false},
      {"solstice, 9.4 degrees: the edge 4.69 from it", 90, 23.439, 9.4, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(square_leaves_band(c.ra_deg, c.dec_deg, c.fov_deg), c.leaves) << c.name;
  }
  FinderRequest request;
  request.jd_at = 2461398.291667;  // 2026-12-23 19:00 UT
  request.jd_from = request.jd_at;
  request.jd_to = request.jd_at + 30;
  request.fov_deg = 30;
  const auto says_so = [](const FinderInput& input) {
    return std::any_of(input.heading.begin(), input.heading.end(), [](const std::string& line) {
      return line.starts_with("No stars are drawn farther than 4.5\u00B0 from the ecliptic");
    });
  };
  EXPECT_FALSE(says_so(finder_input(request)));
  request.band_stars = true;
  EXPECT_TRUE(says_so(finder_input(request)));
  request.fov_deg = 2;
  EXPECT_FALSE(says_so(finder_input(request)));
}

}  // namespace
}  // namespace trident
