/*
 * Keeps the bare program's option table and help text as constant data, puts it at the head of the
 * list of command docs, and builds the version text by asking the libraries at run time. The
 * view's argument reader splits its arguments with the options of the list's first entry, so the
 * table shown as help also decides what is accepted. A drawing module that does not load becomes
 * part of the version text instead of stopping it.
 */
#include "command_line/trident_commands.hpp"

#include <erfaextra.h>

#include <array>
#include <utility>
#include <vector>

#include "chart/drawing.hpp"
#include "command_line/chart_options.hpp"
#include "command_line/elongations_options.hpp"
#include "command_line/ephemeris_options.hpp"
#include "command_line/finder_options.hpp"
#include "command_line/shared_options.hpp"
#include "command_line/stars_appulses_options.hpp"
#include "command_line/stars_options.hpp"
#include "command_line/tonight_options.hpp"
#include "console/png_writer.hpp"
#include "zones/time_zone.hpp"
#ifdef TRIDENT_HAVE_WINDOW
#include "console/window/window_device.hpp"
#endif

#ifndef TRIDENT_VERSION
#error "TRIDENT_VERSION is set by the build, from the project's version"
#endif

namespace trident {

namespace {

// An empty second string goes with an option that read_view_request only tests for presence;
// --headless and --scope name their value there. That reader looks options up by these same
// literal names, so a name changed here must change there too. It also holds what the table cannot
// express: --inverted is refused without --now, and the V 10.5 limit of --stars is a separate
// number in its code.
constexpr KnownOption trident_options[] = {
    {"--headless", "SCRIPT", "run the view from a script, without a window", OptionKind::file},
    {"--light-time", "",
     "show the moons as a telescope does: each where its light\n"
     "left it (one light-time earlier), and Triton and Nereid\n"
     "from their fitted theories from 1850 to 2100"},
    {"--night", "",
     "show the pictures in reds only, for eyes adapted to the\n"
     "dark: the window and the shots of a script"},
    {"--fullscreen", "",
     "open the window full screen; Alt+Enter switches between\n"
     "full screen and a window"},
    {"--diagonal", "",
     "east and west swapped, as through a star diagonal; with\n"
     "the date dialog's south-up answer, all four telescope\n"
     "images"},
    {"--scope", "FOCAL_MM[,APERTURE_MM]",
     "the telescope, whose focal length (1 to 100000 mm) the\n"
     "eyepiece view starts from; an aperture (5 to 20000 mm) is\n"
     "read as the tools read it, and not used by the view",
     OptionKind::equipment},
    {"--now", "",
     "open at the current UT without the date dialog and follow\n"
     "the clock; ESC leads to the dialog"},
    {"--inverted", "", "with --now: south up, east right (the dialog's Y answer)"},
    {"--stars", "",
     "show the catalogue's stars to V 10.5 in the plot, each a\n"
     "yellow pixel (the catalogue of trident stars)"},
    help_option,
    version_option,
};

// The usage lines are written by hand, so a new subcommand needs its line here as well as its
// entry in trident_commands. The exit statuses follow the signal numbers: SIGINT is 2, giving 128
// + 2 = 130, and SIGTERM is 15, giving 143.
const CommandDoc trident_doc = {
    "trident",
    "Neptune with Triton and Nereid as an observer sees them in a telescope",
    "Usage:\n"
    "  trident [OPTIONS]                    the telescope view in a window\n"
    "  trident --headless SCRIPT [OPTIONS]  the view from a script, without a window\n"
    "  trident ephemeris [OPTIONS]          a table of the moons' positions\n"
    "  trident elongations [OPTIONS]        Triton's greatest elongations\n"
    "  trident tonight [OPTIONS]            when Neptune and Triton can be seen\n"
    "  trident chart --at INSTANT -o FILE   a chart for the eyepiece, PNG/SVG/PDF\n"
    "  trident finder --at INSTANT -o FILE  a chart for finding Neptune\n"
    "  trident stars --at INSTANT           the field stars around Neptune\n"
    "  trident appulses [OPTIONS]           Neptune's close approaches to stars\n"
    "Each command's --help says more.\n",
    "The telescope view shows Neptune with its moons Triton and Nereid at a date\n"
    "and time, in a 640 x 480 picture of 16 colours with a status panel; its keys\n"
    "move time, zoom and turn the view. The observer tools write tables of the\n"
    "moons' positions and of Triton's greatest elongations, and the nights when\n"
    "Neptune and Triton can be seen from a site.\n",
    trident_options,
    "\n"
    "A script has one command a line ('#' starts a comment):\n"
    "  key K       one key: a character, or ESC ENTER BACKSPACE SPACE TAB UP\n"
    "              DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10\n"
    "  type TEXT   the characters of TEXT, then ENTER\n"
    "  idle N      N display cycles with no key\n"
    "  shot FILE   the screen as a PNG      text FILE   the text rows\n"
    "  state FILE  the program's state as JSON\n"
    "The run ends with status 0 when the script runs out.\n"
    "\n"
    "Exit status: 0 when the program is ended (Q, the window closed, the script run\n"
    "out); 1 when a file or the output cannot be written or there is no display;\n"
    "2 for a bad argument or script; 128 + N when ended by signal N (130 for\n"
    "SIGINT, 143 for SIGTERM).\n",
    18,
};

// One line for each library trident runs on: its name and the version it
// runs with. A library added to the build adds its line here.
std::vector<std::pair<std::string, std::string>> library_versions() {
  std::vector<std::pair<std::string, std::string>> libraries;
#ifdef TRIDENT_HAVE_WINDOW
  // Sits under the same condition as the include of window_device.hpp, so a build without the
  // window has no SDL line.
  libraries.emplace_back("SDL", window_library_version());
#endif
  libraries.emplace_back("libpng", png_library_version());
  libraries.emplace_back("ERFA", eraVersion());
  // Cairo is in the drawing module, loaded for this line as for a picture.
  std::string drawing_error;
  // A null result means the module did not load, and drawing_error then holds the reason, so this
  // call has to come before the line is put together.
  const Drawing* drawing = load_drawing(drawing_error);
  // The pointer is tested before it is used. With the reason "no such file" the printed line would
  // be "cairo not loaded: no such file".
  libraries.emplace_back("cairo", drawing != nullptr ? drawing->cairo_library_version()
                                                     : "not loaded: " + drawing_error);
  libraries.emplace_back("tzdata", zone_database_version());
  return libraries;
}

}  // namespace

// The span points into a static array, so callers may keep it until the program ends. trident_doc
// must stay first, because read_view_request takes its options from front().
std::span<const CommandDoc> trident_commands() {
  // Filled on the first call. The size is written out, so a ninth doc does not compile until the 8
  // is raised.
  static const std::array<CommandDoc, 8> commands = {trident_doc, ephemeris_doc, elongations_doc,
                                                     tonight_doc, chart_doc,     finder_doc,
                                                     stars_doc,   appulses_doc};
  return commands;
}

std::string trident_version() {
  // The std::string on the left makes + join text, as two string literals cannot be added. No
  // newline here; version_text adds its own.
  return std::string("trident ") + TRIDENT_VERSION;
}

std::string version_text() {
  std::string text = trident_version() + "\n";
  // The returned vector lives until the loop ends, so the references to its pairs stay valid.
  // Lines come out in the order library_versions added them, each closed by a newline, the last
  // included.
  for (const auto& [name, version] : library_versions()) text += name + " " + version + "\n";
  return text;
}

}  // namespace trident
