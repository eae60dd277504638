// Text cells: opaque cells, the cursor's moves, the erase before the cursor, a field's room, and the trace.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/text_cells.h"
#include "support/test_host.h"

namespace volt {
namespace {

using testing::TestHost;

// Records where each print went.
class BoxLog final : public TraceSink {
 public:
  void text(std::int64_t, int, int, int, int, int, std::string_view) override {}
  void cell(std::int64_t tick, int row, int column, int colour, std::string_view text) override {
    cells.push_back(std::to_string(tick) + " " + std::to_string(row) + "," + std::to_string(column) + " c" +
                    std::to_string(colour) + " " + std::string(text));
  }
  void tone(std::int64_t, int, double) override {}
  void beep(std::int64_t) override {}
  void exit(std::int64_t, RunEnd) override {}
  void drawn(const Canvas&, TextBox box) override { boxes.push_back(box); }

  std::vector<std::string> cells;
  std::vector<TextBox> boxes;
};

class TextCellsTest : public ::testing::Test {
 protected:
  TestHost host;
  Canvas canvas;
  TextCells cells{canvas, host};
  BoxLog log;

  void SetUp() override {
    canvas.fill_box(0, 0, 639, 479, 9);
    canvas.set_foreground(14);
    cells.set_trace(&log);
  }
};

TEST_F(TextCellsTest, PrintingFillsWholeCellsAndMovesTheCursor) {
  cells.locate(9, 69);
  cells.print_text("Auswahl");
  EXPECT_EQ(cells.row(), 9);
  EXPECT_EQ(cells.column(), 76);
  // Cells (9, 69) ... (9, 75) are opaque: every pixel is 0 or the foreground colour.
  for (int y = 128; y < 144; ++y)
    for (int x = 544; x < 600; ++x) ASSERT_TRUE(canvas.pixel(x, y) == 0 || canvas.pixel(x, y) == 14) << x << "," << y;
  EXPECT_EQ(canvas.pixel(600, 130), 9) << "the cell after the text is untouched";
  EXPECT_EQ(canvas.pixel(543, 130), 9) << "the cell before it too";
  EXPECT_EQ(log.cells, (std::vector<std::string>{"0 9,69 c14 Auswahl"}));
  ASSERT_EQ(log.boxes.size(), 1u);
  EXPECT_EQ(log.boxes[0].left, 544);
  EXPECT_EQ(log.boxes[0].right, 600);
  EXPECT_EQ(log.boxes[0].top, 128);
  EXPECT_EQ(log.boxes[0].bottom, 144);
}

TEST_F(TextCellsTest, TheCursorWrapsAtColumnEightyAndTheScreenDoesNotScroll) {
  struct Case {
    int row, column;
    const char* text;
    int end_row, end_column;
    TextBox box;
  };
  for (const Case c : {
           Case{4, 79, "abc", 5, 2, {0, 48, 640, 80}},        // into the next row: whole rows
           Case{4, 78, "abc", 5, 1, {616, 48, 640, 64}},      // ends the last column: that row only
           Case{30, 79, "abc", 30, 2, {0, 464, 640, 480}},    // the last row stays the last
           Case{0, 99, "x", 2, 1, {632, 0, 640, 16}},         // a position off the screen is clamped
       }) {
    log.boxes.clear();
    cells.locate(c.row, c.column);
    cells.print_text(c.text);
    EXPECT_EQ(cells.row(), c.end_row) << c.row << "," << c.column;
    EXPECT_EQ(cells.column(), c.end_column) << c.row << "," << c.column;
    ASSERT_EQ(log.boxes.size(), 1u);
    const TextBox b = log.boxes[0];
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}),
              (std::vector<int>{c.box.left, c.box.top, c.box.right, c.box.bottom}))
        << c.row << "," << c.column;
  }
}

TEST_F(TextCellsTest, TextIsCodePage437EitherWayAndTheTraceHasItsTick) {
  host.set_time_us(tick_start_us(7));
  cells.locate(2, 1);
  cells.print_text("Größe");  // UTF-8
  const int after_utf8 = cells.column();
  cells.locate(3, 1);
  cells.print_cp437("Gr\x94\xe1" "e");  // the same in code page 437 bytes
  EXPECT_EQ(after_utf8, 6) << "one cell a character, not a byte";
  EXPECT_EQ(cells.column(), 6);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas.pixel(x, 16 + y), canvas.pixel(x, 32 + y)) << x << "," << y;
  EXPECT_EQ(log.cells[0], "7 2,1 c14 Gr\x94\xe1" "e");
  EXPECT_EQ(log.cells[1], log.cells[0].substr(0, 2) + "3" + log.cells[0].substr(3));
}

TEST_F(TextCellsTest, NothingPrintedIsNeitherDrawnNorTraced) {
  cells.locate(5, 5);
  cells.print_text("");
  cells.print_cp437("");
  EXPECT_EQ(cells.column(), 5);
  EXPECT_TRUE(log.cells.empty());
  EXPECT_TRUE(log.boxes.empty());
  EXPECT_EQ(canvas.pixel(32, 64), 9);
}

TEST_F(TextCellsTest, EraseBackClearsTheCellBeforeTheCursorAndStaysThere) {
  struct Case {
    int row, column;
    int erased_row, erased_column;
  };
  for (const Case c : {Case{6, 10, 6, 9}, Case{6, 1, 5, 80}, Case{1, 1, 1, 80}}) {
    canvas.fill_box(0, 0, 639, 479, 9);
    cells.locate(c.row, c.column);
    cells.erase_back();
    EXPECT_EQ(cells.row(), c.erased_row);
    EXPECT_EQ(cells.column(), c.erased_column);
    const int x = 8 * (c.erased_column - 1), y = 16 * (c.erased_row - 1);
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 8; ++dx) ASSERT_EQ(canvas.pixel(x + dx, y + dy), 0) << c.row << "," << c.column;
    if (c.column > 1) {
      EXPECT_EQ(canvas.pixel(x + 8, y), 9) << "the cursor's own cell is untouched";
    }
  }
}

TEST_F(TextCellsTest, TheRoomOfAFieldEndsAtItsLastColumnOrTheRowsEnd) {
  struct Case {
    int column, last_column, room;
  };
  for (const Case c : {Case{10, 20, 11}, Case{70, 80, 11}, Case{70, 200, 11}, Case{78, 77, 0}, Case{1, 1, 1},
                       Case{5, -3, 0}}) {
    cells.locate(3, c.column);
    EXPECT_EQ(cells.room_to(c.last_column), c.room) << c.column << " to " << c.last_column;
  }
}

}  // namespace
}  // namespace volt
