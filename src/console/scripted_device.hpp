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
//   shot FILE    the screen as a 640 × 480 paletted PNG (in the device's
//                palette: the standard one unless set_palette chose another)
//   text FILE    the 30 text rows, trailing blanks removed
//   state FILE   the state dump as JSON
// shot, text and state take effect at the next request for a key, before it
// is answered. When the script runs out the program ends with status 0; a
// stop signal (stop_signals.hpp) ends it at the next request for a key.
//
// The script is held once, as its text: every line is read through before
// anything runs, and read again as its turn comes, so that a long script or
// a long "type" line costs its own length in memory and no more.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/errors.hpp"  // OutputError, for a file the device could not write
#include "console/palette.hpp"
#include "console/screen.hpp"

namespace trident {

// A script line that cannot be read, with its line number (from 1); what()
// reads "line N: " and the reason. A script that cannot be read at all (a
// folder, a missing file, a read error) has line number 0 and the system's
// reason.
struct ScriptError : std::runtime_error {
  ScriptError(std::int64_t line_number, const std::string& message);
  std::int64_t line_number;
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

  // The colours of the pictures written by shot (0xRRGGBB by colour number).
  void set_palette(const std::array<std::uint32_t, 16>& palette) { palette_ = &palette; }

  // Script steps not yet taken (for tests): one for each key, idle and
  // output line, and one for each key of a "type" line, its Enter included.
  std::uint64_t steps_left() const { return steps_left_; }

  struct Step {
    enum class Kind { key, type, idle, shot, text, state } kind;
    Key key;                   // kind key
    std::size_t next = 0;      // kind type: the script's offset of the next key
    std::size_t text_end = 0;  // kind type: the offset just past the text
    bool enter_given = false;  // kind type: the Enter after the text is taken
    long long count = 0;       // kind idle
    std::string path;          // kind shot, text, state
  };

 private:
  static ScriptedDevice from_script(std::string script);
  ScriptedDevice(std::string script, std::uint64_t steps)
      : script_(std::move(script)), steps_left_(steps) {}
  // The step whose turn it is, read from the script when it comes; nullptr
  // when the script has run out.
  Step* front();
  void pop();
  Key take_key();
  void take_outputs(const Screen& screen);

  std::string script_;
  std::size_t next_line_ = 0;  // offset of the first line not yet read for play
  std::optional<Step> front_;
  std::uint64_t steps_left_ = 0;
  std::function<std::string()> state_dump_;
  const std::array<std::uint32_t, 16>* palette_ = &palette_rgb;
};

}  // namespace trident
