#include "controller/date_dialog.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "time/accepted_span.hpp"
#include "time/instant.hpp"

namespace trident {

namespace {

// The short pause after an answer that is not a menu choice, before the menu
// comes again: a count from 1 to 2000 with nothing else done.
void pause_before_menu() {
  volatile int count = 1;
  while (count < 2000) count = count + 1;
}

// The answer to a start instant at which the planetary theory has no value.
std::string out_of_span_line() {
  return "DATE OUT OF RANGE: JD " + accepted_edge_jd_text(accepted_t_min) + " TO " +
         accepted_edge_jd_text(accepted_t_max) + " ONLY";
}

// The D branch: month, day and year, the UT, then the JD they give.
void enter_calendar_date(Screen& screen, DateEntry& entry) {
  const std::vector<double> date = screen.input_number("MO,DY,YR(4DIGIT): ", 3);
  entry.date.date_month = date[0];
  entry.date.date_day = date[1];
  entry.date.date_year = date[2];
  entry.date.ut_clock = screen.input_number("UT (HR.MISEHU)", 1)[0];
  const JulianInstant instant = julian_day_from_date(entry.date.date_month, entry.date.date_day,
                                                     entry.date.date_year, entry.date.ut_clock);
  entry.jd_now = instant.jd_now;
  entry.t_entered = instant.t_entered;
  screen.print_text("JD: ", false);
  screen.print_number(entry.jd_now, true);
}

// The J branch: a Julian Day, then the date and UT it falls on. A Julian Day
// outside the accepted span has no date to show: it is refused at once,
// with nothing echoed.
void enter_julian_day(Screen& screen, DateEntry& entry) {
  entry.jd_now = screen.input_number("JD: ", 1)[0];
  entry.t_entered = t_of_jd(entry.jd_now);
  if (!in_accepted_span(entry.t_entered)) return;
  entry.date = date_from_julian_day(entry.jd_now);
  screen.print_text("DATE: ", false);
  screen.print_number(entry.date.date_month, false);
  screen.print_text("/", false);
  screen.print_number(entry.date.date_day, false);
  screen.print_text("/", false);
  screen.print_number(entry.date.date_year, true);
  screen.print_text("UT: ", false);
  screen.print_text(entry.date.ut_text, true);
}

}  // namespace

void print_centred(Screen& screen, std::string_view title) {
  // Half the columns left over on a 40-column line, halves to the even
  // number (the default rounding of nearbyint).
  const double spare = 40 - static_cast<double>(title.size());
  const double n = std::nearbyint(spare / 2);
  std::string line;
  if (n >= 0) line.assign(static_cast<std::size_t>(n) + 1, ' ');
  line += title;
  screen.print_text(line, true);
}

void choose_start_instant(Screen& screen, DateEntry& entry) {
  for (;;) {
    screen.print_text("", true);
    screen.print_text("CHOOSE:", true);
    screen.print_text("MO/DAY/YR OR JD (D/J/Q)", false);
    const Key key = screen.wait_key();
    screen.print_text("", true);

    if (key == "Q" || key == "q") {
      screen.clear();
      screen.end_program();
    }
    // A refused instant leaves the entry as it came in.
    DateEntry candidate = entry;
    if (key == "D" || key == "d") {
      enter_calendar_date(screen, candidate);
    } else if (key == "J" || key == "j") {
      enter_julian_day(screen, candidate);
    } else {
      screen.print_text("REENTER", true);
      pause_before_menu();
      continue;
    }
    if (in_accepted_span(candidate.t_entered)) {
      entry = candidate;
      return;
    }
    screen.print_text(out_of_span_line(), true);
    pause_before_menu();
  }
}

void date_entry_dialog(Screen& screen, DateEntry& entry) {
  print_centred(screen, "ENTER START DATE");
  choose_start_instant(screen, entry);

  screen.print_text("", true);
  // The console answers a number too large for a double with "Overflow", so
  // the increment is finite; should it ever not be, it is asked again rather
  // than handed to the running view.
  double step = screen.input_number("TIME INCREMENT IN HRS: ", 1)[0] / hours_per_century;
  while (!std::isfinite(step)) {
    step = screen.input_number("TIME INCREMENT IN HRS: ", 1)[0] / hours_per_century;
  }
  entry.t_step = step;

  screen.print_text("", true);
  entry.south_up = 0;
  screen.print_text("WANT SOUTH POLE UP? ", false);
  const Key key = screen.wait_key();
  if (key == "Y" || key == "y") entry.south_up = 1;
}

}  // namespace trident
