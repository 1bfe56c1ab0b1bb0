#pragma once
// The keys of the console by name, with the codes it reports for them (see
// `Key`): the one table that the script reader, the window and the fuzz
// harness share, and the character codes the program's dialogs test.

#include <array>
#include <optional>
#include <string_view>

#include "console/screen.hpp"

namespace trident {

// Character codes of the keys the dialogs and the display cycle look for.
inline constexpr char esc_code = 27;
inline constexpr char enter_code = '\r';
inline constexpr char backspace_code = '\b';

struct NamedKey {
  std::string_view name;  // as a script writes it, in capitals
  char code = 0;          // the character code, or 0 for a key that has none
  char scan_code = 0;     // the PC scan code of a key without a character code
};

// Every key that has a name: ordinary keys that are not printable (and
// SPACE), then the cursor and editing keys and F1..F10, which have no
// character code.
inline constexpr std::array<NamedKey, 25> named_keys{{
    {"ENTER", enter_code}, {"ESC", esc_code}, {"BACKSPACE", backspace_code},
    {"SPACE", ' '},        {"TAB", '\t'},     {"UP", 0, 72},
    {"DOWN", 0, 80},       {"LEFT", 0, 75},   {"RIGHT", 0, 77},
    {"HOME", 0, 71},       {"END", 0, 79},    {"PGUP", 0, 73},
    {"PGDN", 0, 81},       {"INS", 0, 82},    {"DEL", 0, 83},
    {"F1", 0, 59},         {"F2", 0, 60},     {"F3", 0, 61},
    {"F4", 0, 62},         {"F5", 0, 63},     {"F6", 0, 64},
    {"F7", 0, 65},         {"F8", 0, 66},     {"F9", 0, 67},
    {"F10", 0, 68},
}};

// The console's key for a table entry: its one character, or code 0 then the
// scan code.
Key key_of(const NamedKey& named);

// The key of a name in capitals ("ESC", "F10"), or none for a name not in the table.
std::optional<Key> key_named(std::string_view name);

}  // namespace trident
