// Number prompts: which typed lines are accepted, and what the screen shows
// while a line is typed, edited and answered.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/input_line.hpp"
#include "console/key_queue.hpp"
#include "console/number_text.hpp"
#include "console/screen.hpp"

namespace trident {
namespace {

using Verdict = InputLine::Verdict;

// The line reader is tested alone, with no screen or keys. A wrong line outranks an oversized
// number: "1e999" is an overflow, but "1e999x" is a redo. An empty or blank line counts as 0 only
// where one number is asked; for three it is a redo.
TEST(ReadInputLine, AcceptsExactlyTheAskedNumbers) {
  struct Case {
    const char* name;
    const char* line;
    // How many numbers the prompt asks for; a line with more or fewer gets redo.
    int count;
    Verdict verdict;
    // Compared exactly; empty for redo and for overflow, so no part of a refused line is handed
    // on.
    std::vector<double> values;
  } const cases[] = {
      {"one number", "5", 1, Verdict::accepted, {5}},
      {"empty line for one number", "", 1, Verdict::accepted, {0}},
      {"blanks only for one number", "   ", 1, Verdict::accepted, {0}},
      {"blanks inside a number", " 19 89 ", 1, Verdict::accepted, {1989}},
      {"three numbers", "1,2,3", 3, Verdict::accepted, {1, 2, 3}},
      {"three with blanks and signs", " -1 , +2.5 ,3e2 ", 3, Verdict::accepted, {-1, 2.5, 300}},
      {"exponent letter without digits", "2E", 1, Verdict::accepted, {2}},
      {"letters", "abc", 1, Verdict::redo, {}},
      {"number followed by a letter", "3x", 1, Verdict::redo, {}},
      {"point only", ".", 1, Verdict::redo, {}},
      {"sign only", "-", 1, Verdict::redo, {}},
      {"empty line for three", "", 3, Verdict::redo, {}},
      {"too few", "1,2", 3, Verdict::redo, {}},
      {"too many", "1,2,3,4", 3, Verdict::redo, {}},
      {"two for one", "1,2", 1, Verdict::redo, {}},
      {"empty field", "1,,3", 3, Verdict::redo, {}},
      {"trailing comma", "1,2,", 3, Verdict::redo, {}},
      {"letter after the last", "1,2,3z", 3, Verdict::redo, {}},
      {"too large", "1e999", 1, Verdict::overflow, {}},
      {"too large, negative, among three", "1,-1D400,2", 3, Verdict::overflow, {}},
      {"too large but the line is wrong anyway", "1e999x", 1, Verdict::redo, {}},
      {"too small is zero", "1e-999", 1, Verdict::accepted, {0}},
  };
  for (const Case& c : cases) {
    const InputLine reply = read_input_line(c.line, c.count);
    EXPECT_EQ(reply.verdict, c.verdict) << c.name;
    EXPECT_EQ(reply.values, c.values) << c.name;
  }
}

// Keys are queued first and the prompt reads them afterwards. KeyQueue throws EndProgram once it
// is empty, so a test whose first line is refused must queue the next answer too before it calls
// input_number.
class InputNumberTest : public ::testing::Test {
 protected:
  // Declared before the screen, which is built with a reference to it; members are initialised in
  // the order of declaration.
  KeyQueue keys;
  Screen screen{keys};

  void press(const Key& key) { keys.push(key); }
  void press_each(const std::string& text) {
    for (const char c : text) press(Key(1, c));
  }
  void type(const std::string& text) {  // the characters, then Enter
    press_each(text);
    press("\r");
  }
  // Rows count from 1. Trailing blanks are cut so that a row compares with what was written on it;
  // on a blank row find_last_not_of gives npos, npos + 1 wraps to 0 and the result is "".
  std::string row(int r) const {
    std::string text = screen.text_row(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(InputNumberTest, AcceptedLineReturnsItsNumbers) {
  type("1, 2.5,-3");
  EXPECT_EQ(screen.input_number("X,Y,Z", 3), (std::vector<double>{1, 2.5, -3}));
  EXPECT_EQ(row(1), "X,Y,Z? 1, 2.5,-3");
  // Enter leaves the cursor at the start of the row below the answer.
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(InputNumberTest, EmptyLineGivesZero) {
  type("");
  EXPECT_EQ(screen.input_number("Hours ", 1), std::vector<double>{0});
  // The prompt's own trailing blank stays before the question mark; the blank after the mark is
  // cut by row().
  EXPECT_EQ(row(1), "Hours ?");
}

// Enter moves to row 2, which stays blank; the message takes row 3 and the prompt comes back on
// row 4, so the second answer ends on row 5.
TEST_F(InputNumberTest, UnreadableLineIsAskedAgain) {
  type("abc");
  type("5");
  EXPECT_EQ(screen.input_number("Value", 1), std::vector<double>{5});
  EXPECT_EQ(row(1), "Value? abc");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Redo from start");
  EXPECT_EQ(row(4), "Value? 5");
  EXPECT_EQ(screen.cursor_row(), 5);
}

// An overflow puts its own message ahead of the usual one, so the prompt returns on row 5, one row
// lower than after a plain redo.
TEST_F(InputNumberTest, OversizedNumberAnswersOverflow) {
  type("1e999");
  type("7");
  EXPECT_EQ(screen.input_number("Value", 1), std::vector<double>{7});
  EXPECT_EQ(row(1), "Value? 1e999");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "Overflow");
  EXPECT_EQ(row(4), "Redo from start");
  EXPECT_EQ(row(5), "Value? 7");
}

TEST_F(InputNumberTest, WrongCountIsAskedAgain) {
  type("1,2");
  type("1,2,3");
  EXPECT_EQ(screen.input_number("MO,DAY,YR", 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(row(3), "Redo from start");
}

// The first backspace finds an empty line. After "123" two more leave "1", and the 9 makes it 19.
TEST_F(InputNumberTest, BackspaceRemovesTheLastCharacterAndItsCell) {
  press("\b");  // nothing to remove: the prompt stays
  press_each("123");
  press("\b");
  press("\b");
  press("9");
  press("\r");
  EXPECT_EQ(screen.input_number("N", 1), std::vector<double>{19});
  EXPECT_EQ(row(1), "N? 19");
  int lit = 0;  // the cell of the removed "3" is blank
  // The third digit stood in column 6, after "N", "?", a blank and two digits: five cells of 8
  // pixels put it at x 40 to 47, and row 1 covers y 0 to 15.
  for (int y = 0; y < 16; ++y) {
    for (int x = 40; x < 48; ++x) lit += screen.get_pixel(x, y) != 0;
  }
  EXPECT_EQ(lit, 0);
}

TEST_F(InputNumberTest, OtherKeysAreIgnored) {
  press("4");
  press("\x1b");
  // Built from a character list because a plain literal would end at its leading zero byte and
  // give an empty key.
  press(std::string{'\0', 'H'});
  press("\t");
  press(std::string(1, '\xe9'));
  press("2");
  press("\r");
  EXPECT_EQ(screen.input_number("N", 1), std::vector<double>{42});
  EXPECT_EQ(row(1), "N? 42");
}

// Of 79 digits three are removed, which leaves 76, and the "2" makes 77 again. The value is
// checked as well as the rows, so the line kept in memory has to match the one on the screen.
TEST_F(InputNumberTest, BackspaceStepsBackAcrossAWrap) {
  // "N? " and 77 digits fill row 1; the 78th and 79th go to row 2.
  press_each(std::string(79, '1'));
  press("\b");
  press("\b");
  press("\b");  // removes the 77th digit, at row 1, column 80
  press("2");
  press("\r");
  const double value = screen.input_number("N", 1)[0];
  EXPECT_EQ(row(1), "N? " + std::string(76, '1') + "2");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(value, parse_number(std::string(76, '1') + "2"));
}

// Digits past the 255th are dropped without ending the line, and the Enter after them is still
// taken. With the three characters of "N? " the echo is 258 long: 240 fill rows 1 to 3 and 18 are
// left for row 4.
TEST_F(InputNumberTest, LineStopsAt255Characters) {
  type(std::string(300, '1'));
  const double value = screen.input_number("N", 1)[0];
  EXPECT_EQ(value, parse_number(std::string(255, '1')));
  EXPECT_EQ(row(4), std::string(255 + 3 - 240, '1')) << "the echo ends with the line";
}

// Enter on row 30 has no row below to go to, so the picture moves up by one: the answered prompt
// is found on row 29, and the cursor stays on the blank row 30.
TEST_F(InputNumberTest, LineEndOnTheLastRowScrolls) {
  screen.print_text("above", false);
  screen.locate(30, 1);
  type("80");
  EXPECT_EQ(screen.input_number("Focal length in inches ", 1), std::vector<double>{80});
  EXPECT_EQ(row(29), "Focal length in inches ? 80");
  EXPECT_EQ(row(30), "");
  EXPECT_EQ(screen.cursor_row(), 30);
}

}  // namespace
}  // namespace trident
