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

  void type(std::string_view script) { p->set_key_script(KeyScript::parse(script)); }
};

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
  for (int y = 19 * 16; y < 20 * 16; ++y)
    for (int x = 9 * 8; x < 11 * 8; ++x) prompt_inked = prompt_inked || p->canvas().pixel(x, y) == 14;
  EXPECT_TRUE(prompt_inked);
}

TEST_F(LineInputTest, AVeryLongLineIsCutAndTrappedKeysRunWhileTyping) {
  int rights = 0;
  p->bind_key(TrapKey::right, [&] { ++rights; });
  p->key_trap_on(TrapKey::right);
  type("Right text:1 Right x*400 Enter");
  const std::string line = p->read_line("");
  EXPECT_EQ(line.size(), Platform::max_line_length);
  EXPECT_EQ(line[0], '1');
  EXPECT_EQ(rights, 2);
}

}  // namespace
}  // namespace volt
