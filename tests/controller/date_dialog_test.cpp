// Scripted runs of the date entry dialog, read back from the text grid.

#include "controller/date_dialog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_device.hpp"

namespace trident {
namespace {

// A text row as the grid holds it: the text, then blanks to the 80th column.
std::string padded(std::string_view text) {
  // A text longer than the row would be cut by the resize, so callers pass at most one row.
  std::string row(text);
  row.resize(text_columns, ' ');
  return row;
}

// Holds the device, the screen and the entry of one scripted run, so a test can inspect them after
// the dialog has returned or ended the program. A script that is too short also ends the program
// with status 0, which is why tests of a completed dialog first assert that end_status_ is not
// set.
class DialogFixture : public testing::Test {
 protected:
  // Runs the whole dialog on the keys of a script, until it returns or ends
  // the program.
  void run_dialog(std::string_view script) {
    // The lambda looks up screen_ only when it is called, by which time run has created it.
    run(script, [this] { date_entry_dialog(*screen_, entry_); });
  }

  template <typename Procedure>
  void run(std::string_view script, Procedure procedure) {
    // The device must exist before the screen that takes its keys from it.
    device_ = std::make_unique<ScriptedDevice>(ScriptedDevice::from_text(script));
    screen_ = std::make_unique<Screen>(*device_);
    try {
      procedure();
    } catch (const EndProgram& end) {
      // Keeps the status rather than letting the exception fail the test; the screen stays
      // readable afterwards.
      end_status_ = end.status;
    }
  }

  // Rows 1, 2, ... hold these texts exactly, every row after them is blank.
  void expect_rows(const std::vector<std::string_view>& rows) const {
    for (int row = 1; row <= text_rows; ++row) {
      // The list counts from 0 and the rows from 1. Rows past the list's end are compared with
      // blanks, so stray output further down also fails.
      const std::string_view expected = row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
      EXPECT_EQ(screen_->text_row(row), padded(expected)) << "row " << row;
    }
  }

  // The row on which a text stands at the start, 0 if none.
  int row_starting(std::string_view text) const {
    for (int row = 1; row <= text_rows; ++row) {
      if (screen_->text_row(row).starts_with(text)) return row;
    }
    return 0;
  }

  // Declared before screen_ and so destroyed after it, since the screen refers to the device.
  std::unique_ptr<ScriptedDevice> device_;
  std::unique_ptr<Screen> screen_;
  DateEntry entry_;
  std::optional<int> end_status_;  // set when the program was ended
};

using DateDialog = DialogFixture;

// Follows the D branch through all its questions: date, time, increment and orientation. Noon on 1
// January 2000 is Julian Day 2451545, the instant from which t_entered counts, so that comes out
// as 0.
TEST_F(DateDialog, CalendarDateShowsItsJulianDay) {
  entry_.date.ut_text = " 3.1";  // the D branch leaves the clock text alone
  run_dialog("key D\ntype 1,1,2000\ntype 12\ntype 24\nkey N\n");
  ASSERT_FALSE(end_status_);
  expect_rows({
      "             ENTER START DATE",
      "",
      "CHOOSE:",
      "MO/DAY/YR OR JD (D/J/Q)",
      "MO,DY,YR(4DIGIT): ? 1,1,2000",
      "UT (HR.MISEHU)? 12",
      "JD:  2451545 ",
      "",
      "TIME INCREMENT IN HRS: ? 24",
      "",
      "WANT SOUTH POLE UP? ",
  });
  // Nothing follows the question: the cursor stays after its blank.
  EXPECT_EQ(screen_->cursor_row(), 11);
  // The question with its closing blank is 20 characters long, which leaves the cursor in column
  // 21.
  EXPECT_EQ(screen_->cursor_column(), 21);
  EXPECT_EQ(entry_.date.date_month, 1);
  EXPECT_EQ(entry_.date.date_day, 1);
  EXPECT_EQ(entry_.date.date_year, 2000);
  EXPECT_EQ(entry_.date.ut_clock, 12);
  EXPECT_EQ(entry_.date.ut_text, " 3.1");
  EXPECT_EQ(entry_.jd_now, 2451545);
  EXPECT_EQ(entry_.t_entered, 0);
  // A step is held in Julian centuries: 36525 days of 24 hours make 876600 hours, so 24 hours are
  // 24 / 876600.
  EXPECT_EQ(entry_.t_step, 24.0 / 876600);
  EXPECT_EQ(entry_.south_up, 0);
}

// The J branch works the other way, from the day number to the calendar. Unlike the D branch it
// also fills in ut_text, with a blank before the hour.
TEST_F(DateDialog, JulianDayShowsItsDateAndTime) {
  run_dialog("key J\ntype 2451545\ntype 1\nkey Y\n");
  ASSERT_FALSE(end_status_);
  expect_rows({
      "             ENTER START DATE",
      "",
      "CHOOSE:",
      "MO/DAY/YR OR JD (D/J/Q)",
      "JD: ? 2451545",
      "DATE:  1 / 1 / 2000 ",
      "UT:  12",
      "",
      "TIME INCREMENT IN HRS: ? 1",
      "",
      "WANT SOUTH POLE UP? ",
  });
  EXPECT_EQ(entry_.date.date_month, 1);
  EXPECT_EQ(entry_.date.date_day, 1);
  EXPECT_EQ(entry_.date.date_year, 2000);
  EXPECT_EQ(entry_.date.ut_clock, 12);
  EXPECT_EQ(entry_.date.ut_text, " 12");
  EXPECT_EQ(entry_.jd_now, 2451545);
  EXPECT_EQ(entry_.t_entered, 0);
  EXPECT_EQ(entry_.south_up, 1);
}

// One way of entering an instant, with the Julian Day and the centuries from 2451545 it must give.
struct InstantCase {
  const char* name;
  const char* script;  // the menu key and the replies
  const char* echo;    // the last line of the branch's echo
  double jd_now;
  // (jd_now - 2451545) / 36525, negative for instants before that day.
  double t_entered;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the structure
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const InstantCase& c) {
  return out << c.name;
}

// Julian Days begin at noon, so 2451545.25 is six hours later, at 18, and midnight gives a half. 4
// and 15 October 1582 are one day apart, because the calendar change skipped the dates between
// them. Month 13 of 1999 simply runs on into January 2000. The accepted span ends 1000 centuries
// either side of 2451545: 2451545 - 1000 * 36525 = -34073455, which is itself still accepted.
const InstantCase instant_cases[] = {
    {"lower_case_d", "key d\ntype 1,1,2000\ntype 12\n", "JD:  2451545 ", 2451545, 0},
    {"lower_case_j", "key j\ntype 2451545\n", "UT:  12", 2451545, 0},
    {"julian_day_in_the_evening", "key J\ntype 2451545.25\n", "UT:  18", 2451545.25, 0.25 / 36525},
    {"first_Gregorian_day", "key D\ntype 10,15,1582\ntype 0\n", "JD:  2299160.5 ", 2299160.5,
     (2299160.5 - 2451545) / 36525},
    {"last_Julian_day", "key D\ntype 10,4,1582\ntype 0\n", "JD:  2299159.5 ", 2299159.5,
     (2299159.5 - 2451545) / 36525},
    {"month_13_unchecked", "key D\ntype 13,1,1999\ntype 0\n", "JD:  2451544.5 ", 2451544.5,
     (2451544.5 - 2451545) / 36525},
    {"earliest_accepted_instant", "key J\ntype -34073455\n", "UT:  12", -34073455, -1000},
    {"latest_accepted_instant", "key J\ntype 38976545\n", "UT:  12", 38976545, 1000},
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StartInstant : public DialogFixture, public testing::WithParamInterface<InstantCase> {};

TEST_P(StartInstant, BranchSetsTheInstant) {
  const InstantCase& c = GetParam();
  // Each case's script stops after its branch, so the increment and the orientation are answered
  // here to let the dialog return.
  run_dialog(std::string(c.script) + "type 0\nkey N\n");
  ASSERT_FALSE(end_status_);
  // Both branches echo three lines, on rows 5 to 7, and a blank row follows, so the increment
  // question has the same place in either.
  EXPECT_EQ(row_starting("TIME INCREMENT"), 9);
  EXPECT_EQ(screen_->text_row(7).substr(0, std::string_view(c.echo).size()), c.echo);
  EXPECT_DOUBLE_EQ(entry_.jd_now, c.jd_now);
  EXPECT_DOUBLE_EQ(entry_.t_entered, c.t_entered);
}

// The case's name becomes part of the test's name, so it must be unique within its table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, StartInstant, testing::ValuesIn(instant_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key as a script names it; shared by the tests of unlisted keys and of the quit keys.
struct MenuKeyCase {
  const char* name;
  const char* key;  // a script key
};

std::ostream& operator<<(std::ostream& out, const MenuKeyCase& c) {
  return out << c.name;
}

const MenuKeyCase unlisted_keys[] = {
    {"enter", "ENTER"}, {"blank", "SPACE"},   {"unlisted_letter", "X"},
    {"digit", "1"},     {"cursor_key", "UP"}, {"escape", "ESC"},
};

class UnlistedMenuKey : public DialogFixture, public testing::WithParamInterface<MenuKeyCase> {};

// The refusal takes row 5, and after a blank row the menu returns without the title, so everything
// after it stands four rows lower than in a run without a mistake.
TEST_P(UnlistedMenuKey, AnswersReenterAndShowsTheMenuAgain) {
  run_dialog(std::string("key ") + GetParam().key + "\nkey J\ntype 2451545\ntype 0\nkey N\n");
  ASSERT_FALSE(end_status_);
  expect_rows({
      "             ENTER START DATE",
      "",
      "CHOOSE:",
      "MO/DAY/YR OR JD (D/J/Q)",
      "REENTER",
      "",
      "CHOOSE:",
      "MO/DAY/YR OR JD (D/J/Q)",
      "JD: ? 2451545",
      "DATE:  1 / 1 / 2000 ",
      "UT:  12",
      "",
      "TIME INCREMENT IN HRS: ? 0",
      "",
      "WANT SOUTH POLE UP? ",
  });
  EXPECT_EQ(entry_.jd_now, 2451545);
}

INSTANTIATE_TEST_SUITE_P(Keys, UnlistedMenuKey, testing::ValuesIn(unlisted_keys),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadReplyCase {
  const char* name;
  const char* reply;
};

std::ostream& operator<<(std::ostream& out, const BadReplyCase& c) {
  return out << c.name;
}

// The date question needs exactly three numbers: too few, too many or none at all are refused
// alike.
const BadReplyCase bad_date_replies[] = {
    {"not_a_number", "abc"},
    {"two_of_three_numbers", "1,2"},
    {"four_of_three_numbers", "1,1,2000,5"},
};

class BadDateReply : public DialogFixture, public testing::WithParamInterface<BadReplyCase> {};

// A bad reply repeats only the date question, not the menu, so the script goes straight on with a
// new date and needs no second D.
TEST_P(BadDateReply, IsAskedAgain) {
  const std::string reply = GetParam().reply;
  run_dialog("key D\ntype " + reply + "\ntype 1,1,2000\ntype 12\ntype 0\nkey N\n");
  ASSERT_FALSE(end_status_);
  // The prompt is 20 characters long, and the rejected reply stays visible behind it.
  EXPECT_EQ(screen_->text_row(5).substr(0, 20 + reply.size()), "MO,DY,YR(4DIGIT): ? " + reply);
  EXPECT_EQ(row_starting("Redo from start"), 7);
  EXPECT_EQ(screen_->text_row(8), padded("MO,DY,YR(4DIGIT): ? 1,1,2000"));
  EXPECT_EQ(entry_.jd_now, 2451545);
}

INSTANTIATE_TEST_SUITE_P(Replies, BadDateReply, testing::ValuesIn(bad_date_replies),
                         [](const auto& info) { return std::string(info.param.name); });

class QuitKey : public DialogFixture, public testing::WithParamInterface<MenuKeyCase> {};

TEST_P(QuitKey, ClearsTheScreenAndEndsTheProgram) {
  // The second key is never meant to be read: it makes quitting at the first key distinguishable
  // from running out of script, since both end with status 0.
  run_dialog(std::string("key ") + GetParam().key + "\nkey D\n");
  ASSERT_TRUE(end_status_);
  EXPECT_EQ(*end_status_, 0);
  // The program ended at the key, not when the script ran out.
  EXPECT_EQ(device_->steps_left(), 1u);
  expect_rows({});
  // The text grid and the pixels are checked separately, because blank text alone would not show
  // that drawn pixels are gone.
  EXPECT_TRUE(std::all_of(screen_->pixels().begin(), screen_->pixels().end(),
                          [](std::uint8_t colour) { return colour == 0; }));
}

const MenuKeyCase quit_keys[] = {{"upper_case", "Q"}, {"lower_case", "q"}};

INSTANTIATE_TEST_SUITE_P(Keys, QuitKey, testing::ValuesIn(quit_keys),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits are the Julian Days 1000 centuries before and after 2451545.
constexpr std::string_view out_of_span_line = "DATE OUT OF RANGE: JD -34073455 TO 38976545 ONLY";

struct RefusedCase {
  const char* name;
  const char* script;  // the menu key and the replies of the refused instant
  // The title, a blank row and the menu fill rows 1 to 4. A date then echoes on rows 5 to 7 and is
  // answered on row 8; a Julian Day echoes its reply on row 5 and is answered on row 6.
  int answer_row;      // after the title, the menu and the branch's echo
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
  return out << c.name;
}

const RefusedCase refused_instants[] = {
    // A date echoes its two replies and the JD they give, then is refused.
    {"date_far_before", "key D\ntype 1,1,-200000\ntype 0\n", 8},
    {"date_far_after", "key d\ntype 1,1,200000\ntype 0\n", 8},
    {"huge_year", "key D\ntype 1,1,1e300\ntype 0\n", 8},
    // A Julian Day outside the span has no date: it is refused at once.
    {"julian_day_just_before", "key J\ntype -34073455.5\n", 6},
    {"julian_day_just_after", "key J\ntype 38976545.01\n", 6},
    {"huge_julian_day", "key J\ntype 1e300\n", 6},
};

class RefusedInstant : public DialogFixture, public testing::WithParamInterface<RefusedCase> {};

// After a refusal the dialog returns to the menu, so the script goes on with a second, valid
// instant. The rows are counted from the answer: a blank, the two menu lines, then the date
// question four rows below it.
TEST_P(RefusedInstant, IsAnsweredAndAskedAgain) {
  const RefusedCase& c = GetParam();
  // An accepted J entry overwrites this text and a D entry does not. Finding it unchanged at the
  // end shows that a refused Julian Day did not store its time either.
  entry_.date.ut_text = " 3.1";
  run_dialog(std::string(c.script) + "key D\ntype 7,4,1990\ntype 0\ntype 0\nkey N\n");
  ASSERT_FALSE(end_status_);
  const int answer_row = c.answer_row;
  for (int row = 1; row < answer_row; ++row) {
    // The J branch echoes "DATE:" only once it has converted the day, so its absence shows the
    // refusal came before any conversion was displayed.
    EXPECT_EQ(screen_->text_row(row).find("DATE:"), std::string::npos) << "row " << row;
  }
  EXPECT_EQ(screen_->text_row(answer_row), padded(out_of_span_line));
  EXPECT_EQ(screen_->text_row(answer_row + 1), padded(""));
  EXPECT_EQ(screen_->text_row(answer_row + 2).substr(0, 7), "CHOOSE:");
  EXPECT_EQ(row_starting("MO,DY,YR(4DIGIT): ? 7,4,1990"), answer_row + 4);
  // The accepted instant is the second one; the refused one left nothing.
  EXPECT_EQ(entry_.jd_now, 2448076.5);
  EXPECT_EQ(entry_.date.date_year, 1990);
  EXPECT_EQ(entry_.date.ut_text, " 3.1");
}

INSTANTIATE_TEST_SUITE_P(Instants, RefusedInstant, testing::ValuesIn(refused_instants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutOfSpanAnswer, FitsOnOneRow) {
  // A longer line would wrap onto a second row and shift the rows that the refusal tests count.
  EXPECT_LE(out_of_span_line.size(), 80u);
}

struct AnswersCase {
  const char* name;
  const char* increment;  // the reply to the time increment
  const char* orientation_key;
  double t_step;
  int south_up;
};

std::ostream& operator<<(std::ostream& out, const AnswersCase& c) {
  return out << c.name;
}

// 876600 hours are exactly one century, so that step is 1. An empty reply counts as 0, and a
// negative increment gives a negative step. Enter, the blank and X show that keys other than Y, y,
// N and n are accepted as north up without asking again.
const AnswersCase answers_cases[] = {
    {"one_day_south_up", "24", "Y", 24.0 / 876600, 1},
    {"lower_case_y", "24", "y", 24.0 / 876600, 1},
    {"century_north_up", "876600", "N", 1, 0},
    {"lower_case_n", "1", "n", 1.0 / 876600, 0},
    {"still_display", "0", "ENTER", 0, 0},
    {"empty_reply_is_zero", "", "SPACE", 0, 0},
    {"time_runs_backwards", "-12", "X", -12.0 / 876600, 0},
};

class IncrementAndOrientation : public DialogFixture,
                                public testing::WithParamInterface<AnswersCase> {};

TEST_P(IncrementAndOrientation, SetStepAndSouthUp) {
  const AnswersCase& c = GetParam();
  // Starts at the opposite value, so a dialog that leaves the field untouched fails the north-up
  // cases.
  entry_.south_up = 1;  // every answer but Y or y means north up
  // With an empty increment the line is "type " alone, which sends only Enter.
  run_dialog(std::string("key J\ntype 2451545\ntype ") + c.increment + "\nkey " +
             c.orientation_key + "\n");
  ASSERT_FALSE(end_status_);
  // Compared exactly: the expected value is a single division of the hours by 876600, and reaching
  // it by other steps could round differently.
  EXPECT_EQ(entry_.t_step, c.t_step);
  EXPECT_EQ(entry_.south_up, c.south_up);
}

INSTANTIATE_TEST_SUITE_P(Answers, IncrementAndOrientation, testing::ValuesIn(answers_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
  const char* name;
  std::string title;
  // The blanks are half of 40 minus the length, rounded with halves to even, plus one, and never
  // fewer than 0. For 16 characters this is 24 / 2 + 1 = 13; for 43 it is -2 + 1 = -1, so none.
  int leading_blanks;
};

std::ostream& operator<<(std::ostream& out, const TitleCase& c) {
  return out << c.name;
}

const TitleCase title_cases[] = {
    {"dialog_title", "ENTER START DATE", 13},
    {"odd_length_half_down_to_even", std::string(15, 'A'), 13},  // 12.5 → 12
    {"odd_length_half_up_to_even", std::string(13, 'A'), 15},    // 13.5 → 14
    {"empty", "", 21},
    {"full_width", std::string(40, 'A'), 1},
    {"one_past_full_width", std::string(41, 'A'), 1},        // -0.5 → 0
    {"wider_than_centring_width", std::string(43, 'A'), 0},  // -1.5 → -2
};

class PrintCentred : public DialogFixture, public testing::WithParamInterface<TitleCase> {};

TEST_P(PrintCentred, ShiftsTheTitleRight) {
  const TitleCase& c = GetParam();
  // Printing a title asks for no key, so an empty script is enough; a request would end the
  // program before the rows are checked.
  run("", [&] { print_centred(*screen_, c.title); });
  const std::string line = std::string(static_cast<std::size_t>(c.leading_blanks), ' ') + c.title;
  expect_rows({line});
  // The title is followed by a line end, so the next text starts at the left of row 2.
  EXPECT_EQ(screen_->cursor_row(), 2);
  EXPECT_EQ(screen_->cursor_column(), 1);
}

INSTANTIATE_TEST_SUITE_P(Titles, PrintCentred, testing::ValuesIn(title_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trident
