// `trident chart` on arbitrary command lines and environments. The first
// byte chooses the picture's format ('p' PNG, 'd' PDF, anything else SVG);
// the arguments are the other bytes parted at each 0 byte, the leading ones
// of the form TRIDENT_SITE=..., TRIDENT_TZ=... or TZ=... taken as the
// environment, as `env` takes them. The picture always goes to a file of a
// temporary folder of its own, named first on the command line ("-o
// FILE"), so that a second -o or --output is refused and nothing is written
// anywhere else.
//
// The options are read first as the command reads them:
//   - a refusal is one line;
//   - accepted values lie in their ranges: the page 400 to 3000 wide, the
//     instant in the accepted span (in the sky's with a site), the track up
//     to 72 h, a telescope and an eyepiece in physical ranges, a true field
//     of at least an arc-second;
//   - the chart's scene is drawn within the page from finite numbers, no
//     text writes a number as NaN or infinity, and the scale bar's label
//     is its length.
// The command is then run whole (a PNG wider than 1200 only read, as it
// takes long to draw):
//   - it answers 0 exactly when its options were readable, else 2 with one
//     line on the error stream and no file written;
//   - --help writes the help text alone;
//   - a chart is one file of its format in the folder, no temporary left
//     beside it, and an SVG writes no number as NaN or infinity.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "chart/chart_scene.hpp"
#include "chart/drawing.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/commands.hpp"
#include "fuzz_support.hpp"
#include "observer/chart_input.hpp"
#include "sky/apparent_place.hpp"
#include "time/accepted_span.hpp"
#include "time/system_clock.hpp"

namespace {

using trident::fuzz::exact;
using trident::fuzz::require;

namespace fs = std::filesystem;

constexpr double widest_png_drawn = 1200;

const std::initializer_list<std::string_view> environment_names = {"TRIDENT_SITE", "TRIDENT_TZ",
                                                                   "TZ"};

// A temporary folder for one input's chart, removed with what is in it
// once the input is checked (left behind only by a broken property).
class ChartFolder {
 public:
  ChartFolder() {
    std::string pattern = (fs::temp_directory_path() / "trident-chart-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "no temporary folder for the chart");
    path_ = pattern;
  }
  ~ChartFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ChartFolder(const ChartFolder&) = delete;
  ChartFolder& operator=(const ChartFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<fs::path> files_in(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files.push_back(entry.path());
  }
  return files;
}

std::string contents_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool finite(const trident::ChartPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

void check_text(std::string_view text, const std::string& what) {
  trident::fuzz::require_numbers(text, what);
  for (const char c : text) {
    require(static_cast<unsigned char>(c) >= 0x20,
            what + " holds a control byte: '" + std::string(text) + "'");
  }
}

void check_options(const trident::ChartOptions& options, const std::string& what) {
  require(options.width >= 400 && options.width <= 3000,
          what + ": a page " + exact(options.width) + " wide");
  require(!options.height || (std::isfinite(*options.height) && *options.height > 0),
          what + ": a page of no height");
  require(trident::in_accepted_span(options.t_at), what + ": T " + exact(options.t_at));
  require(!options.site || trident::sky_covers(trident::jd_j2000 + 36525 * options.t_at),
          what + ": a site at an instant beyond the sky's span");
  require(!options.zenith_up || options.site, what + ": the zenith up without a site");
  require(options.track_hours >= 0 && options.track_hours <= 72,
          what + ": a track of " + exact(options.track_hours) + " h");
  const trident::Equipment& e = options.equipment;
  const auto within = [](const std::optional<double>& v, double low, double high) {
    return !v || (*v >= low && *v <= high);
  };
  require(within(e.scope_focal_mm, 1, 100000) && within(e.aperture_mm, 5, 20000) &&
              within(e.eyepiece_focal_mm, 1, 1000) && e.apparent_field_deg > 0 &&
              e.apparent_field_deg <= 120 && e.barlow >= 0.1 && e.barlow <= 10 &&
              within(e.field_arcmin, 1.0 / 60, 600),
          what + ": equipment beyond its ranges");
  const trident::EyepieceView view = trident::eyepiece_view(e);
  require(!view.true_field_arcmin || *view.true_field_arcmin >= 1.0 / 60,
          what + ": a true field of " + exact(*view.true_field_arcmin) + "'");
}

void check_scene(const trident::ChartScene& scene, const std::string& what) {
  require(std::isfinite(scene.width) && std::isfinite(scene.height) && scene.height > 0,
          what + ": a page " + exact(scene.width) + " by " + exact(scene.height));
  require(std::isfinite(scene.units_per_arcsec) && scene.units_per_arcsec > 0,
          what + ": a scale of " + exact(scene.units_per_arcsec) + " units to the arc-second");
  require(std::isfinite(scene.neptune_radius) && scene.neptune_radius > 0 &&
              scene.neptune_radius <= 1.5 * scene.width,
          what + ": Neptune drawn " + exact(scene.neptune_radius) + " across");
  require(finite(scene.neptune), what + ": Neptune nowhere");
  for (const trident::ChartMoonMark& moon : scene.moons) {
    require(finite(moon.centre) && finite(moon.label_at) && std::isfinite(moon.radius),
            what + ": " + moon.label + " nowhere");
    for (const trident::ChartPoint& p : moon.track) {
      require(finite(p), what + ": " + moon.label + "'s path leaves the page's numbers");
    }
    for (const auto& tick : moon.ticks) {
      require(finite(tick.at) && finite(tick.across), what + ": a tick nowhere");
    }
  }
  for (const trident::ChartArrow& arrow : scene.arrows) {
    require(finite(arrow.from) && finite(arrow.to), what + ": an arrow nowhere");
  }
  require(!scene.field_radius || std::isfinite(*scene.field_radius),
          what + ": a field circle of radius " + exact(scene.field_radius.value_or(0)));
  require(std::isfinite(scene.scale_bar_length) && scene.scale_bar_length > 0 &&
              scene.scale_bar_length <= scene.plot_side && finite(scene.scale_bar_left),
          what + ": a scale bar " + exact(scene.scale_bar_length) + " long");
  // The label is the bar's length in arc-seconds: "0.05″", "20″".
  const std::string& label = scene.scale_bar_text;
  const std::string arcsecond = "\u2033";
  require(label.size() > arcsecond.size() && label.ends_with(arcsecond),
          what + ": the scale bar reads '" + label + "'");
  const double labelled = std::strtod(label.c_str(), nullptr);
  const double bar_arcsec = scene.scale_bar_length / scene.units_per_arcsec;
  require(std::fabs(labelled - bar_arcsec) <= 1e-9 * bar_arcsec,
          what + ": a bar of " + exact(bar_arcsec) + "\" labelled '" + label + "'");
  check_text(scene.title, what + ": the title");
  check_text(scene.orientation_text, what + ": the orientation");
  check_text(scene.scale_bar_text, what + ": the scale bar");
  for (const std::string& line : scene.caption) check_text(line, what + ": the caption");
  for (const trident::ChartMoonMark& moon : scene.moons) check_text(moon.label, what);
}

// The first bytes of each format's file.
bool has_magic(const std::string& file, trident::ChartFormat format) {
  switch (format) {
    case trident::ChartFormat::png:
      return file.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
    case trident::ChartFormat::pdf:
      return file.rfind("%PDF-", 0) == 0;
    case trident::ChartFormat::svg:
      return file.rfind("<?xml", 0) == 0 && file.find("<svg") != std::string::npos;
  }
  return false;
}

}  // namespace

// The command draws with the renderer linked in, not the program's module.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  trident::use_drawing(trident::linked_drawing());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const char* extension = data[0] == 'p' ? ".png" : data[0] == 'd' ? ".pdf" : ".svg";
  std::vector<std::string> given = trident::fuzz::split_at_nul(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const auto environment = trident::fuzz::take_environment(given, environment_names);
  const trident::fuzz::ScopedEnvironment scoped(environment, environment_names);

  const ChartFolder chart_folder;
  const fs::path& folder = chart_folder.path();
  const std::string output = (folder / (std::string("chart") + extension)).string();
  std::vector<std::string> args = {"-o", output};
  args.insert(args.end(), given.begin(), given.end());
  std::string what = "chart";
  for (const std::string& arg : args) what += " '" + arg + "'";
  for (const auto& [name, value] : environment) what = name + "='" + value + "' " + what;

  const auto parsed = trident::parse_chart_options(
      args, trident::fuzz::environment_value(environment, "TRIDENT_SITE"),
      trident::fuzz::environment_value(environment, "TRIDENT_TZ"), trident::jd_of_system_clock());
  if (!parsed.ok()) {
    trident::fuzz::require_one_line(parsed.error, what + ": the refusal");
  } else if (!parsed.value.help) {
    require(parsed.value.output == output, what + " writes to '" + parsed.value.output + "'");
    check_options(parsed.value, what);
    check_scene(trident::chart_scene(trident::chart_input(parsed.value)), what);
    if (parsed.value.format == trident::ChartFormat::png && parsed.value.width > widest_png_drawn) {
      return 0;
    }
  }

  std::ostringstream out;
  std::ostringstream err;
  const int status = trident::run_chart_command(args, out, err);
  const std::vector<fs::path> files = files_in(folder);
  if (!parsed.ok()) {
    require(status == 2, what + " answers " + std::to_string(status) + " to a refusal");
    trident::fuzz::require_refusal_line(err.str(), what);
    require(files.empty() && out.str().empty(), what + " writes for a refusal");
    return 0;
  }
  require(status == 0, what + " answers " + std::to_string(status) + ": " + err.str());
  require(err.str().empty(), what + " writes an error: " + err.str());
  if (parsed.value.help) {
    require(out.str() == trident::chart_help, what + " writes more or less than its help");
    require(files.empty(), what + " writes a file for --help");
    return 0;
  }
  require(files.size() == 1 && files[0] == fs::path(output),
          what + " leaves " + std::to_string(files.size()) + " files in the folder");
  const std::string file = contents_of(files[0]);
  require(has_magic(file, parsed.value.format), what + " writes no file of its format");
  if (parsed.value.format == trident::ChartFormat::svg) {
    trident::fuzz::require_numbers(file, what + "'s SVG");
  }
  return 0;
}
