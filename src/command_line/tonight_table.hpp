#pragma once
// The text of `trident tonight`: a block per night for a person, or
// comma-separated values (one row per window, or per night without one)
// for a program.

#include <optional>
#include <string>

#include "observer/tonight.hpp"
#include "zones/time_zone.hpp"

namespace trident {

struct TonightLayout {
  Site site;
  NightRules rules;
  std::optional<TimeZone> zone;  // local times beside UT when given
};

std::string tonight_table_header(const TonightLayout& layout);
std::string tonight_table_night(const ObservingNight& night, const TonightLayout& layout);

std::string tonight_csv_header();
std::string tonight_csv_night(const ObservingNight& night, const TonightLayout& layout);

// An instant as ISO 8601 UT to the nearest second, "YYYY-MM-DDTHH:MM:SSZ".
std::string iso_instant(double jd_ut);

}  // namespace trident
