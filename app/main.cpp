// trident: Neptune with Triton and Nereid as an observer sees them in a
// telescope. With no arguments it opens a window; `--headless SCRIPT` runs the
// same program from a script; `ephemeris`, `elongations` and `tonight` are
// the observer tools.

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "console/quoted_word.hpp"
#include "console/scripted_device.hpp"
#include "console/stop_signals.hpp"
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
    "  trident tonight [OPTIONS]               when Neptune and Triton can be seen from a\n"
    "                                          site, night by night (--help)\n"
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
    "(one light-time earlier), and Nereid from its fitted theory from 1850 to 2100.\n"
    "\n"
    "Exit status: 0 when the program is ended (Q, the window closed, the script run\n"
    "out); 1 when a file or the output cannot be written or there is no display;\n"
    "2 for a bad argument or script; 128 + N when ended by signal N (130 for\n"
    "SIGINT, 143 for SIGTERM).\n";

constexpr int status_failed = 1;
constexpr int status_bad_arguments = 2;

// What the command line asks of the view.
struct ViewRequest {
  bool help = false;
  bool light_time = false;
  bool headless = false;
  std::string script;
};

// Reads the whole command line before acting on any of it, so that a bad
// argument is refused wherever it stands, --help included. Returns false
// after writing the one line that says what was wrong.
bool read_view_request(const std::vector<std::string>& args, ViewRequest& request) {
  const auto refuse = [](const std::string& reason) {
    std::cerr << "trident: " << reason << " (see trident --help)\n";
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      request.help = true;
    } else if (arg == "--light-time") {
      if (request.light_time) return refuse("--light-time is given twice");
      request.light_time = true;
    } else if (arg == "--headless") {
      if (request.headless) return refuse("--headless is given twice");
      if (i + 1 >= args.size()) return refuse("--headless needs a script file");
      request.headless = true;
      request.script = args[++i];
    } else {
      return refuse("unknown argument " + trident::quoted_word(arg, '\''));
    }
  }
  return true;
}

// The help on standard output; status 1 with the system's reason when it
// cannot be written (a full disk, a closed pipe).
int write_help() {
  errno = 0;
  std::cout << usage;
  std::cout.flush();
  if (std::cout) return 0;
  const int error = errno;
  std::cerr << "trident: the help could not be written"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
  return status_failed;
}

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
    if (!args.empty() && args[0] == "tonight") {
      return trident::run_tonight_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "elongations") {
      return trident::run_elongations_command({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    ViewRequest request;
    if (!read_view_request(args, request)) return status_bad_arguments;
    if (request.help) return write_help();
    if (request.headless) {
      try {
        auto device = trident::ScriptedDevice::from_file(request.script);
        trident::note_stop_signals();
        return run_view(device, request.light_time);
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
    std::string error;
    std::unique_ptr<trident::Device> window = trident::open_window_device(error);
    if (!window) {
      std::cerr << "trident: " << error << "\n";
      return status_failed;
    }
    // Noted after the window is open, so that the window's own handling of
    // the signals (which wakes its wait for events) is kept behind the note.
    trident::note_stop_signals();
    return run_view(*window, request.light_time);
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
