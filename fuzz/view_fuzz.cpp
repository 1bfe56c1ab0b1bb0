// The whole program on an arbitrary key stream: the date entry, the running
// view with every command key, the eyepiece menu and the pause. The first
// byte chooses the light-time option; every further byte is one event:
//   0x00..0x7F  that character as a key (Enter, ESC, Backspace, digits, ...)
//   0x80..0xBF  a key without a character code (cursor and function keys)
//   0xC0..0xFF  1 to 64 display cycles without a key
// The run ends when the events are used up, or after 2000 requests for a
// key. At every look at the keyboard of the running view the panel's texts
// are checked: whatever the zoom, the step or the instant, no number on them
// is written as NaN or infinity.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "controller/program.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::require;

bool contains_ignoring_case(const std::string& row, std::string_view lower_text) {
  std::string lower(row);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(lower_text) != std::string::npos;
}

// The rows that hold the view's own numbers: the header (row 2), the legend
// (row 3) and the eyepiece lines (rows 19 and 20). The dialogs, which echo
// whatever was typed, wait for their keys and are not looked at; the screen
// is cleared before the view polls again.
bool is_panel_row(int row, const std::string& text) {
  return (row == 2 && text.find("GRID SIZE") != std::string::npos) ||
         (row == 3 && text.find("MAG=") != std::string::npos) ||
         (row == 19 && text.rfind("Power:", 0) == 0) || (row == 20 && text.rfind("FOV:", 0) == 0);
}

class CheckedFeed : public trident::fuzz::KeyFeed {
 public:
  using KeyFeed::KeyFeed;

 protected:
  void check_picture(const trident::Screen& screen, bool polling) override {
    if (!polling) return;
    for (const int row : {2, 3, 19, 20}) {
      const std::string text = screen.text_row(row);
      if (!is_panel_row(row, text)) continue;
      require(!contains_ignoring_case(text, "nan") && !contains_ignoring_case(text, "inf"),
              "row " + std::to_string(row) + " reads '" + text + "'");
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  trident::ViewOptions options;
  options.light_time = (data[0] & 1) != 0;

  std::vector<trident::Key> keys;
  for (std::size_t i = 1; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b < 0x80) {
      keys.emplace_back(1, static_cast<char>(b));
    } else if (b < 0xC0) {
      keys.push_back(trident::fuzz::scan_key(b));
    } else {
      keys.insert(keys.end(), static_cast<std::size_t>(b - 0xBF), trident::Key{});
    }
  }
  // A few quiet cycles after the last key, so that its effect is drawn.
  keys.insert(keys.end(), 3, trident::Key{});

  CheckedFeed keyboard(std::move(keys), 2000);
  const int status = trident::run_program(keyboard, options);
  require(status == 0, "the program ended with status " + std::to_string(status));
  return 0;
}
