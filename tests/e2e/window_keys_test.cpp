// The keys of the window as the console reports them.

#include "console/window/window_keys.hpp"

#include <gtest/gtest.h>

namespace trident {
namespace {

// A key without a character code: code 0, then the PC scan code.
Key scan(int code) {
  return Key{'\0', static_cast<char>(code)};
}

struct KeycodeCase {
  const char* name;
  SDL_Keycode keycode;
  Key key;
};

const KeycodeCase keycode_cases[] = {
    {"Escape", SDLK_ESCAPE, "\x1b"},
    {"Enter", SDLK_RETURN, "\r"},
    {"KeypadEnter", SDLK_KP_ENTER, "\r"},
    {"Backspace", SDLK_BACKSPACE, "\b"},
    {"Tab", SDLK_TAB, "\t"},
    {"Up", SDLK_UP, scan(72)},
    {"Down", SDLK_DOWN, scan(80)},
    {"Left", SDLK_LEFT, scan(75)},
    {"Right", SDLK_RIGHT, scan(77)},
    {"Home", SDLK_HOME, scan(71)},
    {"End", SDLK_END, scan(79)},
    {"PageUp", SDLK_PAGEUP, scan(73)},
    {"PageDown", SDLK_PAGEDOWN, scan(81)},
    {"Insert", SDLK_INSERT, scan(82)},
    {"Delete", SDLK_DELETE, scan(83)},
    {"F1", SDLK_F1, scan(59)},
    {"F5", SDLK_F5, scan(63)},
    {"F10", SDLK_F10, scan(68)},
    // Printable keys come as typed text, with their case; their key presses
    // must give nothing, or each would be reported twice.
    {"LetterA", SDLK_a, ""},
    {"Digit7", SDLK_7, ""},
    {"Space", SDLK_SPACE, ""},
    {"KeypadDigit", SDLK_KP_5, ""},
    {"ShiftAlone", SDLK_LSHIFT, ""},
    {"F11HasNoPcCode", SDLK_F11, ""},
};

class KeycodeTest : public testing::TestWithParam<KeycodeCase> {};

TEST_P(KeycodeTest, GivesTheConsoleKey) {
  const KeycodeCase& c = GetParam();
  EXPECT_EQ(key_of_keycode(c.keycode), c.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeycodeTest, testing::ValuesIn(keycode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypedTextTest, GivesOneKeyPerPrintableCharacterInOrder) {
  EXPECT_EQ(keys_of_text("aZ 9,~"), (std::vector<Key>{"a", "Z", " ", "9", ",", "~"}));
}

TEST(TypedTextTest, DropsWhatTheConsoleCannotShow) {
  // "é" is two UTF-8 bytes, "\x7f" is DEL and "\t" a control character.
  EXPECT_EQ(keys_of_text("x\xc3\xa9y\x7f\t!"), (std::vector<Key>{"x", "y", "!"}));
  EXPECT_TRUE(keys_of_text("").empty());
}

TEST(FullScreenToggle, IsAltEnterOnly) {
  EXPECT_TRUE(is_full_screen_toggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(is_full_screen_toggle(SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM));
  EXPECT_FALSE(is_full_screen_toggle(SDLK_RETURN, KMOD_NONE)) << "Enter alone is the program's";
  EXPECT_FALSE(is_full_screen_toggle(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL));
  EXPECT_FALSE(is_full_screen_toggle(SDLK_f, KMOD_LALT));
}

}  // namespace
}  // namespace trident
