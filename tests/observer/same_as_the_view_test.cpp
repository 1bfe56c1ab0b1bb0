// The program itself, run twice: once as the view, from a script that enters
// a date and dumps the state at the first picture, and once as `trident
// ephemeris` for the same instant. The offsets agree to the last bit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trident {
namespace {

#ifdef TRIDENT_PROGRAM
constexpr const char* program = TRIDENT_PROGRAM;
#else
constexpr const char* program = "";
#endif

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string output_of(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

double read_double(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The numbers of one field of the dump, `"name": 1.5,` or `"name": [1.5, 2],`,
// one field a line.
std::vector<double> dump_numbers(const std::string& json, const std::string& name) {
  std::vector<double> numbers;
  const std::size_t key = json.find("\"" + name + "\":");
  if (key == std::string::npos) return numbers;
  const std::size_t start = key + name.size() + 3;
  std::string value = json.substr(start, json.find('\n', start) - start);
  for (char& c : value) {
    if (c == '[' || c == ']' || c == ',') c = ' ';
  }
  std::istringstream words(value);
  for (std::string word; words >> word;) numbers.push_back(read_double(word));
  return numbers;
}

std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

TEST(SameAsTheView, StateDumpAtTheFirstPictureEqualsTheEphemerisRow) {
  if (std::string(program).empty() || !std::filesystem::exists(program)) {
    GTEST_SKIP() << "the trident program is not built";
  }
  const std::filesystem::path dir = ::testing::TempDir();
  for (const bool light_time : {false, true}) {
    SCOPED_TRACE(light_time ? "light time" : "geometric");
    // The process number keeps two runs of the suite on one machine apart.
    const std::string run = std::to_string(::getpid());
    const std::filesystem::path script = dir / ("observer_view_script-" + run + ".txt");
    const std::filesystem::path dump = dir / ("observer_view_state-" + run + ".json");
    std::filesystem::remove(dump);
    // 1 September 2024, 13 h 27 min UT, one hour a cycle, north up.
    std::ofstream(script) << "key D\ntype 9,1,2024\ntype 13.27\ntype 1\nkey N\nstate "
                          << dump.string() << "\n";
    // The view shows the moons at the instant unless asked; the tools show
    // them as a telescope does unless asked.
    const std::string flag = light_time ? " --light-time" : "";
    const std::string tool_flag = light_time ? " --light-time" : " --geometric";
    ASSERT_EQ(std::system(
                  (std::string(program) + " --headless " + script.string() + flag + " > /dev/null")
                      .c_str()),
              0);
    const std::string json = read_file(dump);
    ASSERT_FALSE(json.empty());

    std::istringstream csv(output_of(
        std::string(program) + " ephemeris --start 2024-09-01T13:27 --count 1 --csv" + tool_flag));
    std::string header;
    std::string line;
    std::getline(csv, header);
    std::getline(csv, line);
    const std::vector<std::string> row = csv_fields(line);
    ASSERT_EQ(row.size(), csv_fields(header).size());

    EXPECT_EQ(dump_numbers(json, "t_now").at(0), read_double(row[3]));
    const double geo_distance = dump_numbers(json, "geo_distance").at(0);
    EXPECT_EQ(geo_distance, read_double(row[4]));
    const std::vector<double> sky_x = dump_numbers(json, "moon_sky_x");
    const std::vector<double> sky_y = dump_numbers(json, "moon_sky_y");
    const std::vector<double> depth = dump_numbers(json, "moon_depth");
    ASSERT_EQ(sky_x.size(), 2u);
    ASSERT_EQ(sky_y.size(), 2u);
    ASSERT_EQ(depth.size(), 2u);
    // Triton's columns start at 7, Nereid's at 14: east, north, ..., depth.
    for (int m = 0; m < 2; ++m) {
      const std::size_t east = 7 + 7 * m;
      EXPECT_EQ(-sky_x[m] * 33.5 / geo_distance, read_double(row[east])) << m;
      EXPECT_EQ(sky_y[m] * 33.5 / geo_distance, read_double(row[east + 1])) << m;
      EXPECT_EQ(depth[m], read_double(row[east + 4])) << m;
    }
  }
}

}  // namespace
}  // namespace trident
