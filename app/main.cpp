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

#include "command_line/commands.hpp"
#include "command_line/option_table.hpp"
#include "command_line/trident_commands.hpp"
#include "console/night_palette.hpp"
#include "console/quoted_word.hpp"
#include "console/scripted_device.hpp"
#include "console/stop_signals.hpp"
#include "controller/program.hpp"
#include "observer/observer_instant.hpp"
#ifdef TRIDENT_HAVE_WINDOW
#include "console/window/window_device.hpp"
#endif

namespace {

constexpr int status_failed = 1;
constexpr int status_bad_arguments = 2;

// What the command line asks of the view.
struct ViewRequest {
  bool help = false;
  bool version = false;
  bool night = false;
  bool full_screen = false;
  trident::ViewOptions options;  // --light-time, --diagonal, --scope, --now, --inverted
  bool headless = false;
  std::string script;
};

// An argument the program's option table names (the table --help, the
// manual page and the completion are made from).
bool is_known_option(const std::string& arg) {
  const trident::CommandDoc& program = trident::trident_commands().front();
  return arg == "-h" ||
         std::any_of(program.options.begin(), program.options.end(),
                     [&](const trident::KnownOption& option) { return option.name == arg; });
}

// The current UT as T, Julian centuries from JD 2451545.0.
double clock_t_now() {
  return (trident::jd_of_system_clock() - 2451545.0) / 36525;
}

// The focal length of "FOCAL_MM[,APERTURE_MM]", both more than 0; empty
// when the text is anything else.
std::optional<double> scope_focal_length(const std::string& text) {
  const std::size_t comma = text.find(',');
  const std::optional<double> focal = trident::read_decimal(text.substr(0, comma));
  if (!focal || !std::isfinite(*focal) || !(*focal > 0) || *focal > 100000) return std::nullopt;
  if (comma != std::string::npos) {
    const std::optional<double> aperture = trident::read_decimal(text.substr(comma + 1));
    if (!aperture || !std::isfinite(*aperture) || !(*aperture > 0)) return std::nullopt;
  }
  return focal;
}

// Reads the whole command line before acting on any of it, so that a bad
// argument is refused wherever it stands, --help included. Returns false
// after writing the one line that says what was wrong.
bool read_view_request(const std::vector<std::string>& args, ViewRequest& request) {
  const auto refuse = [](const std::string& reason) {
    std::cerr << "trident: " << reason << " (see trident --help)\n";
    return false;
  };
  const auto flag = [&](const std::string& arg, bool& set) {
    if (set) return refuse(arg + " is given twice");
    set = true;
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!is_known_option(arg)) {
      return refuse("unknown argument " + trident::quoted_word(arg, '\''));
    } else if (arg == "--help" || arg == "-h") {
      request.help = true;
    } else if (arg == "--version") {
      request.version = true;
    } else if (arg == "--light-time") {
      if (!flag(arg, request.options.light_time)) return false;
    } else if (arg == "--night") {
      if (!flag(arg, request.night)) return false;
    } else if (arg == "--fullscreen") {
      if (!flag(arg, request.full_screen)) return false;
    } else if (arg == "--diagonal") {
      if (!flag(arg, request.options.mirrored)) return false;
    } else if (arg == "--inverted") {
      if (!flag(arg, request.options.inverted)) return false;
    } else if (arg == "--now") {
      if (request.options.clock) return refuse("--now is given twice");
      request.options.clock = clock_t_now;
    } else if (arg == "--scope") {
      if (request.options.scope_focal_mm) return refuse("--scope is given twice");
      const std::optional<double> focal =
          i + 1 < args.size() ? scope_focal_length(args[i + 1]) : std::nullopt;
      if (!focal) {
        return refuse(
            "--scope wants FOCAL_MM[,APERTURE_MM], a focal length of more than 0 "
            "and up to 100000 mm");
      }
      request.options.scope_focal_mm = focal;
      ++i;
    } else if (arg == "--headless") {
      if (request.headless) return refuse("--headless is given twice");
      if (i + 1 >= args.size()) return refuse("--headless needs a script file");
      request.headless = true;
      request.script = args[++i];
    } else {
      return refuse("unknown argument " + trident::quoted_word(arg, '\''));
    }
  }
  if (request.options.inverted && !request.options.clock) {
    return refuse("--inverted goes with --now; otherwise the date dialog asks");
  }
  return true;
}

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
    const bool command = !args.empty() && (args[0] == "ephemeris" || args[0] == "elongations" ||
                                           args[0] == "tonight" || args[0] == "chart");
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
    ViewRequest request;
    if (!read_view_request(args, request)) return status_bad_arguments;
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
