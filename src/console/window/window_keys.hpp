#pragma once
// The keys of the window as the console reports them (see `Key`).

#include <SDL_keycode.h>

#include <string_view>
#include <vector>

#include "console/screen.hpp"

namespace trident {

// The console key of a key press that brings no printable character: ESC,
// Enter (also the keypad's), Backspace and Tab as their one character; the
// cursor, editing and function keys F1..F10 as code 0 followed by their PC
// scan code. "" for every other key: printable keys arrive as typed text
// (`keys_of_text`), so that a key is never reported twice.
Key key_of_keycode(SDL_Keycode keycode);

// Whether a key press with the modifiers held is Alt+Enter, the desktop's
// shortcut for full screen: the window takes it for itself, and the
// program never sees it as a key.
bool is_full_screen_toggle(SDL_Keycode keycode, Uint16 modifiers);

// The keys of a typed text, UTF-8 as the desktop delivers it: one key per
// printable ASCII character (codes 32..126), in order; every other byte is
// dropped, as the console's font has no glyph for it.
std::vector<Key> keys_of_text(std::string_view text);

}  // namespace trident
