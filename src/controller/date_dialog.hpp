#pragma once
// The date entry dialog with which every viewing starts.

#include <cstdint>
#include <string_view>

#include "console/screen.hpp"
#include "time/julian_day.hpp"

namespace trident {

// What the dialog fills. Fields the chosen branch does not set keep the
// values they came in with (the D branch leaves `date.ut_text` alone).
struct DateEntry {
  CalendarInstant date;  // date_month, date_day, date_year, ut_clock, ut_text
  double jd_now = 0;     // Julian Day of the start instant
  double t_entered = 0;  // Julian centuries from JD 2451545.0
  double t_step = 0;     // Julian centuries per display cycle (hours / 876600)
  std::int16_t south_up = 0;
};

// Writes a title centred on 40 columns, on its own line.
void print_centred(Screen& screen, std::string_view title);

// The menu with its D, J and Q branches; Q ends the program (EndProgram).
void choose_start_instant(Screen& screen, DateEntry& entry);

// The whole dialog: title, start instant, time increment, orientation.
void date_entry_dialog(Screen& screen, DateEntry& entry);

}  // namespace trident
