#include "platform/text/text_cells.h"

#include <algorithm>

#include "platform/text/cp437.h"
#include "platform/text/graphics_text.h"
#include "platform/timing.h"

namespace volt {

namespace {

const Font& cell_font() { return builtin_font(BuiltinFont::cell8x16); }

}  // namespace

void TextCells::locate(int row, int column) {
  row_ = std::clamp(row, 1, rows);
  column_ = std::clamp(column, 1, columns);
}

void TextCells::next_row() {
  column_ = 1;
  row_ = std::min(row_ + 1, rows);
}

void TextCells::trace_cells(std::string_view cp437) {
  if (trace_ && !cp437.empty()) trace_->cell(tick_at(clock_.now_us()), row_, column_, canvas_.foreground(), cp437);
}

void TextCells::trace_cells_drawn(int row, int column) {
  if (!trace_) return;
  // A text that ran into the next row covers whole rows; one that ended the last column left the cursor at the
  // start of the next row without a cell there. On the last row, which does not scroll, a text that ran past its
  // end went on from column 1 of that row: the whole row too.
  int last_row = row_;
  int end_column = column_;
  if (end_column == 1 && last_row > row) {
    --last_row;
    end_column = columns + 1;
  }
  const bool one_row = last_row == row && end_column > column;
  const TextBox box{one_row ? cell_width * (column - 1) : 0, cell_height * (row - 1),
                    one_row ? cell_width * (end_column - 1) : screen_width, cell_height * last_row};
  trace_->drawn(canvas_, box);
}

void TextCells::print_cell(std::uint8_t code) {
  const int x = cell_width * (column_ - 1);
  const int y = cell_height * (row_ - 1);
  canvas_.fill_box(x, y, x + cell_width - 1, y + cell_height - 1, 0);
  const char one[1] = {static_cast<char>(code)};
  // The byte is already code page 437: draw it as such, whatever UTF-8 would make of it.
  draw_glyphs(canvas_, cell_font(), x, y, canvas_.foreground(), 0, std::string_view(one, 1));
  if (++column_ > columns) next_row();
}

void TextCells::print_cp437(std::string_view cp437) {
  trace_cells(cp437);
  const int row = row_, column = column_;
  for (const char ch : cp437) print_cell(static_cast<std::uint8_t>(ch));
  if (!cp437.empty()) trace_cells_drawn(row, column);
}

void TextCells::print_text(std::string_view text) {
  // Only the trace wants the whole converted text.
  if (trace_) trace_cells(to_cp437(text));
  const int row = row_, column = column_;
  for_each_cp437_byte(text, [this](std::uint8_t code) { print_cell(code); });
  if (!text.empty()) trace_cells_drawn(row, column);
}

void TextCells::erase_back() {
  if (--column_ < 1) {
    column_ = columns;
    row_ = std::max(row_ - 1, 1);
  }
  const int row = row_, column = column_;
  print_cp437(" ");
  row_ = row;
  column_ = column;
}

int TextCells::room_to(int last_column) const {
  return std::max(std::min(last_column, columns) - column_ + 1, 0);
}

}  // namespace volt
