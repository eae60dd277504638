// The line being typed: what each key does to it, within its room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys/typed_line.h"
#include "support/test_host.h"

namespace volt {
namespace {

using Step = TypedLine::Step;
using testing::char_key;
using testing::enter_key;
using testing::f_key;
using testing::right_key;

// Feeds key presses one at a time to a line with a fixed room and checks both the step each press
// reports and the text left at the end. The two are compared separately because a refused or
// ignored key must report itself and still leave the text alone.
constexpr KeyPress backspace{8, 0};
constexpr KeyPress escape{27, 0};

TEST(TypedLine, EachKeyTypesErasesIsRefusedIgnoredOrEndsTheLine) {
  struct Case {
    const char* what;
    std::size_t room;
    std::vector<KeyPress> keys;
    std::vector<Step> steps;
    std::string text;
  };
  // With room for one, a is typed, b is refused, the backspace erases a and not the refused b, and
  // c then fits. Enter adds nothing to the text and ends the line even with no room.
  const std::vector<Case> cases = {
      {"typed and ended", 3, {char_key('1'), char_key(','), char_key('5'), enter_key},
       {Step::typed, Step::typed, Step::typed, Step::ended}, "1,5"},
      {"beyond the room", 2, {char_key('a'), char_key('b'), char_key('c'), char_key('d')},
       {Step::typed, Step::typed, Step::refused, Step::refused}, "ab"},
      {"room again after an erase", 1, {char_key('a'), char_key('b'), backspace, char_key('c')},
       {Step::typed, Step::refused, Step::erased, Step::typed}, "c"},
      {"nothing to erase", 4, {backspace, char_key('x'), backspace, backspace},
       {Step::ignored, Step::typed, Step::erased, Step::ignored}, ""},
      {"extended keys and control codes", 4, {f_key(10), right_key, escape, KeyPress{9, 0}, char_key(' ')},
       {Step::ignored, Step::ignored, Step::ignored, Step::ignored, Step::typed}, " "},
      {"no room at all", 0, {char_key('x'), backspace, enter_key}, {Step::refused, Step::ignored, Step::ended}, ""},
      {"code page 437 bytes", 2, {KeyPress{0x94, 0}, KeyPress{0xe1, 0}}, {Step::typed, Step::typed}, "\x94\xe1"},
  };
  for (const Case& c : cases) {
    // Each case gets a new line, so no text carries over.
    TypedLine line(c.room);
    std::vector<Step> steps;
    for (const KeyPress key : c.keys) steps.push_back(line.take(key));
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(line.text(), c.text) << c.what;
  }
}

}  // namespace
}  // namespace volt
