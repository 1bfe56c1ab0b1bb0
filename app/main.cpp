// trident: Neptune with Triton and Nereid as an observer sees them in a
// telescope. With no arguments it opens a window; `--headless SCRIPT` runs the
// same program from a script; `ephemeris` and `elongations` are the observer
// tools.

#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted_device.hpp"
#include "controller/program.hpp"
#include "observer/commands.hpp"
#ifdef TRIDENT_HAVE_WINDOW
#include "console/window/window_device.hpp"
#endif

namespace {

constexpr const char* usage =
    "Usage:\n"
    "  trident [--light-time]                  open the telescope view in a window\n"
    "  trident --headless SCRIPT [--light-time]\n"
    "                                          run the view from a script, without a window\n"
    "  trident ephemeris [OPTIONS]             a table of the moons' positions (--help)\n"
    "  trident elongations [OPTIONS]           Triton's greatest elongations (--help)\n"
    "  trident --help                          this text\n"
    "\n"
    "A script has one command a line ('#' starts a comment):\n"
    "  key K       one key: a character, or ESC ENTER BACKSPACE SPACE TAB UP DOWN LEFT\n"
    "              RIGHT HOME END PGUP PGDN INS DEL F1..F10\n"
    "  type TEXT   the characters of TEXT, then ENTER\n"
    "  idle N      N display cycles with no key\n"
    "  shot FILE   the screen as a PNG      text FILE   the text rows\n"
    "  state FILE  the program's state as JSON\n"
    "The run ends with status 0 when the script runs out.\n"
    "\n"
    "--light-time shows the moons as a telescope does: each where its light left it\n"
    "(one light-time earlier), and Nereid from its fitted theory from 1850 to 2100.\n";

int run_view(trident::Device& device, bool light_time) {
  trident::ViewOptions options;
  options.light_time = light_time;
  return trident::run_program(device, options);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "ephemeris") {
      return trident::run_ephemeris_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "elongations") {
      return trident::run_elongations_command({args.begin() + 1, args.end()}, std::cout,
                                              std::cerr);
    }
    bool light_time = false;
    std::string script;
    bool headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& arg = args[i];
      if (arg == "--help" || arg == "-h") {
        std::cout << usage;
        return 0;
      } else if (arg == "--light-time") {
        light_time = true;
      } else if (arg == "--headless") {
        if (i + 1 >= args.size()) {
          std::cerr << "trident: --headless needs a script file (see trident --help)\n";
          return 2;
        }
        headless = true;
        script = args[++i];
      } else {
        std::cerr << "trident: unknown argument '" << arg << "' (see trident --help)\n";
        return 2;
      }
    }
    if (headless) {
      try {
        auto device = trident::ScriptedDevice::from_file(script);
        return run_view(device, light_time);
      } catch (const trident::ScriptError& e) {
        // A line of the script names the script; a script that cannot be
        // read is named by the message itself.
        if (e.line_number > 0) std::cerr << "trident: " << script << ", " << e.what() << "\n";
        if (e.line_number <= 0) std::cerr << "trident: " << e.what() << "\n";
        return 2;
      }
    }
#ifdef TRIDENT_HAVE_WINDOW
    std::string error;
    std::unique_ptr<trident::Device> window = trident::open_window_device(error);
    if (!window) {
      std::cerr << "trident: " << error << "\n";
      return 1;
    }
    return run_view(*window, light_time);
#else
    std::cerr << "trident: this build has no window; run a script with --headless SCRIPT\n";
    return 1;
#endif
  } catch (const trident::OutputError& e) {
    std::cerr << "trident: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "trident: " << e.what() << "\n";
    return 1;
  }
}
