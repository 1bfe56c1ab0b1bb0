/*
 * Turns SDL keyboard input into console keys along two paths: key presses are looked up by
 * keycode, and typed text is split into characters. The window device tests a press for the
 * full-screen shortcut first, because the lookup would turn that same press into ENTER. No state
 * is kept between calls.
 */
#include "console/window/window_keys.hpp"

#include "console/keys.hpp"

namespace trident {

namespace {

// The console's key of a name in its table of named keys.
Key named(std::string_view name) {
  // A name missing from the table gives the empty key, which the window device does not queue.
  return key_named(name).value_or("");
}

}  // namespace

Key key_of_keycode(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_ESCAPE:
      return named("ESC");
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return named("ENTER");
    case SDLK_BACKSPACE:
      return named("BACKSPACE");
    case SDLK_TAB:
      return named("TAB");
    case SDLK_UP:
      return named("UP");
    case SDLK_DOWN:
      return named("DOWN");
    case SDLK_LEFT:
      return named("LEFT");
    case SDLK_RIGHT:
      return named("RIGHT");
    case SDLK_HOME:
      return named("HOME");
    case SDLK_END:
      return named("END");
    case SDLK_PAGEUP:
      return named("PGUP");
    case SDLK_PAGEDOWN:
      return named("PGDN");
    case SDLK_INSERT:
      return named("INS");
    case SDLK_DELETE:
      return named("DEL");
    case SDLK_F1:
      return named("F1");
    case SDLK_F2:
      return named("F2");
    case SDLK_F3:
      return named("F3");
    case SDLK_F4:
      return named("F4");
    case SDLK_F5:
      return named("F5");
    case SDLK_F6:
      return named("F6");
    case SDLK_F7:
      return named("F7");
    case SDLK_F8:
      return named("F8");
    case SDLK_F9:
      return named("F9");
    case SDLK_F10:
      return named("F10");
    default:
      return "";
  }
}

bool is_full_screen_toggle(SDL_Keycode keycode, Uint16 modifiers) {
  const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;
  // Either Alt key will do, and lock keys such as Num Lock do not matter; Ctrl+Alt+Enter fails the
  // test and stays an ordinary ENTER.
  return enter && (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_GUI)) == 0;
}

std::vector<Key> keys_of_text(std::string_view text) {
  std::vector<Key> keys;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    // Bytes of a multibyte UTF-8 character are all 128 or more, so "aé" (97, 195, 169) yields just
    // "a".
    if (code >= 32 && code <= 126) keys.emplace_back(1, character);
  }
  return keys;
}

}  // namespace trident
