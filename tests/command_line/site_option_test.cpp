// The site as the observer tools read it, at the edges of what they take:
// the poles, the date line both ways, the lowest and highest heights, and
// the first and last instants of the sky's span; and the site and the zone
// that the environment gives.

#include "command_line/site_option.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "command_line/chart_options.hpp"
#include "command_line/shared_options.hpp"
#include "observer/site_text.hpp"

namespace trident {
namespace {

struct SiteCase {
  const char* text;
  const char* shown;  // as the tables head it; null: refused
  const char* error;  // the refusal after "--site ", for a refused site
};

const SiteCase site_cases[] = {
    {"-90,0", "90.0000° S, 0.0000° E, 0 m", nullptr},
    {"90,0", "90.0000° N, 0.0000° E, 0 m", nullptr},
    {"-90.0001,0", nullptr, "wants a latitude from -90 to 90 degrees"},
    {"90.0001,0", nullptr, "wants a latitude from -90 to 90 degrees"},
    {"0,-180", "0.0000° N, 180.0000° W, 0 m", nullptr},
    {"0,180", "0.0000° N, 180.0000° E, 0 m", nullptr},
    {"0,180.5", "0.0000° N, 179.5000° W, 0 m", nullptr},
    {"0,359.5", "0.0000° N, 0.5000° W, 0 m", nullptr},
    {"0,360", "0.0000° N, 0.0000° E, 0 m", nullptr},
    {"0,-180.0001", nullptr, "wants a longitude from -180 to 360 degrees, east positive"},
    {"0,360.0001", nullptr, "wants a longitude from -180 to 360 degrees, east positive"},
    {"0,0,-500", "0.0000° N, 0.0000° E, -500 m", nullptr},
    {"0,0,10000", "0.0000° N, 0.0000° E, 10000 m", nullptr},
    {"0,0,-500.5", nullptr, "wants a height from -500 to 10000 metres"},
    {"0,0,10000.5", nullptr, "wants a height from -500 to 10000 metres"},
    {"0,0,-0.4", "0.0000° N, 0.0000° E, 0 m", nullptr},
};

TEST(SiteOption, TakesThePolesTheDateLineAndTheHeightsEdges) {
  for (const SiteCase& c : site_cases) {
    const ParseResult<Site> site = parse_site(c.text, "--site");
    if (c.shown == nullptr) {
      EXPECT_EQ(site.error, "--site " + std::string(c.error) + ", got '" + c.text + "'") << c.text;
      continue;
    }
    ASSERT_TRUE(site.ok()) << c.text << ": " << site.error;
    EXPECT_EQ(site_text(site.value), c.shown) << c.text;
  }
}

// An environment variable set for one test, and put back as it was.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentVariable() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
  void set(const char* value) const { setenv(name_, value, 1); }
  void unset() const { unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(SiteOption, TheEnvironmentGivesTheSiteAndTheZoneWhenSet) {
  struct Variable {
    const char* name;
    const char* (*read)();
    const char* value;
  };
  const Variable variables[] = {{site_environment_name, site_from_environment, "-35,149,600"},
                                {zone_environment_name, zone_from_environment, "Europe/Madrid"}};
  for (const Variable& v : variables) {
    const EnvironmentVariable variable(v.name);
    variable.set(v.value);
    const char* read = v.read();
    ASSERT_NE(read, nullptr) << v.name;
    EXPECT_STREQ(read, v.value);
    // Set to nothing is the same as not set.
    variable.set("");
    EXPECT_EQ(v.read(), nullptr) << v.name;
    variable.unset();
    EXPECT_EQ(v.read(), nullptr) << v.name;
  }
}

TEST(SiteOption, TakesInstantsFromTheSkysFirstMinuteToItsLast) {
  struct Case {
    const char* at;
    bool taken;
  };
  // The sky's span: 1000-01-01 0 h UT (Julian calendar) to 3000-01-01 0 h.
  const Case cases[] = {{"0999-12-31T23:59", false},
                        {"1000-01-01T00:00", true},
                        {"3000-01-01T00:00", true},
                        {"3000-01-01T00:01", false}};
  for (const Case& c : cases) {
    const ParseResult<ChartOptions> options =
        parse_chart_options({"--at", c.at, "--site", "50,10", "-o", "chart.png"}, nullptr);
    EXPECT_EQ(options.ok(), c.taken) << c.at << ": " << options.error;
    if (!c.taken) {
      EXPECT_EQ(options.error, site_span_error("an instant")) << c.at;
    }
  }
}

}  // namespace
}  // namespace trident
