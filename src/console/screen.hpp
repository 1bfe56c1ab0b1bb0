#pragma once
// The graphics console: one 640 × 480 framebuffer of colour numbers 0..15 with
// an 80 × 30 text grid of 8 × 16 cells over it and one text cursor. Every
// drawing, every text and every key of the program goes through a `Screen`;
// a `Device` only supplies the keys and shows the picture, so every device
// shows the same pixels.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trident {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr int text_columns = 80;
inline constexpr int text_rows = 30;
inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

// A key as the console reports it: an ordinary key as its one character
// ("A", "\r" for Enter, "\x1b" for ESC, "\b" for Backspace), a key without a
// character code as two characters, code 0 then the PC scan code
// ("\0H" for the up arrow).
using Key = std::string;

// Ends the run: thrown by `Screen::end_program` and by a device whose user
// has gone (script run out, window closed); caught where the program started.
struct EndProgram {
  int status = 0;
};

class Screen;

// The columns of one pixel row that drawing or text has written since the
// device was last handed the picture: begin up to end (not included); empty
// when begin ≥ end. A written pixel may hold the colour it held before.
struct WrittenSpan {
  std::int16_t begin = screen_width;
  std::int16_t end = 0;

  bool empty() const { return begin >= end; }
};

// Where keys come from and where the picture goes.
class Device {
 public:
  virtual ~Device() = default;
  // The key waiting, removed from the queue, or "" at once when none waits.
  // `screen` is the picture as it stands now, for the device to show.
  virtual Key poll_key(const Screen& screen) = 0;
  // Waits until a key is pressed and returns it.
  virtual Key wait_key(const Screen& screen) = 0;
  // A source of the program's state dump (JSON), for devices that can write it.
  virtual void attach_state_dump(std::function<std::string()> /*dump*/) {}
  // The window's title, for devices that have one.
  virtual void show_title(std::string_view /*title*/) {}
};

class Screen {
 public:
  explicit Screen(Device& device);

  // Text and cursor.
  void set_graphics_mode();  // cleared screen, cursor at row 1, column 1
  void clear();              // all pixels colour 0, all cells blank, cursor at 1, 1
  void locate(int row, int column);
  void print_text(std::string_view text, bool line_end);
  void print_number(double value, bool line_end);  // number_text, then one blank
  void print_using(std::string_view pattern, double value, bool line_end);
  // Writes the prompt and "? ", reads one edited line (echoed; Backspace
  // deletes), and returns exactly `count` (1 or 3) numbers; asks again after
  // "Redo from start" (and "Overflow") until the line is acceptable.
  std::vector<double> input_number(std::string_view prompt, int count);

  // Keys.
  Key wait_key();
  Key poll_key();

  // Drawing, clipped to the screen. Line end points may lie anywhere within
  // ±2^31; only the pixels on the screen are visited, and they are those of
  // the full line: one pixel per step along the longer axis, at the nearest
  // pixel of the exact line, and where that is halfway between two, the one
  // farther down (or farther right for a steep line), whichever end the line
  // is drawn from. Colours are taken modulo 16.
  void draw_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int colour);
  void set_pixel(std::int64_t x, std::int64_t y, int colour);
  int get_pixel(std::int64_t x, std::int64_t y) const;  // 0 off the screen
  // The midpoint outline about the rounded centre with the rounded radius;
  // nothing for a negative or non-finite value.
  void draw_circle(float centre_x, float centre_y, float radius, int colour);

  [[noreturn]] void end_program();  // throws EndProgram{0}

  // What a person sees: the pixels, row by row, and the characters last
  // written into each text cell (blank where none was).
  const std::array<std::uint8_t, screen_width * screen_height>& pixels() const { return pixels_; }
  std::string text_row(int row) const;  // 80 characters of row 1..30 (clamped)
  int cursor_row() const { return cursor_row_; }
  // 1..80, or 81 once the 80th column of the row is written: the row is
  // full and the next character goes to column 1 of the next row.
  int cursor_column() const { return cursor_column_; }
  Device& device() { return device_; }

  // Where the picture may have changed since the device last showed it, row
  // by row: a device that shows the picture compares or copies only these
  // columns of pixel row y (0..479). The record is emptied when the device's
  // poll_key or wait_key returns, as the device has then been handed the
  // picture. Text is recorded by the cells of each text row, drawing by
  // pixel rows: the header's characters, rewritten at every display cycle,
  // cost one record each.
  WrittenSpan written_columns(int y) const {
    const WrittenSpan pixels = current(written_[static_cast<std::size_t>(y)]);
    const WrittenSpan cells = current(written_cells_[static_cast<std::size_t>(y / cell_height)]);
    return {std::min(pixels.begin, cells.begin), std::max(pixels.end, cells.end)};
  }
  bool nothing_written() const { return !any_written_; }

 private:
  void end_line();               // the line end of the text cursor, scrolling on row 30
  void scroll_up();              // the whole picture up one text row
  void put_character(char c);    // paints the cell at the cursor, wrapping a full row
  void paint_character(char c);  // the same, leaving the record of what it wrote to the caller
  void write_text(std::string_view text);  // with the fit-before-writing rule
  void draw_line_on_screen(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                           std::uint8_t colour_value);
  void draw_clipped_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                         std::uint8_t colour_value);
  // Row y (on the screen) from x1 to x2, either way round, cut to the screen.
  void draw_row(std::int64_t y, std::int64_t x1, std::int64_t x2, std::uint8_t colour_value);
  // Records columns left up to right (not included) of rows top up to bottom
  // (not included) as written; the rectangle is within the screen.
  void mark_written(int left, int top, int right, int bottom);
  // The same for the pixels left..right, top..bottom (all included), of which
  // only those on the screen are recorded.
  void mark_written_box(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom);
  void mark_all_written() { mark_written(0, 0, screen_width, screen_height); }
  // The cells of text row 1..30 from pixel column left up to right.
  void mark_cells_written(int row, int left, int right);
  void forget_written();

  // A row's record holds for the picture it was made for: records of an
  // earlier one count as empty, so that forgetting them all is one step.
  struct RowRecord {
    WrittenSpan span;
    std::uint32_t picture = 0;
  };
  WrittenSpan current(const RowRecord& record) const {
    return record.picture == picture_ ? record.span : WrittenSpan{};
  }
  void widen(RowRecord& record, int left, int right) const {
    if (record.picture != picture_) record = {WrittenSpan{}, picture_};
    record.span.begin = std::min(record.span.begin, static_cast<std::int16_t>(left));
    record.span.end = std::max(record.span.end, static_cast<std::int16_t>(right));
  }

  Device& device_;
  std::array<std::uint8_t, screen_width * screen_height> pixels_{};
  std::array<char, text_columns * text_rows> cells_{};
  std::array<RowRecord, screen_height> written_{};    // by pixel row
  std::array<RowRecord, text_rows> written_cells_{};  // by text row, in pixel columns
  std::uint32_t picture_ = 1;                         // counts the pictures handed to the device
  bool any_written_ = false;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
};

}  // namespace trident
