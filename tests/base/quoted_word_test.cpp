// Words from the user as messages show them: escaped where a terminal would
// not show them as themselves, cut where they would flood the message.

#include "base/quoted_word.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trident {
namespace {

TEST(QuotedWord, ShowsEveryByteVisiblyOnOneLine) {
  struct Case {
    const char* name;
    std::string word;
    char quote;
    std::string shown;
  } const cases[] = {
      {"plain", "key", '"', "\"key\""},
      {"empty", "", '"', "\"\""},
      {"byte-order mark before a command", "\xEF\xBB\xBFkey", '"', "\"\\xEF\\xBB\\xBFkey\""},
      {"terminal escape sequence", "\x1b[2J", '"', "\"\\x1B[2J\""},
      {"tab, line feed, carriage return", "a\tb\nc\r", '"', "\"a\\tb\\nc\\r\""},
      {"NUL and DEL", std::string("a\0b\x7f", 4), '"', "\"a\\x00b\\x7F\""},
      {"quote and backslash", "say \"hi\" \\", '"', "\"say \\\"hi\\\" \\\\\""},
      {"the other quote", "it's \"", '\'', "'it\\'s \"'"},
      {"non-ASCII", "Nept\xC3\xBCn", '"', "\"Nept\\xC3\\xBCn\""},
      {"at the limit", std::string(40, 'x'), '"', "\"" + std::string(40, 'x') + "\""},
      {"past the limit", std::string(100000000, 'x'), '"',
       "\"" + std::string(40, 'x') + "\"... (100000000 characters)"},
  };
  for (const Case& c : cases) EXPECT_EQ(quoted_word(c.word, c.quote), c.shown) << c.name;
  EXPECT_EQ(quoted_word(std::string(50, 'p'), '"', path_shown_limit),
            "\"" + std::string(50, 'p') + "\"")
      << "a path is shown whole";
}

}  // namespace
}  // namespace trident
