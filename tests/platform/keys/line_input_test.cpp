// Line input: prompt, echo, Backspace and Enter, and what the program gets back.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/platform.h"
#include "support/test_host.h"

namespace volt {
namespace {

using testing::make_platform;
using testing::TestHost;

class LineInputTest : public ::testing::Test {
 protected:
  TestHost host;
  std::unique_ptr<Platform> p = make_platform(host);

  // The keys are not typed at once; they are played while a later call waits for input.
  void type(std::string_view script) { p->set_key_script(KeyScript::parse(script)); }
};

// The typed line goes through the same field rules as a comma-separated entry: leading blanks go,
// and a comma ends it unless quoted. Backspace on an empty answer does nothing.
TEST_F(LineInputTest, ReadLineGivesTheFirstFieldWithoutLeadingBlanks) {
  struct Case {
    const char* keys;
    const char* line;
  };
  for (const Case c : {Case{"Space j , x Enter", "j"}, Case{"Enter", ""}, Case{"Space Space j Enter", "j"},
                       Case{"text:ja Enter", "ja"}, Case{"x Backspace j Enter", "j"},
                       Case{"Backspace Backspace n Enter", "n"}, Case{"text:\"a,b\",c Enter", "a,b"},
                       Case{"ü Enter", "ü"}}) {
    type(c.keys);
    // The cases share one platform and Enter moves the cursor on, so each starts again from the
    // same place.
    p->locate(5, 1);
    EXPECT_EQ(p->read_line("Eingabe: "), c.line) << c.keys;
  }
}

TEST_F(LineInputTest, ReadNumberTakesTheNumberTheTextBeginsWith) {
  struct Case {
    const char* keys;
    float value;
  };
  for (const Case c : {Case{"text:12abc Enter", 12}, Case{"text:abc Enter", 0}, Case{"Enter", 0},
                       Case{"Space text:-2.5 Enter", -2.5f}, Case{"text:7 Backspace text:45 Enter", 45}}) {
    type(c.keys);
    EXPECT_EQ(p->read_number("U2= "), c.value) << c.keys;
  }
}

// The prompt fills columns 10 and 11, so "a" lands in 12 and "b" in 13. Backspace writes a blank
// over 13, and "c" then goes into that same cell.
TEST_F(LineInputTest, TheEchoFollowsThePromptAndEnterMovesToTheNextRow) {
  std::ostringstream trace_text;
  JsonTraceWriter trace(trace_text);
  p->set_trace(&trace);
  p->set_colour(14);
  p->locate(20, 10);
  type("a b Backspace c Enter");
  EXPECT_EQ(p->read_line("U="), "ac");
  EXPECT_EQ(p->cursor_row(), 21);
  EXPECT_EQ(p->cursor_column(), 1);
  const std::string t = trace_text.str();
  EXPECT_NE(t.find("\"op\":\"cell\",\"row\":20,\"col\":10,\"colour\":14,\"text\":\"U=\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"row\":20,\"col\":12,\"colour\":14,\"text\":\"a\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"row\":20,\"col\":13,\"colour\":14,\"text\":\" \""), std::string::npos) << "Backspace erases";
  EXPECT_NE(t.find("\"row\":20,\"col\":13,\"colour\":14,\"text\":\"c\""), std::string::npos) << t;
  // The erased cell is blank (value 0) apart from the new character's glyph; the prompt's cells are inked.
  bool prompt_inked = false;
  // A text cell is 8 by 16 pixels, so row 20 covers y 304 to 319, and the prompt's two columns
  // cover x 72 to 87.
  for (int y = 19 * 16; y < 20 * 16; ++y)
    for (int x = 9 * 8; x < 11 * 8; ++x) prompt_inked = prompt_inked || p->canvas().pixel(x, y) == 14;
  EXPECT_TRUE(prompt_inked);
}

// The room is what remains from the end of the prompt up to and including the last column. With
// "ab" at column 10 the answer starts in 12, and a last column of 20 leaves 9 cells. A prompt that
// reaches the last column leaves none, and the answer is empty.
TEST(LineInput, AnAnswerHasTheCellsUpToItsLastColumnAndBeyondThemAKeyIsRefusedWithABeep) {
  struct Case {
    int row, column;
    const char* prompt;
    int last_column;  // 0: the line's default, the end of the row
    std::size_t room;
  };
  for (const Case c : {Case{28, 10, "ab", 20, 9}, Case{5, 70, "", 0, 11}, Case{5, 75, "123", 77, 0},
                       Case{12, 1, "?", 1, 0}}) {
    TestHost fresh_host;  // each case with a clock of its own, its beeps unheard before
    const std::unique_ptr<Platform> line = make_platform(fresh_host);
    std::ostringstream trace_text;
    JsonTraceWriter trace(trace_text);
    line->set_trace(&trace);
    line->set_colour(14);
    line->locate(c.row, c.column);
    // Forty presses exceed the largest room, 11, so keys are refused in all the cases.
    line->set_key_script(KeyScript::parse("x*40 Enter"));
    const std::int64_t start = line->ticks();
    const std::string answer =
        c.last_column == 0 ? line->read_line(c.prompt) : line->read_line(c.prompt, c.last_column);
    const std::string what = std::string(c.prompt) + " at column " + std::to_string(c.column);
    EXPECT_EQ(answer, std::string(c.room, 'x')) << what;
    // Nothing is drawn past the last column nor in the rows below.
    const int last = c.last_column == 0 ? Platform::text_columns : c.last_column;
    int stray = 0;
    // In the answer's own row the count starts right of the last column; in the rows below it
    // starts at the left edge.
    for (int y = (c.row - 1) * 16; y < 480; ++y)
      for (int x = y < c.row * 16 ? last * 8 : 0; x < 640; ++x) stray += line->canvas().pixel(x, y) != 0;
    EXPECT_EQ(stray, 0) << what;
    // A refused key beeps, but the beeps of a held key do not pile up into a long wait.
    const std::string t = trace_text.str();
    std::size_t beeps = 0;
    for (std::size_t at = t.find("\"op\":\"beep\""); at != std::string::npos; at = t.find("\"op\":\"beep\"", at + 1))
      ++beeps;
    EXPECT_GE(beeps, 1u) << what;
    // There are 40 - room refused keys, 31 in the first case, so fewer beeps than that shows that
    // some were dropped. The tick limit then keeps the whole input under half a second.
    EXPECT_LT(beeps, 40 - c.room) << what;
    EXPECT_LT(line->ticks() - start, 9) << what;
  }
}

// One Right comes before any text and one in the middle. Both run the operation, and neither
// leaves a character in the answer.
TEST_F(LineInputTest, TrappedKeysRunWhileTyping) {
  int rights = 0;
  p->bind_key(TrapKey::right, [&] { ++rights; });
  p->key_trap_on(TrapKey::right);
  type("Right text:1 Right x*3 Enter");
  EXPECT_EQ(p->read_line(""), "1xxx");
  EXPECT_EQ(rights, 2);
}

}  // namespace
}  // namespace volt
