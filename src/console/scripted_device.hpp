#pragma once
// The scripted device: keys from a script, pictures, text grids and state
// dumps written to files at the moments the program asks for a key. It runs
// the whole program headless, for tests and for pictures.
//
// A script is one command a line; blank lines and lines starting with "#"
// are skipped:
//   key K        one key: a printable character, or ESC ENTER BACKSPACE SPACE
//                TAB UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10
//                (names in any case)
//   type TEXT    the characters of TEXT as keys, then ENTER; TEXT is all of
//                the line after the one blank that follows "type", blanks
//                kept; "type" alone is ENTER only
//   idle N       the next N key polls find no key (N display cycles pass); a
//                wait for a key skips what is left of it
//   shot FILE    the screen as a 640 × 480 paletted PNG
//   text FILE    the 30 text rows, trailing blanks removed
//   state FILE   the state dump as JSON
// shot, text and state take effect at the next request for a key, before it
// is answered. When the script runs out the program ends with status 0.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/errors.hpp"  // OutputError, for a file the device could not write
#include "console/screen.hpp"

namespace trident {

// A script line that cannot be read, with its line number (from 1); what()
// reads "script line N: " and the reason.
struct ScriptError : std::runtime_error {
  ScriptError(int line_number, const std::string& message);
  int line_number;
};

class ScriptedDevice : public Device {
 public:
  // Reads the whole script before anything runs; throws ScriptError.
  static ScriptedDevice from_text(std::string_view script);
  // As from_text; a file that cannot be read throws ScriptError with line 0.
  static ScriptedDevice from_file(const std::string& path);

  Key poll_key(const Screen& screen) override;
  Key wait_key(const Screen& screen) override;
  void attach_state_dump(std::function<std::string()> dump) override;

  // Script steps not yet taken (for tests).
  std::size_t steps_left() const { return steps_.size(); }

  struct Step {
    enum class Kind { key, idle, shot, text, state } kind;
    Key key;           // kind key
    long long count;   // kind idle
    std::string path;  // kind shot, text, state
  };

 private:
  explicit ScriptedDevice(std::deque<Step> steps) : steps_(std::move(steps)) {}
  void take_outputs(const Screen& screen);

  std::deque<Step> steps_;
  std::function<std::string()> state_dump_;
};

}  // namespace trident
