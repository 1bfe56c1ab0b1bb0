#pragma once
// Rows of a comma-separated reference file in tests/data/: '#' lines are
// its header (what it is and where it came from), then a line of column
// names, then the rows.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace trident::testing {

struct CsvRow {
  std::map<std::string, std::string> fields;
  const std::string& operator[](const std::string& name) const { return fields.at(name); }
  double number(const std::string& name) const { return std::stod(fields.at(name)); }
};

inline std::vector<CsvRow> read_reference_csv(const std::string& name) {
  std::ifstream file(std::string(TRIDENT_SOURCE_DIR) + "/tests/data/" + name);
  std::vector<CsvRow> rows;
  std::vector<std::string> columns;
  std::string line;
  const auto split = [](const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) parts.push_back(part);
    if (!text.empty() && text.back() == ',') parts.emplace_back();
    return parts;
  };
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (columns.empty()) {
      columns = split(line);
      continue;
    }
    const std::vector<std::string> parts = split(line);
    CsvRow row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      row.fields[columns[i]] = i < parts.size() ? parts[i] : "";
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace trident::testing
