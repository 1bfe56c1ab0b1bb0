// trident: Neptune with Triton and Nereid as an observer sees them in a
// telescope. With no arguments it opens a window; `--headless SCRIPT` runs the
// same program from a script; `ephemeris`, `elongations` and `tonight` are
// the observer tools.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/quoted_word.hpp"
#include "command_line/commands.hpp"
#include "command_line/trident_commands.hpp"
#include "command_line/view_options.hpp"
#include "console/night_palette.hpp"
#include "console/scripted_device.hpp"
#include "console/stop_signals.hpp"
#include "controller/program.hpp"
#ifdef TRIDENT_HAVE_WINDOW
#include "console/window/window_device.hpp"
#endif

namespace {

constexpr int status_failed = 1;
constexpr int status_bad_arguments = 2;

// The help or the version on standard output; status 1 with the system's
// reason when it cannot be written (a full disk, a closed pipe).
int write_answer(const std::string& text, const char* what) {
  errno = 0;
  std::cout << text;
  std::cout.flush();
  if (std::cout) return 0;
  const int error = errno;
  std::cerr << "trident: the " << what << " could not be written"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
  return status_failed;
}

int run_view(trident::Device& device, const trident::ViewOptions& options) {
  return trident::run_program(device, options);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // --version answers for every command as for the program.
    const bool command =
        !args.empty() &&
        (args[0] == "ephemeris" || args[0] == "elongations" || args[0] == "tonight" ||
         args[0] == "chart" || args[0] == "finder" || args[0] == "stars" || args[0] == "appulses");
    if (command && std::find(args.begin(), args.end(), "--version") != args.end()) {
      return write_answer(trident::version_text(), "version");
    }
    if (!args.empty() && args[0] == "ephemeris") {
      return trident::run_ephemeris_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "elongations") {
      return trident::run_elongations_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "tonight") {
      return trident::run_tonight_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "chart") {
      return trident::run_chart_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "finder") {
      return trident::run_finder_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "stars") {
      return trident::run_stars_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "appulses") {
      return trident::run_appulses_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    const trident::ParseResult<trident::ViewRequest> read = trident::read_view_request(args);
    if (!read.ok()) {
      std::cerr << "trident: " << read.error << "\n";
      return status_bad_arguments;
    }
    const trident::ViewRequest& request = read.value;
    if (request.help)
      return write_answer(trident::help_text(trident::trident_commands().front()), "help");
    if (request.version) return write_answer(trident::version_text(), "version");
    if (request.headless) {
      try {
        auto device = trident::ScriptedDevice::from_file(request.script);
        device.set_palette(trident::output_palette(request.night));
        trident::note_stop_signals();
        return run_view(device, request.options);
      } catch (const trident::ScriptError& e) {
        // A line of the script names the script; a script that cannot be
        // read is named by the message itself.
        if (e.line_number > 0) {
          std::cerr << "trident: "
                    << trident::quoted_word(request.script, '"', trident::path_shown_limit) << ", "
                    << e.what() << "\n";
        } else {
          std::cerr << "trident: " << e.what() << "\n";
        }
        return status_bad_arguments;
      }
    }
#ifdef TRIDENT_HAVE_WINDOW
    trident::WindowOptions window_options;
    window_options.palette = &trident::output_palette(request.night);
    window_options.full_screen = request.full_screen;
    std::string error;
    std::unique_ptr<trident::Device> window = trident::open_window_device(window_options, error);
    if (!window) {
      std::cerr << "trident: " << error << "\n";
      return status_failed;
    }
    // Noted after the window is open, so that the window's own handling of
    // the signals (which wakes its wait for events) is kept behind the note.
    trident::note_stop_signals();
    return run_view(*window, request.options);
#else
    std::cerr << "trident: this build has no window; run a script with --headless SCRIPT\n";
    return status_failed;
#endif
  } catch (const trident::OutputError& e) {
    // A signal that cut a write short ends the run as the signal does.
    if (trident::stop_signal() != 0) return trident::ending_status();
    std::cerr << "trident: " << e.what() << "\n";
    return status_failed;
  } catch (const std::bad_alloc&) {
    std::cerr << "trident: out of memory: the system could not give the memory this run needs\n";
    return status_failed;
  } catch (const std::exception& e) {
    std::cerr << "trident: " << e.what() << "\n";
    return status_failed;
  }
}
