// `trident tonight --plot` as a user meets it: the table as without the
// plot, the plot's file in each format, and its answers to bad options and
// to files it cannot write.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "chart_fixture.hpp"

namespace trident {
namespace {

CommandRun run_tonight(std::vector<std::string> args) {
  // The site and the clock always on the command line, never from the
  // tester's environment.
  for (const char* word : {"--site", "50,10,200", "--start", "2026-12-23"}) args.push_back(word);
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_tonight_command(args, out, err);
  return {status, out.str(), err.str()};
}

std::string read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST_F(ChartFolder, BadPlotOptionsSayWhatWasWrongInOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--plot", "night.jpg"},
       "--plot wants a file ending in .png, .svg or .pdf, got 'night.jpg'"},
      {{"--plot", "night"}, "--plot wants a file ending in .png, .svg or .pdf, got 'night'"},
      {{"--plot", "png"}, "--plot wants a file ending in .png, .svg or .pdf, got 'png'"},
      {{"--night"}, "--night colours the plot: give --plot FILE with it"},
      {{"--plot"}, "--plot needs a value"},
  };
  for (const auto& c : cases) {
    const CommandRun run = run_tonight(c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("trident tonight: " + std::string(c.error), 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

TEST_F(ChartFolder, ThePlotIsWrittenBesideTheSameTable) {
  const CommandRun table = run_tonight({"--nights", "2", "--utc-offset", "1"});
  ASSERT_EQ(table.status, 0) << table.err;
  std::ofstream(path("night.png")) << "an older picture";
  const CommandRun plotted =
      run_tonight({"--nights", "2", "--utc-offset", "1", "--plot", path("night.png")});
  ASSERT_EQ(plotted.status, 0) << plotted.err;
  EXPECT_EQ(plotted.out, table.out);
  EXPECT_EQ(plotted.err, "");
  const PngImage png(path("night.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 1200);
  EXPECT_EQ(files_in(folder_), std::vector<std::string>{"night.png"});
}

TEST_F(ChartFolder, ThePlotShowsTheFirstWeekAsSvgAndPdf) {
  ASSERT_EQ(run_tonight({"--nights", "10", "--plot", path("n.svg")}).status, 0);
  const std::string svg = read_file(path("n.svg"));
  // One panel a night for the first seven nights, named in the description.
  for (const char* line : {"<title>Neptune through the night</title>",
                           "From 50.0000\u00B0 N, 10.0000\u00B0 E, 200 m. Times UT.",
                           "2026-12-23, greatest elongation W 16.4\u2033\n", "2026-12-29"}) {
    EXPECT_NE(svg.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(svg.find("2026-12-30"), std::string::npos);
  const std::string check =
      "python3 -c \"import sys, xml.dom.minidom as m; d = m.parse(sys.argv[1]); "
      "sys.exit(d.documentElement.tagName != 'svg')\" " +
      path("n.svg");
  EXPECT_EQ(std::system(check.c_str()), 0);

  ASSERT_EQ(run_tonight({"--night", "--plot", path("n.pdf")}).status, 0);
  EXPECT_EQ(read_file(path("n.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(ChartFolder, APlotThatCannotBeWrittenIsAnErrorAndLeavesTheFileAsItWas) {
  // A missing folder: the table is printed, the plot refused.
  CommandRun run = run_tonight({"--plot", path("missing/night.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("window   16:41 to 21:07"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "trident tonight: cannot write the plot \"" + path("missing/night.png") +
                         "\": No such file or directory\n");
  // A name that a folder holds: the folder stays as it was, nothing beside it.
  std::filesystem::create_directories(path("taken.png"));
  std::ofstream(path("taken.png/inside")) << "kept";
  run = run_tonight({"--plot", path("taken.png")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "trident tonight: cannot write the plot \"" + path("taken.png") +
                         "\": Is a directory\n");
  EXPECT_EQ(files_in(folder_), std::vector<std::string>{"taken.png"});
  EXPECT_EQ(read_file(path("taken.png/inside")), "kept");
}

}  // namespace
}  // namespace trident
