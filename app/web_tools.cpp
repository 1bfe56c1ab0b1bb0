// The web edition's observer tools: the page hands over the words of a
// command line and reads back what the command prints. `tonight` runs the
// desktop's own command; `chart` reads the chart's options as the desktop
// does and prints its scene as JSON, which the page draws as SVG (the
// browser has no cairo).

#include <emscripten/emscripten.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_scene.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/command_output.hpp"
#include "command_line/commands.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/site_option.hpp"
#include "observer/chart_input.hpp"
#include "stars/star_catalogue.hpp"

namespace trident {
namespace {

// What trident_tools_run leaves for the page: each run builds its text in local streams and copies
// it here at the end, and the two functions at the foot of the file return pointers into these
// strings. The page therefore has to run a command first and copy both texts before it runs the
// next, because the assignment may overwrite or free the old characters.
std::string last_output;
std::string last_error;

// The words of a command line, one per line.
std::vector<std::string> words_of(std::string_view lines) {
  std::vector<std::string> words;
  // Two words "a\nb" give "a" and "b". A newline at the very end adds no word, an empty line in
  // between gives an empty word, and an empty text gives none. Spaces stay inside a word, so no
  // quoting is needed.
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    // Without a further newline `end` is npos, and substr then takes all that remains.
    words.emplace_back(lines.substr(0, end));
    if (end == std::string_view::npos) break;
    lines.remove_prefix(end + 1);
  }
  return words;
}

// A text as a JSON string.
void write_json(std::ostream& out, std::string_view text) {
  out << '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out << escaped;
    } else {
      out << c;
    }
  }
  out << '"';
}

// Page coordinates to the hundredth of a unit: far finer than a pixel.
void write_json(std::ostream& out, double value) {
  char text[32];
  // The value must be finite, since JSON has no word for infinity or NaN. A fixed format also
  // keeps exponents out: 3.14159 becomes 3.14.
  std::snprintf(text, sizeof text, "%.2f", value);
  out << text;
}

// A point becomes an array of x and then y, as [12.00,34.50].
void write_json(std::ostream& out, const ChartPoint& point) {
  out << '[';
  write_json(out, point.x);
  out << ',';
  write_json(out, point.y);
  out << ']';
}

void write_json(std::ostream& out, const ChartLabel& label) {
  out << "{\"text\":";
  write_json(out, label.text);
  out << ",\"at\":";
  write_json(out, label.at);
  out << ",\"size\":";
  write_json(out, label.size);
  out << '}';
}

void write_json(std::ostream& out, const ChartArrow& arrow) {
  out << "{\"from\":";
  write_json(out, arrow.from);
  out << ",\"to\":";
  write_json(out, arrow.to);
  out << ",\"letter\":";
  write_json(out, arrow.letter);
  out << '}';
}

// Calls `write` once for each item, which must write exactly one JSON value to the same stream. An
// empty list gives [].
template <typename Items, typename Write>
void write_list(std::ostream& out, const Items& items, Write write) {
  out << '[';
  bool first = true;
  for (const auto& item : items) {
    // The comma goes before each item but the first, because JSON allows none after the last.
    if (!first) out << ',';
    first = false;
    write(item);
  }
  out << ']';
}

// These words are part of the JSON the page receives, so a change here changes what it has to
// recognise.
const char* reach_name(Reach reach) {
  switch (reach) {
    case Reach::within:
      return "within";
    case Reach::near_limit:
      return "near-limit";
    case Reach::beyond:
      return "beyond";
  }
  // Reached only by a value outside the three cases above.
  return "within";
}

// The scene's marks, labels, arrows, field circle and caption.
void write_scene(std::ostream& out, const ChartScene& scene) {
  // One object, written by hand from start to end: each key after the first brings its own leading
  // comma, so a new field must do the same. Parts that may be absent are written as null, which
  // keeps every key present.
  out << "{\"width\":";
  write_json(out, scene.width);
  out << ",\"height\":";
  write_json(out, scene.height);
  // Flags are spelled out because a bool handed to write_json would convert to double and come out
  // as 1.00.
  out << ",\"night\":" << (scene.night ? "true" : "false");
  // Three numbers here, left, top and side, while the inset's box and frame below have four edges
  // each.
  out << ",\"plot\":[";
  write_json(out, scene.plot_left);
  out << ',';
  write_json(out, scene.plot_top);
  out << ',';
  write_json(out, scene.plot_side);
  out << "],\"neptune\":";
  write_json(out, scene.neptune);
  out << ",\"neptuneRadius\":";
  write_json(out, scene.neptune_radius);
  out << ",\"moons\":";
  write_list(out, scene.moons, [&](const ChartMoonMark& moon) {
    out << "{\"label\":";
    write_json(out, moon.label);
    out << ",\"labelAt\":";
    write_json(out, moon.label_at);
    out << ",\"labelEndsAt\":" << (moon.label_ends_at ? "true" : "false");
    out << ",\"centre\":";
    write_json(out, moon.centre);
    out << ",\"radius\":";
    write_json(out, moon.radius);
    out << ",\"hollow\":" << (moon.hollow ? "true" : "false");
    // Written without write_json, as none of the names holds a character to escape.
    out << ",\"reach\":\"" << reach_name(moon.reach) << '"';
    out << ",\"onChart\":" << (moon.on_chart ? "true" : "false");
    out << ",\"hidden\":" << (moon.hidden ? "true" : "false");
    out << ",\"track\":";
    // The lambda is needed because write_json is overloaded, and the template could not deduce
    // which overload is meant by the bare name.
    write_list(out, moon.track, [&](const ChartPoint& point) { write_json(out, point); });
    out << ",\"ticks\":";
    write_list(out, moon.ticks, [&](const ChartMoonMark::Tick& tick) {
      out << "{\"at\":";
      write_json(out, tick.at);
      out << ",\"across\":";
      write_json(out, tick.across);
      // The hour goes straight to the stream, since write_json would add two decimals to it.
      out << ",\"hour\":" << tick.hour << '}';
    });
    out << ",\"endLabels\":";
    write_list(out, moon.end_labels, [&](const ChartLabel& label) { write_json(out, label); });
    out << '}';
  });
  out << ",\"arrows\":";
  write_list(out, scene.arrows, [&](const ChartArrow& arrow) { write_json(out, arrow); });
  out << ",\"scaleBar\":{\"left\":";
  write_json(out, scene.scale_bar_left);
  out << ",\"length\":";
  write_json(out, scene.scale_bar_length);
  out << ",\"text\":";
  write_json(out, scene.scale_bar_text);
  out << "},\"fieldRadius\":";
  if (scene.field_radius) {
    write_json(out, *scene.field_radius);
  } else {
    out << "null";
  }
  out << ",\"stars\":";
  write_list(out, scene.stars, [&](const ChartStarMark& star) {
    out << "{\"centre\":";
    write_json(out, star.centre);
    out << ",\"radius\":";
    write_json(out, star.radius);
    out << ",\"label\":";
    if (star.label) {
      write_json(out, *star.label);
    } else {
      out << "null";
    }
    out << '}';
  });
  out << ",\"inset\":";
  // The condition tests whether the optional holds a value, so the arrows below are used only when
  // there is an inset.
  if (const std::optional<ChartInset>& inset = scene.inset) {
    out << "{\"box\":[";
    write_json(out, inset->box.left);
    out << ',';
    write_json(out, inset->box.top);
    out << ',';
    write_json(out, inset->box.right);
    out << ',';
    write_json(out, inset->box.bottom);
    out << "],\"frame\":[";
    write_json(out, inset->frame.left);
    out << ',';
    write_json(out, inset->frame.top);
    out << ',';
    write_json(out, inset->frame.right);
    out << ',';
    write_json(out, inset->frame.bottom);
    out << "],\"neptune\":";
    write_json(out, inset->neptune);
    out << ",\"neptuneRadius\":";
    write_json(out, inset->neptune_radius);
    out << ",\"dots\":";
    write_list(out, inset->dots, [&](const ChartInset::Dot& dot) {
      out << "{\"centre\":";
      write_json(out, dot.centre);
      out << ",\"radius\":";
      write_json(out, dot.radius);
      // Like the hour of a tick, the moon's number is streamed directly to stay without decimals.
      out << ",\"moon\":" << dot.moon << ",\"hollow\":" << (dot.hollow ? "true" : "false") << '}';
    });
    out << ",\"labels\":";
    write_list(out, inset->labels, [&](const ChartLabel& label) { write_json(out, label); });
    out << ",\"arrows\":";
    write_list(out, inset->arrows, [&](const ChartArrow& arrow) { write_json(out, arrow); });
    out << ",\"scaleBar\":{\"left\":";
    write_json(out, inset->scale_bar_left);
    out << ",\"length\":";
    write_json(out, inset->scale_bar_length);
    out << ",\"text\":";
    write_json(out, inset->scale_bar_text);
    out << "}}";
  } else {
    out << "null";
  }
  out << ",\"title\":";
  write_json(out, scene.title);
  out << ",\"orientation\":";
  write_json(out, scene.orientation_text);
  out << ",\"caption\":";
  write_list(out, scene.caption, [&](const std::string& line) { write_json(out, line); });
  out << ",\"fontSize\":";
  write_json(out, scene.font_size);
  out << "}\n";
}

// Where the link puts the band catalogue in the module's file system.
constexpr const char* web_star_catalogue = "/neptune-band.stars";

// `trident chart`'s options, its scene as JSON in place of its picture.
int run_chart_scene(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  constexpr const char* command = "trident chart";
  const ParseResult<ChartOptions> parsed =
      parse_chart_options(args, site_from_environment(), zone_from_environment());
  // A status here ends the run, so parsed.value is read only past this point.
  if (const std::optional<int> status = refused_or_helped(parsed, command, chart_help, out, err)) {
    return *status;
  }
  // The band catalogue is in the module's own files (embedded at the link),
  // so the page's chart shows the stars the desktop's does.
  const ParseResult<StarCatalogue> catalogue = load_star_catalogue(web_star_catalogue);
  // Returning before write_scene leaves no half-written JSON in the output; the reason goes to the
  // error text alone.
  if (!catalogue.ok()) {
    err << command << ": " << catalogue.error << "\n";
    return status_output_failed;
  }
  // The stars join the options, the options become the chart's input and the input its scene, all
  // before the first character is written.
  write_scene(out, chart_scene(chart_input(with_field_stars(parsed.value, catalogue.value))));
  return status_ok;
}

}  // namespace
}  // namespace trident

extern "C" {

// Runs `trident COMMAND WORDS...` (the words one per line) and returns its
// exit status; what it printed waits in trident_tools_output and
// trident_tools_error until the next run.
EMSCRIPTEN_KEEPALIVE int trident_tools_run(const char* command, const char* words) {
  // Both pointers must be null-terminated texts and not null. With the command "chart", the words
  // "--at\n2026-12-23T21:00" arrive as two arguments.
  const std::vector<std::string> args = trident::words_of(words);
  std::ostringstream out;
  std::ostringstream err;
  const std::string_view name = command;
  // Kept only when the command is neither of the two below.
  int status = 2;
  if (name == "tonight") {
    status = trident::run_tonight_command(args, out, err);
  } else if (name == "chart") {
    status = trident::run_chart_scene(args, out, err);
  } else {
    err << "trident: the page runs tonight and chart, not " << name << "\n";
  }
  // Both texts are replaced together, even by empty ones, so a message from an earlier run does
  // not stand beside this run's output.
  trident::last_output = out.str();
  trident::last_error = err.str();
  return status;
}

// The string stays the module's own, so the caller must not free it. Before the first run it is
// empty.
EMSCRIPTEN_KEEPALIVE const char* trident_tools_output() {
  return trident::last_output.c_str();
}
// The same terms hold as for the output: read it before the next run.
EMSCRIPTEN_KEEPALIVE const char* trident_tools_error() {
  return trident::last_error.c_str();
}
}
