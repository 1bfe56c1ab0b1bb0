#pragma once
// The names of the keys that bring no printable character, as scripts and
// the browser page name them, and the console keys they stand for.

#include <string_view>

#include "console/screen.hpp"

namespace trident {

// The console key of a key name, in any case: ENTER ESC BACKSPACE SPACE TAB
// UP DOWN LEFT RIGHT HOME END PGUP PGDN INS DEL F1..F10. Ordinary keys are
// their character ("\r" for ENTER); the others are code 0 followed by their
// PC scan code. "" for a name that is none of these.
Key key_of_name(std::string_view name);

}  // namespace trident
