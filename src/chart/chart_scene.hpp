#pragma once
// A chart of Neptune's field for one instant, as values: where on the page
// Neptune, each moon, its path, the arrows, the scale bar, the field circle
// and the caption go. Nothing here draws; the renderer turns a scene into
// PNG, SVG or PDF, and the tests measure a picture against its scene.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "optics/equipment.hpp"
#include "optics/orientation.hpp"

namespace trident {

// One moon as the observer tools see it at the chart's instant.
struct ChartMoonInput {
  std::string name;         // "Triton"
  double east_arcsec = 0;   // from Neptune's centre, toward the east
  double north_arcsec = 0;  // toward the north
  double separation_arcsec = 0;
  double position_angle_deg = 0;  // from north through east
  double magnitude = 0;           // visual
  bool hidden = false;            // behind Neptune's disk
  // The path over the hours either side, in steps of track_step_minutes;
  // the points at whole hours from the instant carry their hour.
  struct TrackPoint {
    double east_arcsec = 0;
    double north_arcsec = 0;
    std::optional<int> hour;  // hours from the instant, at a whole hour
  };
  std::vector<TrackPoint> track;
};

// A field star as the catalogue gives it at the chart's instant.
struct ChartStarInput {
  double east_arcsec = 0;  // from Neptune's centre, toward the east
  double north_arcsec = 0;
  double magnitude = 0;  // V, or Tycho's VT where `vt` is set
  bool vt = false;
  std::string label;  // a name or designation to show; empty: its magnitude, near the edge
};

// How a moon stands against the telescope's limiting magnitude, which the
// handbooks' rule gives to half a magnitude either way.
enum class Reach { within, near_limit, beyond };
inline constexpr double limiting_magnitude_uncertainty = 0.5;
Reach reach_of(double magnitude, double limiting_magnitude);

struct ChartInput {
  double width = 1200;               // page width, pixels (PNG) or points (SVG, PDF)
  std::optional<double> height;      // page height; empty: the width times page_height_per_width
  double neptune_radius_arcsec = 0;  // the disk's apparent equatorial radius
  double neptune_magnitude = 0;
  std::array<ChartMoonInput, 2> moons;
  Orientation orientation;
  EyepieceView view;
  std::string equipment_text;  // "2032 mm scope, 10 mm eyepiece"; empty if none
  // The eyepiece's own true field where a field given outright (a camera's)
  // overrides it; empty when the eyepiece sets the field or there is none.
  std::optional<double> eyepiece_field_arcmin;
  std::vector<ChartStarInput> stars;
  std::optional<double> catalogue_depth;  // the faintest magnitude the star list holds
  std::vector<std::string> heading;       // the instant, the site: caption lines above the moons'
  bool night = false;                     // dark-red on black, to keep the eye dark-adapted
};

inline constexpr double page_height_per_width = 1.41421356;  // A-series portrait

struct ChartPoint {
  double x = 0;  // page units from the left
  double y = 0;  // page units from the top
};

// A rectangle of the page, for keeping labels apart.
struct ChartBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
bool overlap(const ChartBox& a, const ChartBox& b);
// The square a dot of `radius` about `centre` takes; whether a point lies
// in a box, its edges included.
ChartBox dot_box(const ChartPoint& centre, double radius);
bool contains(const ChartBox& box, const ChartPoint& p);
// A length of about a fifth of `span`, 1, 2 or 5 times a power of ten: a
// scale bar's.
double round_fifth(double span);

// A text beside a dot: its baseline's left end, its size and the room it takes.
struct ChartLabel {
  std::string text;
  ChartPoint at;
  double size = 0;  // the font's size, page units
  ChartBox box;
};

struct ChartStarMark {
  ChartPoint centre;
  double radius = 0;
  std::optional<ChartLabel> label;
};

struct ChartMoonMark {
  std::string label;
  ChartPoint label_at;         // the label's baseline: its left end, or its right end
  bool label_ends_at = false;  // set to the left of label_at, on the side away from Neptune
  ChartPoint centre;
  double radius = 0;
  bool hollow = false;  // beyond reach of the telescope
  Reach reach = Reach::within;
  ChartBox label_box;    // the room its label takes
  bool on_chart = true;  // inside the plotted square
  bool hidden = false;   // behind Neptune: not drawn
  std::vector<ChartPoint> track;
  struct Tick {
    ChartPoint at;
    ChartPoint across;  // a unit vector across the path
    int hour = 0;
  };
  std::vector<Tick> ticks;
  // The hours at the path's ends ("−" or "+", then "12h"), which say
  // which way the moon goes: where the path is long enough to carry them,
  // inside the plotted square, clear of the other labels and of the ticks.
  std::vector<ChartLabel> end_labels;
};

struct ChartArrow {
  ChartPoint from;
  ChartPoint to;
  std::string letter;  // "N" or "E"
};

// The field around Neptune enlarged, where Triton stands too close to the
// disk to be told apart at the chart's own scale.
struct ChartInset {
  ChartBox box;    // on the page, over a corner of the plotted square
  ChartBox frame;  // the region it enlarges, drawn on the main field
  ChartPoint neptune;
  double units_per_arcsec = 0;
  double neptune_radius = 0;
  struct Dot {
    ChartPoint centre;
    double radius = 0;
    int moon = -1;  // 0 Triton, 1 Nereid; -1 a star
    bool hollow = false;
  };
  std::vector<Dot> dots;
  std::vector<ChartLabel> labels;
  std::array<ChartArrow, 2> arrows;  // north, east
  ChartPoint scale_bar_left;
  double scale_bar_length = 0;
  std::string scale_bar_text;
};

struct ChartScene {
  double width = 0;
  double height = 0;
  bool night = false;
  // The plotted square and the sky's scale on it.
  double plot_left = 0;
  double plot_top = 0;
  double plot_side = 0;
  ChartPoint neptune;  // the centre of the square
  double units_per_arcsec = 0;
  double neptune_radius = 0;  // drawn: the apparent disk, never less than a visible dot
  std::array<ChartMoonMark, 2> moons;
  std::array<ChartArrow, 2> arrows;  // north, east
  ChartPoint scale_bar_left;
  double scale_bar_length = 0;
  std::string scale_bar_text;          // "60″"
  std::optional<double> field_radius;  // the eyepiece's field circle
  std::vector<ChartStarMark> stars;    // those inside the square, brightest first
  std::optional<ChartInset> inset;
  std::string title;
  std::string orientation_text;
  std::vector<std::string> caption;
  double font_size = 0;
};

ChartScene chart_scene(const ChartInput& input);

// The layout every chart shares: the page, its type, the page units of a
// pixel of a 1200-wide page, and the plotted square under the title line.
struct ChartPage {
  double width = 0;
  double height = 0;
  double font_size = 0;
  double units_per_pixel = 0;
  double plot_left = 0;
  double plot_top = 0;
  double plot_side = 0;
  ChartPoint centre;  // the square's
};
// A page `width` wide; no height: the width times page_height_per_width.
ChartPage chart_page(double width, std::optional<double> height);

// How far a moon's path's tick reaches either side of the path, in pixels
// of a page 1200 wide: the scene keeps labels off it, the renderer draws it.
inline constexpr double path_tick_half_px = 6;

// North and east from the square's top-left corner, as the orientation
// turns them, each chart_arrow_per_side of the square long.
inline constexpr double chart_arrow_per_side = 0.07;
std::array<ChartArrow, 2> corner_compass(const ChartPage& page, const Orientation& orientation);

// The radius of a star's dot on a chart 1200 wide, by its visual magnitude.
double dot_radius_for_magnitude(double magnitude);

// A magnitude as variable-star charts label their comparison stars: in
// tenths, with no point, so that it cannot be taken for a star's dot
// (10.5 is "105", 9.0 is "90").
std::string magnitude_label(double magnitude);

// The width of a text in the chart's font (DejaVu Sans) at `size`: the sum
// of its letters' advances, never less than cairo sets it.
double label_width(const std::string& text, double size);

// The labels placed so far and what else they must keep clear of: a label
// takes the first of the places around its dot that is inside `bounds` and
// overlaps nothing taken, or is left out.
class LabelPlacer {
 public:
  explicit LabelPlacer(const ChartBox& bounds) : bounds_(bounds) {}
  void keep_clear(const ChartBox& box) { taken_.push_back(box); }
  // `preferred`, a baseline's left end, is tried before the others.
  std::optional<ChartLabel> place(const std::string& text, double size, const ChartPoint& dot,
                                  double radius,
                                  const std::optional<ChartPoint>& preferred = std::nullopt);

 private:
  ChartBox bounds_;
  std::vector<ChartBox> taken_;
};

// The room a label of `size` takes with its baseline's left end at `at`.
ChartBox label_box(const std::string& text, double size, const ChartPoint& at);

}  // namespace trident
