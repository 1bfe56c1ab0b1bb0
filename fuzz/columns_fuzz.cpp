// The ephemeris table's choice of columns (read_columns) on arbitrary text.
//
//   - a list is accepted exactly when every name between its commas, blanks
//     and tabs around it ignored, is a name the reader lists
//     (column_names_text) and is accepted alone;
//   - the list shows the columns of all its names and no other: the union
//     of each name's own, whatever their order, never none;
//   - every name listed is read;
//   - a refusal is one line that begins with the option's name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/table_columns.hpp"
#include "fuzz_support.hpp"

namespace {

using trident::fuzz::require;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> parts_of(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t comma = text.find(',');
    parts.push_back(trimmed(text.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// The names of "jd, date, ..., default or all".
std::vector<std::string> listed_names() {
  std::string text = trident::column_names_text();
  const std::size_t last = text.rfind(" or ");
  if (last != std::string::npos) text.replace(last, 4, ", ");
  std::vector<std::string> names;
  for (const std::string_view part : parts_of(text)) names.emplace_back(part);
  return names;
}

// The columns of each listed name alone.
struct NamedColumns {
  std::string name;
  std::uint32_t columns = 0;
};

const std::vector<NamedColumns>& named_columns() {
  static const std::vector<NamedColumns> table = [] {
    std::vector<NamedColumns> found;
    for (const std::string& name : listed_names()) {
      const auto read = trident::read_columns(name);
      require(read.ok() && read.value.columns != 0, "the listed name '" + name + "' is refused");
      found.push_back({name, read.value.columns});
    }
    require(found.size() >= 2, "the reader lists no names: '" + trident::column_names_text() + "'");
    return found;
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string what = "--columns '" + std::string(text) + "'";
  const auto read = trident::read_columns(text);

  bool all_known = true;
  std::uint32_t expected = 0;
  for (const std::string_view part : parts_of(text)) {
    bool known = false;
    for (const NamedColumns& named : named_columns()) {
      if (named.name == part) {
        known = true;
        expected |= named.columns;
      }
    }
    all_known = all_known && known;
  }

  if (!read.ok()) {
    trident::fuzz::require_one_line(read.error, what + ": the refusal");
    require(read.error.rfind("--columns ", 0) == 0, what + ": the refusal names no option");
    require(!all_known, what + " is refused: '" + read.error + "'");
    return 0;
  }
  require(all_known, what + " is accepted");
  require(read.value.columns == expected, what + " shows columns " +
                                              std::to_string(read.value.columns) +
                                              ", not its names' " + std::to_string(expected));
  require(read.value.columns != 0 && (read.value.columns & ~trident::all_column_bits) == 0,
          what + " shows columns " + std::to_string(read.value.columns));
  return 0;
}
