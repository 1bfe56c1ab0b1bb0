// The observing site of the observer tools (read_site) on arbitrary text,
// given as --site, as the environment's TRIDENT_SITE, or both. The first
// byte chooses: 0 the option, 1 the environment, 2 both, the bytes up to the
// first 0 byte the option's and the rest the environment's.
//
//   - an accepted site lies on the Earth as the tools take it: latitude -90
//     to 90, longitude -180 to 180 (east positive), height -500 to 10000 m;
//   - two or three plain decimals (blanks and tabs around each allowed) in
//     those ranges, longitudes up to 360, are read as those numbers, a
//     longitude beyond 180 as the same meridian west; anything else is
//     refused;
//   - --site wins over TRIDENT_SITE;
//   - a refusal is one line that begins with the name of where the text
//     came from, and shows the text quoted and cut, never raw or whole.

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/option_table.hpp"
#include "command_line/shared_options.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::exact;
using trident::fuzz::require;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The value of a plain decimal ("-12.5", "+3", ".5", "7.", "1e3"), read by
// the C library; nothing for any other text (hexadecimal, "inf", "nan",
// two signs, blanks inside).
std::optional<double> plain_decimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && is_digit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && is_digit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size() || !is_digit(text[at])) return std::nullopt;
    while (at < text.size() && is_digit(text[at])) ++at;
  }
  if (at != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The site a text must give, or nothing when it must be refused.
std::optional<trident::Site> expected_site(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    parts.push_back(trimmed(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  std::array<double, 3> values = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<double> value = plain_decimal(parts[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  const auto within = [](double v, double low, double high) { return v >= low && v <= high; };
  if (!within(values[0], -90, 90) || !within(values[1], -180, 360) ||
      !within(values[2], -500, 10000)) {
    return std::nullopt;
  }
  trident::Site site;
  site.latitude_deg = values[0];
  site.longitude_deg = values[1] > 180 ? values[1] - 360 : values[1];
  site.height_m = values[2];
  return site;
}

std::string site_text(const trident::Site& site) {
  return exact(site.latitude_deg) + "," + exact(site.longitude_deg) + "," + exact(site.height_m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const int where = data[0] % 3;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::optional<std::string> option;
  std::optional<std::string> environment;
  if (where == 0) option = std::string(text);
  if (where == 1) environment = std::string(text);
  if (where == 2) {
    const std::size_t nul = text.find('\0');
    option = std::string(text.substr(0, nul));
    environment = nul == std::string_view::npos ? "" : std::string(text.substr(nul + 1));
  }
  // The environment's value is a C string: it ends at its first 0 byte,
  // and an empty one is no value.
  if (environment) environment = environment->c_str();
  if (environment && environment->empty()) environment.reset();

  trident::GivenOptions given;
  if (option) given.values["--site"] = *option;
  const auto read = trident::read_site(given, environment ? environment->c_str() : nullptr);

  const std::optional<std::string>& source = option ? option : environment;
  if (!source) {
    require(read.ok() && !read.value, "no site given, yet one was read");
    return 0;
  }
  const std::optional<trident::Site> expected = expected_site(*source);
  const std::string what =
      std::string(option ? "--site" : "TRIDENT_SITE") + " of '" + *source + "'";
  if (!read.ok()) {
    trident::fuzz::require_one_line(read.error, what + ": the refusal");
    require(read.error.rfind(option ? "--site " : "TRIDENT_SITE ", 0) == 0,
            what + ": the refusal does not name its source: '" + read.error + "'");
    require(!expected, what + " is refused: '" + read.error + "'");
    return 0;
  }
  require(read.value.has_value(), what + ": a site given, none read");
  const trident::Site& site = *read.value;
  require(std::isfinite(site.latitude_deg) && std::isfinite(site.longitude_deg) &&
              std::isfinite(site.height_m),
          what + " reads as " + site_text(site));
  require(site.latitude_deg >= -90 && site.latitude_deg <= 90 && site.longitude_deg >= -180 &&
              site.longitude_deg <= 180 && site.height_m >= -500 && site.height_m <= 10000,
          what + " reads as " + site_text(site) + ", off the Earth");
  require(expected.has_value(), what + " is accepted as " + site_text(site));
  require(site.latitude_deg == expected->latitude_deg &&
              site.longitude_deg == expected->longitude_deg && site.height_m == expected->height_m,
          what + " reads as " + site_text(site) + ", not " + site_text(*expected));
  return 0;
}
