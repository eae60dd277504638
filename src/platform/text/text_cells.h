#pragma once
// Text cells: the screen as 30 rows of 80 cells of 8 x 16 pixels, with a cursor (row 1, column 1 at the top
// left). Printing draws each cell opaque, its background cleared to pixel value 0 and its glyph in the canvas's
// foreground colour, and moves the cursor on: past column 80 into the next row. The screen does not scroll, so
// output below the last row stays on the last row. With a trace, every print is recorded with the cells it
// covered. Only the cursor is state here; the pixels are the canvas's.

#include <cstdint>
#include <string_view>

#include "platform/host.h"
#include "platform/screen/canvas.h"
#include "platform/trace.h"

namespace volt {

class TextCells {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 30;
  static constexpr int cell_width = 8;
  static constexpr int cell_height = 16;

  // The clock gives the ticks of the trace's records.
  TextCells(Canvas& canvas, Host& clock) : canvas_(canvas), clock_(clock) {}

  void set_trace(TraceSink* trace) { trace_ = trace; }
  int row() const { return row_; }
  int column() const { return column_; }
  // Out-of-range positions are clamped to the screen.
  void locate(int row, int column);
  // Column 1 of the next row (the last row stays the last).
  void next_row();
  // UTF-8 text, converted byte by byte as the cells are drawn, so that printing takes no memory.
  void print_text(std::string_view text);
  // Code page 437 bytes.
  void print_cp437(std::string_view cp437);
  // Clears the cell before the cursor and puts the cursor there: at column 1 the last cell of the row above (of
  // the first row itself when the cursor is on it).
  void erase_back();
  // The cells from the cursor up to last_column of its row (0 when the cursor is past it).
  int room_to(int last_column) const;

 private:
  void print_cell(std::uint8_t code);
  void trace_cells(std::string_view cp437);
  void trace_cells_drawn(int row, int column);

  Canvas& canvas_;
  Host& clock_;
  TraceSink* trace_ = nullptr;
  int row_ = 1;
  int column_ = 1;
};

}  // namespace volt
