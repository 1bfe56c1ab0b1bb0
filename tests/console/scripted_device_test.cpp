// The scripted device: reading scripts, answering key requests, and the
// pictures, text grids and state dumps it writes on the way.

#include "console/scripted_device.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "full_device.hpp"
#include "temp_folder.hpp"

namespace trident {
namespace {

namespace fs = std::filesystem;

// Feeds scripts to a ScriptedDevice, puts a Screen on top of it and checks what comes back through
// poll_key and wait_key. Parsing happens in from_text or from_file, where an unreadable script
// throws ScriptError before a Screen exists. Key requests then work through the steps: keys are
// handed over, idle steps answer polls with an empty key, and shot, text and state steps write
// their files on the way to the next key. A request that finds no step left throws EndProgram, so
// each test must ask for exactly as many keys as its script holds.
Key scan(int code) {
  // Built from a list of characters because a C string would stop at the leading zero and give an
  // empty key. scan(72), for instance, is a zero byte followed by 'H'.
  return Key{'\0', static_cast<char>(code)};
}

// A folder of its own for each test's files, removed afterwards.
class ScriptedDeviceTest : public TempFolderTest {
 protected:
  // The prefix starts the folder's name; the fixture adds the process number and the test's name.
  ScriptedDeviceTest() : TempFolderTest("console-test-") {}
};

// A single character stands for itself with its case kept, while a longer word must be a key name,
// accepted in lower case too, as "esc" shows. Cursor and function keys arrive as two characters,
// and blanks around the command and its key are dropped.
TEST(ScriptParsing, NamesEachKey) {
  struct Case {
    const char* line;
    Key key;
  } const cases[] = {
      {"key A", "A"},         {"key a", "a"},         {"key #", "#"},
      {"key ENTER", "\r"},    {"key esc", "\x1b"},    {"key BACKSPACE", "\b"},
      {"key SPACE", " "},     {"key TAB", "\t"},      {"key UP", scan(72)},
      {"key DOWN", scan(80)}, {"key LEFT", scan(75)}, {"key RIGHT", scan(77)},
      {"key HOME", scan(71)}, {"key END", scan(79)},  {"key PGUP", scan(73)},
      {"key PGDN", scan(81)}, {"key INS", scan(82)},  {"key DEL", scan(83)},
      {"key F1", scan(59)},   {"key F10", scan(68)},  {"  key   Z  ", "Z"},
  };
  for (const Case& c : cases) {
    ScriptedDevice device = ScriptedDevice::from_text(c.line);
    Screen screen(device);
    EXPECT_EQ(screen.wait_key(), c.key) << c.line;
  }
}

// Only the one blank after the command is a separator: "type  x " sends a blank, x and another
// blank before Enter. A carriage return at the line's end is dropped, and "type" alone sends just
// Enter.
TEST(ScriptParsing, TypeSendsTheRestOfTheLineThenEnter) {
  struct Case {
    const char* line;
    std::vector<Key> keys;
  } const cases[] = {
      {"type 12 ,3", {"1", "2", " ", ",", "3", "\r"}},
      {"type  x ", {" ", "x", " ", "\r"}},
      {"type", {"\r"}},
      {"type Ab\r", {"A", "b", "\r"}},
  };
  for (const Case& c : cases) {
    ScriptedDevice device = ScriptedDevice::from_text(c.line);
    Screen screen(device);
    std::vector<Key> keys;
    // Asks for exactly the expected number of keys, since one request more would throw EndProgram.
    // Surplus keys show up in the steps_left check instead.
    for (std::size_t n = 0; n < c.keys.size(); ++n) keys.push_back(screen.wait_key());
    EXPECT_EQ(keys, c.keys) << c.line;
    EXPECT_EQ(device.steps_left(), 0u) << c.line;
  }
}

TEST(ScriptParsing, SkipsBlankLinesAndComments) {
  // The two steps are "key A", whose line ends in a carriage return and line feed, and "idle 0",
  // which counts as a step although it answers no poll.
  const ScriptedDevice device =
      ScriptedDevice::from_text("# a session\n\n   \n  # indented comment\nkey A\r\nidle 0\n");
  EXPECT_EQ(device.steps_left(), 2u);
}

TEST(ScriptParsing, RejectsUnreadableLinesWithTheirNumber) {
  struct Case {
    const char* name;
    const char* script;
    int line_number;
  } const cases[] = {
      {"unknown command", "key A\njump 3", 2},
      {"commands are lower case", "KEY A", 1},
      {"key without a key", "\n\nkey", 3},
      {"unknown key name", "key FOO", 1},
      {"two characters", "key ab", 1},
      {"unprintable character", "key \x01", 1},
      {"idle without a count", "idle", 1},
      {"negative idle", "# wait\nidle -1", 2},
      {"fractional idle", "idle 1.5", 1},
      {"idle in words", "idle ten", 1},
      {"idle beyond any count", "idle 99999999999999999999", 1},
      {"shot without a file", "shot", 1},
      {"text without a file", "text   ", 1},
      {"state without a file", "key A\nkey B\nstate", 3},
  };
  for (const Case& c : cases) {
    try {
      // The throw must come from parsing itself: no Screen is made and no key is requested here.
      ScriptedDevice::from_text(c.script);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line_number, c.line_number) << c.name;
      EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.line_number)),
                std::string::npos)
          << c.name << ": " << error.what();
    }
  }
}

TEST_F(ScriptedDeviceTest, UnreadableScriptFileIsLineZero) {
  try {
    ScriptedDevice::from_file(file("missing.txt"));
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& error) {
    // Line numbers start at 1, so 0 marks an error that belongs to the file as a whole.
    EXPECT_EQ(error.line_number, 0);
    EXPECT_NE(std::string(error.what()).find("missing.txt"), std::string::npos);
  }
  std::ofstream(file("script.txt")) << "key Q\n";
  ScriptedDevice device = ScriptedDevice::from_file(file("script.txt"));
  Screen screen(device);
  EXPECT_EQ(screen.wait_key(), "Q");
}

TEST(ScriptedDevice, IdlePollsFindNoKey) {
  // "idle 2" answers two polls with no key and "idle 0" answers none, so B follows A directly. One
  // poll uses up the first of "idle 5", the wait passes over the other four to reach C, and the
  // next poll finds the script at its end.
  ScriptedDevice device = ScriptedDevice::from_text("idle 2\nkey A\nidle 0\nkey B\nidle 5\nkey C");
  Screen screen(device);
  EXPECT_EQ(screen.poll_key(), "");
  EXPECT_EQ(screen.poll_key(), "");
  EXPECT_EQ(screen.poll_key(), "A");
  EXPECT_EQ(screen.poll_key(), "B");
  EXPECT_EQ(screen.poll_key(), "");
  EXPECT_EQ(screen.wait_key(), "C") << "a wait skips the rest of the idle";
  EXPECT_THROW(screen.poll_key(), EndProgram);
}

TEST(ScriptedDevice, EndOfScriptEndsWithStatusZero) {
  ScriptedDevice device = ScriptedDevice::from_text("idle 1");
  Screen screen(device);
  EXPECT_EQ(screen.poll_key(), "");
  // Starts at a value other than 0, so the check also fails when nothing is thrown.
  int status = -1;
  try {
    screen.wait_key();
  } catch (const EndProgram& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
}

// An output step runs when the program asks for its next key, not when the key before it is handed
// over. The file therefore shows what the program drew in answer to that key: here the grid holds
// the MAG text printed after A arrived.
TEST_F(ScriptedDeviceTest, OutputsAreTakenAtTheNextKeyRequest) {
  ScriptedDevice device = ScriptedDevice::from_text(
      "key A\ntext " + file("grid.txt") + "\nkey B\n" + "state " + file("state.json") + "\n");
  device.attach_state_dump([] { return std::string("{\"zoom\": 0.1}\n"); });
  Screen screen(device);
  screen.print_text("before", false);
  EXPECT_EQ(screen.poll_key(), "A");
  EXPECT_FALSE(fs::exists(file("grid.txt")));

  screen.locate(3, 5);
  screen.print_text("MAG=  13.47  ", false);
  EXPECT_EQ(screen.wait_key(), "B");
  // Trailing blanks are cut from each row but leading ones stay: column 5 gives four blanks. Row 2
  // is an empty line, and rows 4 to 30 add 27 more, so all 30 rows are present.
  std::string expected = "before\n\n    MAG=  13.47\n";
  for (int row = 4; row <= 30; ++row) expected += "\n";
  EXPECT_EQ(read(file("grid.txt")), expected);

  // The state step follows the last key, so this request first writes the file and then finds
  // nothing left.
  EXPECT_THROW(screen.poll_key(), EndProgram) << "the script has run out";
  EXPECT_EQ(read(file("state.json")), "{\"zoom\": 0.1}\n") << "written before the end";
}

TEST_F(ScriptedDeviceTest, StateWithoutADumpIsAnEmptyObject) {
  ScriptedDevice device = ScriptedDevice::from_text("state " + file("state.json"));
  Screen screen(device);
  EXPECT_THROW(screen.wait_key(), EndProgram);
  EXPECT_EQ(read(file("state.json")), "{}\n");
}

// A file that cannot be written stops the run with the system's reason and
// leaves whatever was at its path: a full device stays a device (a picture
// written by libpng itself would remove it), a folder stays a folder.
TEST_F(ScriptedDeviceTest, UnwritableFilesStopTheRunAndKeepThePath) {
  const FullDevice full(folder.string());
  fs::create_directories(folder / "a-folder");
  struct Target {
    std::string path;
    const char* reason;
  } const targets[] = {
      {file("no-such-folder/out"), "No such file or directory"},
      {full.path, "No space left on device"},
      {file("a-folder"), "Is a directory"},
  };
  // Each kind of output meets each bad path, so the three writers must report failures in the same
  // form: the path in quotes, a colon, then the system's reason.
  for (const char* command : {"shot", "text", "state"}) {
    for (const Target& target : targets) {
      ScriptedDevice device = ScriptedDevice::from_text(std::string(command) + " " + target.path);
      Screen screen(device);
      try {
        screen.poll_key();
        ADD_FAILURE() << command << " " << target.path << ": no error";
      } catch (const OutputError& error) {
        EXPECT_NE(std::string(error.what()).find("\"" + target.path + "\": " + target.reason),
                  std::string::npos)
            << error.what();
      }
    }
    // Checked after each command, so a failure names the writer that damaged the path.
    EXPECT_TRUE(full.still_there()) << command;
    EXPECT_TRUE(fs::is_directory(folder / "a-folder")) << command;
  }
}

// A PNG read back through libpng: its size, palette and colour numbers.
struct DecodedPng {
  png_uint_32 width = 0, height = 0;
  bool paletted = false;
  // One entry per colour number, packed as 0xRRGGBB.
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> pixels;
};

// Uses libpng's two-step reading: the header first, then the pixels into buffers sized from it. A
// failure is recorded without stopping the test and leaves the pixels empty or unusable, so
// callers must check before relying on them.
DecodedPng decode_png(const std::string& path) {
  DecodedPng decoded;
  png_image image;
  // libpng requires the structure to be zeroed and its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    return decoded;
  }
  decoded.width = image.width;
  decoded.height = image.height;
  // Must be taken before the next line replaces the file's own format with the one wanted for
  // decoding.
  decoded.paletted = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  // Both size macros depend on the format just set, so they cannot be used earlier.
  std::vector<png_byte> colour_map(PNG_IMAGE_COLORMAP_SIZE(image));
  decoded.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, colour_map.data())) {
    ADD_FAILURE() << "cannot decode " << path << ": " << image.message;
    return decoded;
  }
  for (png_uint_32 n = 0; n < image.colormap_entries; ++n) {
    // Three bytes per entry, red first: 0xAA, 0x55, 0x00 becomes 0xAA5500.
    decoded.palette.push_back(std::uint32_t{colour_map[3 * n]} << 16 |
                              std::uint32_t{colour_map[3 * n + 1]} << 8 | colour_map[3 * n + 2]);
  }
  return decoded;
}

TEST_F(ScriptedDeviceTest, ShotIsAPalettedPictureOfTheScreen) {
  ScriptedDevice device = ScriptedDevice::from_text("shot " + file("screen.png"));
  Screen screen(device);
  // Draws one vertical line per colour number, colour n at x = 200 + 10n. Colour 5 thus stands at
  // x = 250, where a pixel is checked below.
  for (int colour = 0; colour < 16; ++colour) {
    screen.draw_line(200 + 10 * colour, 100, 200 + 10 * colour, 300, colour);
  }
  screen.set_pixel(0, 0, 7);
  screen.set_pixel(639, 479, 14);
  screen.locate(30, 1);
  // Printed without a line end, which on row 30 would scroll the picture and move the marked
  // corner pixels.
  screen.print_text("Triton", false);
  EXPECT_THROW(screen.poll_key(), EndProgram);

  const DecodedPng png = decode_png(file("screen.png"));
  EXPECT_EQ(png.width, 640u);
  EXPECT_EQ(png.height, 480u);
  EXPECT_TRUE(png.paletted);
  const std::vector<std::uint32_t> standard_colours = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(png.palette, standard_colours);
  // Stops the test here if the sizes differ, since the checks below index up to 639 + 479 * 640 =
  // 307199, the last pixel.
  ASSERT_EQ(png.pixels.size(), screen.pixels().size());
  EXPECT_EQ(png.pixels[0], 7);
  EXPECT_EQ(png.pixels[639 + 479 * 640], 14);
  EXPECT_EQ(png.pixels[250 + 200 * 640], 5);
  EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), screen.pixels().begin()))
      << "every pixel as on the screen";
}

}  // namespace
}  // namespace trident
