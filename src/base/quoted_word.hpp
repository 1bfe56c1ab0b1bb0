#pragma once
// A word from the user (a script's command, a file name, an option's value)
// as a message shows it: between quotes, every byte that a terminal would
// not show as itself written as an escape, and a long word cut short with
// its length said, so that a message is one readable line whatever was given.

#include <cstddef>
#include <string>
#include <string_view>

namespace trident {

// The most bytes a message shows of a word, and of a file's path (a path
// is shown whole but for a runaway one), before it is cut.
inline constexpr std::size_t word_shown_limit = 40;
inline constexpr std::size_t path_shown_limit = 1024;

// `word` between `quote` characters: printable ASCII as itself; the quote
// and the backslash as \" and \\ (or \'); tab, line feed and carriage return
// as \t, \n, \r; every other byte (control characters, ESC, the bytes of a
// UTF-8 byte-order mark or of any other non-ASCII character) as \xHH. A word
// longer than `limit` bytes shows its first bytes, then "..." after the
// closing quote and its length: "abc"... (100000000 characters).
std::string quoted_word(std::string_view word, char quote = '"',
                        std::size_t limit = word_shown_limit);

// A value from the command line as every message echoes it: quoted_word
// between single quotes, "--sun wants ..., got '5'".
std::string quoted_value(std::string_view value);

}  // namespace trident
