#include "console/window/window_keys.hpp"

namespace trident {

namespace {

// A key without a character code: code 0, then the PC scan code.
Key scan_code_key(char scan_code) { return Key{'\0', scan_code}; }

}  // namespace

Key key_of_keycode(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_ESCAPE: return "\x1b";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\r";
    case SDLK_BACKSPACE: return "\b";
    case SDLK_TAB: return "\t";
    case SDLK_UP: return scan_code_key(72);
    case SDLK_DOWN: return scan_code_key(80);
    case SDLK_LEFT: return scan_code_key(75);
    case SDLK_RIGHT: return scan_code_key(77);
    case SDLK_HOME: return scan_code_key(71);
    case SDLK_END: return scan_code_key(79);
    case SDLK_PAGEUP: return scan_code_key(73);
    case SDLK_PAGEDOWN: return scan_code_key(81);
    case SDLK_INSERT: return scan_code_key(82);
    case SDLK_DELETE: return scan_code_key(83);
    case SDLK_F1: return scan_code_key(59);
    case SDLK_F2: return scan_code_key(60);
    case SDLK_F3: return scan_code_key(61);
    case SDLK_F4: return scan_code_key(62);
    case SDLK_F5: return scan_code_key(63);
    case SDLK_F6: return scan_code_key(64);
    case SDLK_F7: return scan_code_key(65);
    case SDLK_F8: return scan_code_key(66);
    case SDLK_F9: return scan_code_key(67);
    case SDLK_F10: return scan_code_key(68);
    default: return "";
  }
}

bool is_full_screen_toggle(SDL_Keycode keycode, Uint16 modifiers) {
  const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;
  return enter && (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_GUI)) == 0;
}

std::vector<Key> keys_of_text(std::string_view text) {
  std::vector<Key> keys;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code >= 32 && code <= 126) keys.emplace_back(1, character);
  }
  return keys;
}

}  // namespace trident
