// The headless script reader on arbitrary text: a device, or a ScriptError
// with the number of a line of the script; nothing else may come out of it.
// A script that writes no files is then played on a Screen, key requests of
// both kinds, until it runs out (or for a bounded number of requests).

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "console/scripted_device.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::require;

std::size_t line_count(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Scripts that could name a file to write are read but not played.
bool may_write_files(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("shot") != std::string::npos || lower.find("text") != std::string::npos ||
         lower.find("state") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    trident::ScriptedDevice device = trident::ScriptedDevice::from_text(script);
    require(device.steps_left() <= 256 * size + 1, "more steps than the script could hold");
    if (may_write_files(script)) return 0;

    trident::Screen screen(device);
    try {
      for (int request = 0; request < 4000; ++request) {
        const trident::Key key = request % 3 == 2 ? screen.wait_key() : screen.poll_key();
        require(key.size() <= 2, "a key of more than two characters");
        require(key.size() != 2 || key[0] == '\0',
                "a two-character key that does not start with 0");
        require(request % 3 != 2 || !key.empty(), "wait_key returned no key");
      }
    } catch (const trident::EndProgram& end) {
      require(end.status == 0, "a script that runs out ends with status 0");
    }
  } catch (const trident::ScriptError& error) {
    require(
        error.line_number >= 1 && static_cast<std::size_t>(error.line_number) <= line_count(script),
        "ScriptError names line " + std::to_string(error.line_number) + " of " +
            std::to_string(line_count(script)));
  }
  return 0;
}
