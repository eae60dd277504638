// The key script: what each token presses, and when.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/keys/key_script.h"

namespace volt {
namespace {

// Plays a whole script on a simulated clock and gives back its presses in order. Pauses cost no
// real time, because the clock jumps straight to the moment the next press is due.
std::vector<KeyPress> presses_of(std::string_view text) {
  KeyScript script = KeyScript::parse(text);
  std::vector<KeyPress> keys;
  std::int64_t t = 0;
  while (!script.done()) {
    // All presses due at t are taken before the clock moves. The dereference relies on next_due_us
    // having a value for as long as the script is not done.
    if (auto k = script.take_due(t)) keys.push_back(*k);
    else t = *script.next_due_us();
  }
  return keys;
}

// A KeyPress holds a character code, or 0 followed by the scan code of an extended key. Characters
// get their code-page number, so "ü" is 129 and not its UTF-8 bytes. A lone "*" is the star key,
// since a repeat needs a key before it. The byte-order mark is a literal of its own because a hex
// escape would otherwise swallow the "a" after it.
TEST(KeyScript, TokensPressTheirKeys) {
  struct Case {
    const char* script;
    std::vector<KeyPress> keys;
  };
  const std::vector<Case> cases = {
      {"a", {{'a', 0}}},
      {"ü ß", {{129, 0}, {225, 0}}},
      {"Enter Esc Backspace Tab Space", {{13, 0}, {27, 0}, {8, 0}, {9, 0}, {32, 0}}},
      {"F1 F10 F11 F12", {{0, 59}, {0, 68}, {0, 133}, {0, 134}}},
      {"Up Left Right Down", {{0, 72}, {0, 75}, {0, 77}, {0, 80}}},
      {"Home End PgUp PgDn Ins Del", {{0, 71}, {0, 79}, {0, 73}, {0, 81}, {0, 82}, {0, 83}}},
      {"Right*3 u*2", {{0, 77}, {0, 77}, {0, 77}, {'u', 0}, {'u', 0}}},
      {"text:j,x", {{'j', 0}, {',', 0}, {'x', 0}}},
      {"*", {{'*', 0}}},
      {"  a \n\t b\r\v\fc  ", {{'a', 0}, {'b', 0}, {'c', 0}}},
      {"", {}},
      {"Right*0", {}},
      {"\xEF\xBB\xBF" "a b", {{'a', 0}, {'b', 0}}},
      {"a*2 wait:1 wait:0.5 b Up*2 wait:2", {{'a', 0}, {'a', 0}, {'b', 0}, {0, 72}, {0, 72}}},
  };
  for (const Case& c : cases) EXPECT_EQ(presses_of(c.script), c.keys) << c.script;
}

// Key names are case-sensitive, and several letters without "text:" are not a key. "Right*" has no
// count at all, so it is looked up as a name and fails there, whereas "Right*x" has a bad count.
TEST(KeyScript, BadTokensAreOneLineErrorsThatSayWhatIsWrong) {
  using Fault = KeyScriptError::Fault;
  const std::vector<std::pair<std::string, Fault>> cases = {
      {"Foo", Fault::unknown_key},       {"enter", Fault::unknown_key},
      {"F13", Fault::unknown_key},       {"Right*x", Fault::bad_count},
      {"Right*", Fault::unknown_key},    {"Bogus*3", Fault::unknown_key},
      {"wait:x", Fault::bad_pause},      {"wait:-1", Fault::bad_pause},
      {"ab", Fault::unknown_key},        {"text:", Fault::empty_text},
      {"text:a\xff", Fault::character_without_key},
      {"text:\xe2\x82\xac", Fault::character_without_key},
      {"\xc3", Fault::unknown_key},      {"wait:9999999 wait:9999999", Fault::pauses_too_long},
      {"\x01", Fault::control_character}, {"text:a\x7f", Fault::control_character},
      {"♪", Fault::control_character},   {"text:♫", Fault::control_character},
  };
  for (const auto& [bad, fault] : cases) {
    try {
      KeyScript::parse(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.fault(), fault) << bad;
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << bad;
      // The other rows hold a single token, so the excerpt of the whole input is the excerpt of
      // that token. The row with two pauses holds two tokens, and the comparison would not apply.
      if (fault != Fault::pauses_too_long) {
        EXPECT_EQ(e.token(), message_excerpt(bad)) << bad;
      }
    }
  }
}

// Equal neighbours become one token with a count, so the star key pressed twice is "**2". A press
// without a token still ends a run: the two "a" presses around such keys give "a a", not "a*2".
TEST(KeyScript, TheScriptOfPressesPlaysThemAgainWithRunsCounted) {
  struct Case {
    std::vector<KeyPress> presses;
    const char* script;
  };
  const std::vector<Case> cases = {
      {{{'8', 0}, {0, 77}, {0, 77}, {0, 77}, {'i', 0}}, "8 Right*3 i"},
      {{{13, 0}, {27, 0}, {8, 0}, {9, 0}, {32, 0}, {32, 0}}, "Enter Esc Backspace Tab Space*2"},
      {{{0, 59}, {0, 134}, {129, 0}, {'*', 0}, {'*', 0}, {127, 0}}, "F1 F12 ü **2"},
      // An extended key without a name and a control code have no token; the keys around them stay apart.
      {{{'a', 0}, {0, 30}, {1, 0}, {'a', 0}}, "a a"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(script_of(c.presses), c.script);
    // Presses without a token are lost in the script, so they are left out before comparing the
    // round trip.
    std::vector<KeyPress> playable;
    for (const KeyPress k : c.presses)
      if (key_token(k)) playable.push_back(k);
    EXPECT_EQ(presses_of(script_of(c.presses)), playable) << c.script;
  }
  // Every character key and every named key comes back as itself.
  for (int code = 32; code < 256; ++code) {
    if (code == 0x7F) continue;  // shows "⌂", a picture character of a control code
    const KeyPress key{static_cast<std::uint8_t>(code), 0};
    // This must stop the test on failure, since the next line dereferences the token.
    ASSERT_TRUE(key_token(key)) << code;
    EXPECT_EQ(presses_of(*key_token(key)), std::vector<KeyPress>{key}) << code;
  }
}

// The excerpt is 40 characters, not bytes: two question marks for the unprintable bytes, "ü" and
// 37 of the x characters, then the dots.
TEST(KeyScript, AnErrorQuotesAShortPrintableExcerptOfTheToken) {
  const std::string long_token = "\x01\xff\xc3\xbc" + std::string(100'000, 'x');
  try {
    KeyScript::parse(long_token);
    FAIL() << "no error";
  } catch (const KeyScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown key name in the key script: '??ü" + std::string(37, 'x') + "...'");
  }
}

// The code page has pictures for control codes, so typing "♪" would send code 13 and act as Enter.
// The message therefore names the key that would be pressed, and quotes the whole token, repeat
// count included.
TEST(KeyScript, ACharacterIsTypedAsWhatItShowsOrRefusedInOneLine) {
  struct Case {
    const char* script;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"text:a♪", "a character that would press Enter (♪ is code 13) in the key script: 'text:a♪'"},
      {"←", "a character that would press Esc (← is code 27) in the key script: '←'"},
      {"◘*2", "a character that would press Backspace (◘ is code 8) in the key script: '◘*2'"},
      {"text:\x01", "a character that would press a control key (☺ is code 1) in the key script: 'text:?'"},
      // A second byte-order mark is a character like any other: shown, not invisible.
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "a character without a key in the key script: '?'"},
  };
  for (const Case& c : cases) {
    try {
      KeyScript::parse(c.script);
      ADD_FAILURE() << c.script << ": no error";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // What the code page shows in its upper half is typed as that character.
  EXPECT_EQ(presses_of("text:äÑ┼ ½"), (std::vector<KeyPress>{{132, 0}, {165, 0}, {197, 0}, {171, 0}}));
}

TEST(KeyScript, RepeatsAndPausesInARowKeepTheirTimes) {
  KeyScript script = KeyScript::parse("wait:1 a*2 wait:1 wait:0.5 b");
  EXPECT_FALSE(script.take_due(999'999));
  EXPECT_EQ(script.next_press(), (KeyPress{'a', 0})) << "held back, but known";
  EXPECT_EQ(script.take_due(1'000'000), (KeyPress{'a', 0}));
  EXPECT_EQ(script.take_due(1'000'010), (KeyPress{'a', 0}));
  EXPECT_EQ(script.next_press(), (KeyPress{'b', 0}));
  EXPECT_EQ(script.next_due_us(), 2'500'010) << "both pauses count";
  EXPECT_EQ(script.take_due(2'500'010), (KeyPress{'b', 0}));
  EXPECT_TRUE(script.done());
  EXPECT_FALSE(script.next_press());
}

// A pause counts from when the last press was actually taken, not from when it was due. "b" is due
// at 1,500,100 but taken at 1,700,000, so the closing two seconds end at 3,700,000. done() is
// already true then, as it concerns presses only.
TEST(KeyScript, APauseHoldsTheNextPressBackFromTheLastOne) {
  KeyScript script = KeyScript::parse("a wait:1.5 b wait:2");
  EXPECT_EQ(script.take_due(100), (KeyPress{'a', 0}));
  EXPECT_FALSE(script.take_due(1'500'099));
  EXPECT_EQ(script.next_due_us(), 1'500'100);
  EXPECT_EQ(script.take_due(1'700'000), (KeyPress{'b', 0}));
  EXPECT_TRUE(script.done());
  EXPECT_EQ(script.finished_at_us(), 3'700'000) << "the last pause counts before the settling begins";
}

// With no press before it, the pause counts from time 0.
TEST(KeyScript, ALeadingPauseDelaysTheFirstPress) {
  KeyScript script = KeyScript::parse("wait:0.5 Enter");
  EXPECT_FALSE(script.take_due(0));
  EXPECT_EQ(script.take_due(500'000), (KeyPress{13, 0}));
}

// The count has to be kept as a number: a list with one entry per press would take at least 100
// MB.
TEST(KeyScript, LargeRepeatCountsCostNoMemoryPerPress) {
  KeyScript script = KeyScript::parse("Right*100000000");
  EXPECT_EQ(script.presses_left(), 100'000'000u);
}

}  // namespace
}  // namespace volt
