// The lesson file: what a teacher writes by hand is read as written, and a file that does not follow the format is
// refused as a whole with the line at fault.

#include "hosts/common/lesson.h"

#include <gtest/gtest.h>

#include <string>

namespace volt {
namespace {

// Keys given before the first step belong to the whole lesson and lead the script of each step;
// those below a "##" heading belong to that step alone.
const std::string example =
    "# Voltarikum-Stunde 1\n"
    "Titel: Der Reihenschwingkreis\n"
    "Tasten: f w\n"
    "\n"
    "## Resonanz bei 1 kHz\n"
    "Tasten: 5 c Right*20\n"
    "Text: Bei Resonanz heben sich XL und Xc auf.\n"
    "Text: Nur R begrenzt den Strom.\n"
    "\n"
    "## Weit unterhalb der Resonanz\n"
    "Tasten: 5 c Left*40\n"
    "Werte: verdeckt\n";

TEST(LessonFile, ReadsTheExampleAsWritten) {
  const Lesson lesson = parse_lesson(example);
  EXPECT_EQ(lesson.title, "Der Reihenschwingkreis");
  ASSERT_EQ(lesson.steps.size(), 2u);
  EXPECT_EQ(lesson.steps[0].title, "Resonanz bei 1 kHz");
  EXPECT_EQ(lesson.steps[0].caption,
            (std::vector<std::string>{"Bei Resonanz heben sich XL und Xc auf.", "Nur R begrenzt den Strom."}));
  // The first step has no "Werte" line, so this is the default.
  EXPECT_EQ(lesson.steps[0].values, ValuesShown::shown);
  EXPECT_EQ(lesson.steps[1].values, ValuesShown::covered);
  EXPECT_EQ(lesson.step_script(0), "f w 5 c Right*20");
  // Each script starts afresh from the lesson's keys: the second step carries nothing over from
  // the first one's "5 c Right*20".
  EXPECT_EQ(lesson.step_script(1), "f w 5 c Left*40");
}

TEST(LessonFile, IgnoresBlanksCommentsAndTheWaysEditorsEndLines) {
  // The text opens with a UTF-8 byte order mark and ends its lines with CR LF. Neither may reach
  // the first-line check, the titles or the keys, and a line of blanks counts as empty.
  const Lesson lesson = parse_lesson(
      "\xEF\xBB\xBF# Voltarikum-Stunde 1\r\n"
      "; vorbereitet für die 10b\r\n"
      "   \r\n"
      "##   Menü  \r\n"
      "## Leistung\r\n"
      "Tasten:  8 \r\n"
      "Tasten: Right*3\r\n"
      "Text:   Ü  \r\n");
  ASSERT_EQ(lesson.steps.size(), 2u);
  EXPECT_EQ(lesson.steps[0].title, "Menü");
  EXPECT_EQ(lesson.step_script(0), "") << "no keys: the menu";
  EXPECT_EQ(lesson.step_script(1), "8 Right*3") << "several lines joined with a space";
  EXPECT_EQ(lesson.steps[1].caption, std::vector<std::string>{"Ü"});
}

TEST(LessonFile, ALaterVersionReadsVersionOneAndAFileAtTheLimitsIsRead) {
  std::string lesson = "# Voltarikum-Stunde 1\n";
  // The largest number of steps allowed; the table of broken lessons holds the 201 that are
  // refused.
  for (int i = 0; i < 200; ++i) lesson += "## S\n";
  // Appended in place: GCC 12 warns of a false overlap for ";" + std::string(...) here.
  lesson += ';';
  // Fills the file to exactly the byte limit with one long comment line: 22 bytes of first line,
  // 200 * 5 of steps and the semicolon make 1023, the padding is the rest. Comments therefore have
  // no length limit of their own, and the last line needs no line end.
  lesson.append(max_lesson_bytes - lesson.size(), 'x');
  ASSERT_EQ(lesson.size(), max_lesson_bytes);
  EXPECT_EQ(parse_lesson(lesson).steps.size(), 200u);
  // A title of 60 and a caption line of 80 are the longest accepted; 61 and 81 are refused below.
  EXPECT_EQ(parse_lesson("# Voltarikum-Stunde 1\n## " + std::string(60, 'a') + "\nText: " + std::string(80, 'b'))
                .steps[0]
                .caption[0]
                .size(),
            80u);
}

// One refused lesson text with the fault, the line and the wording expected for it.
struct Broken {
  const char* what;
  std::string text;
  LessonError::Fault fault;
  // Counted from 1; 0 means the fault lies in the file as a whole, and the messages then need no
  // line prefix.
  std::size_t line;
  std::string english;  // a part of the command line's message
  std::string german;   // a part of the window's and the page's
};

std::string steps(int n) {
  std::string s = "# Voltarikum-Stunde 1\n";
  for (int i = 0; i < n; ++i) s += "## Schritt\nTasten: 5\n";
  return s;
}

using F = LessonError::Fault;
const Broken broken[] = {
    {"unknown line", "# Voltarikum-Stunde 1\n## A\nTaste: 5\n", F::unknown_line, 3, "unknown line 'Taste: 5'",
     "Unbekannte Zeile „Taste: 5“"},
    {"step without title", "# Voltarikum-Stunde 1\n## A\n##  \nTasten: 5\n", F::step_without_title, 3, "without",
     "ohne Titel"},
    {"keys that do not parse", "# Voltarikum-Stunde 1\n## A\nTasten: 5\nTasten: c Rigth*3\n", F::bad_keys, 4,
     "'Rigth*3'", "Tasten"},
    {"format 2", "# Voltarikum-Stunde 2\n## A\n", F::newer_version, 1, "format version 2", "Format 2"},
    {"201 steps", steps(201), F::too_many_steps, 402, "200 steps", "200 Schritte"},
    {"65 KB", "# Voltarikum-Stunde 1\n## A\n;" + std::string(65 * 1024, 'x'), F::too_large, 0, "64 KB", "64 KB"},
    {"no first line", "## A\nTasten: 5\n", F::bad_first_line, 1, "first line", "erste Zeile"},
    {"version 0", "# Voltarikum-Stunde 0\n## A\n", F::bad_first_line, 1, "first line", "erste Zeile"},
    {"no steps", "# Voltarikum-Stunde 1\nTitel: Leer\n", F::no_steps, 2, "no step", "keinen Schritt"},
    {"caption before a step", "# Voltarikum-Stunde 1\nText: x\n## A\n", F::misplaced_line, 2, "inside a step",
     "in einen Schritt"},
    {"title inside a step", "# Voltarikum-Stunde 1\n## A\nTitel: x\n", F::misplaced_line, 3, "before", "vor den"},
    {"four caption lines", "# Voltarikum-Stunde 1\n## A\nText: 1\nText: 2\nText: 3\nText: 4\n",
     F::too_many_caption_lines, 6, "three", "drei"},
    {"a caption line of 81", "# Voltarikum-Stunde 1\n## A\nText: " + std::string(81, 'x') + "\n",
     F::caption_too_long, 3, "80", "80"},
    {"a title of 61", "# Voltarikum-Stunde 1\n## " + std::string(61, 'x') + "\n", F::title_too_long, 2, "60", "60"},
    {"values shown", "# Voltarikum-Stunde 1\n## A\nWerte: sichtbar\n", F::bad_values, 3, "'sichtbar'",
     "„sichtbar“"},
    {"not UTF-8", "# Voltarikum-Stunde 1\n## A\nText: \xFC\n", F::not_utf8, 3, "UTF-8", "UTF-8"},
    {"pauses too long together", "# Voltarikum-Stunde 1\nTasten: wait:6000000\n## A\nTasten: wait:6000000\n",
     F::bad_keys, 3, "", "Tasten"},
};

class BrokenLessons : public ::testing::TestWithParam<Broken> {};

// Runs once for each table row. Parsing must throw: if it returns, FAIL ends the test with the
// row's name.
TEST_P(BrokenLessons, AreRefusedWithOneLineNamingTheLine) {
  const Broken& b = GetParam();
  try {
    parse_lesson(b.text);
    FAIL() << b.what << " was read";
  } catch (const LessonError& e) {
    EXPECT_EQ(e.fault(), b.fault) << b.what;
    EXPECT_EQ(e.line(), b.line) << b.what;
    const std::string english = e.what(), german = e.german();
    // An empty expected part is found in any string, so a row can leave one language's wording
    // open.
    EXPECT_NE(english.find(b.english), std::string::npos) << english;
    EXPECT_NE(german.find(b.german), std::string::npos) << german;
    if (b.line > 0) {
      EXPECT_TRUE(english.starts_with("line " + std::to_string(b.line) + ": ")) << english;
      EXPECT_TRUE(german.starts_with("Zeile " + std::to_string(b.line) + ": ")) << german;
    }
    // Each message has to fit on one line, even where it quotes text from the lesson.
    EXPECT_EQ(english.find('\n'), std::string::npos);
    EXPECT_EQ(german.find('\n'), std::string::npos);
  }
}

// Without this the parameterised test would have no rows to run on.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLessons, ::testing::ValuesIn(broken));

// Two digits are a minimum width, not a fixed one: 1 is padded to "01", while 100 keeps all its
// digits. The last case is the highest step number a lesson can reach.
TEST(LessonFile, StepNamesHaveTwoDigitsAndThreeFromStepOneHundred) {
  EXPECT_EQ(lesson_step_name(1), "01");
  EXPECT_EQ(lesson_step_name(99), "99");
  EXPECT_EQ(lesson_step_name(100), "100");
  EXPECT_EQ(lesson_step_name(200), "200");
}

}  // namespace
}  // namespace volt

namespace volt {
namespace {

// A position is a step index and whether its values have been uncovered. Only a covered step has
// both states; an open one stays at false.
TEST(LessonKeys, PageDownUncoversBeforeItGoesOnAndPageUpUndoesIt) {
  const Lesson lesson = parse_lesson(
      "# Voltarikum-Stunde 1\n## offen\n## verdeckt\nWerte: verdeckt\n## offen\n## verdeckt am Ende\nWerte: verdeckt\n");
  using P = LessonPosition;
  // Four steps, two of them covered, give six states.
  const std::vector<P> forward = {{0, false}, {1, false}, {1, true}, {2, false}, {3, false}, {3, true}};
  // The default position must equal forward[0], because the loop starts by comparing the state
  // after the first key.
  P at;
  for (std::size_t i = 1; i < forward.size(); ++i) {
    at = lesson_position_after(lesson, at, LessonKey::next);
    EXPECT_EQ(at, forward[i]) << "Page Down " << i;
  }
  EXPECT_EQ(lesson_position_after(lesson, at, LessonKey::next), at) << "Page Down at the end stays";
  // Back from the end retraces every state the way forward went through, and stops at the first step.
  for (std::size_t i = forward.size() - 1; i-- > 0;) {
    at = lesson_position_after(lesson, at, LessonKey::previous);
    EXPECT_EQ(at, forward[i]) << "Page Up back to " << i;
  }
  EXPECT_EQ(lesson_position_after(lesson, at, LessonKey::previous), (P{0, false}));
  // Jumping to the last step does not uncover it, unlike paging on to the end, which finishes at
  // {3, true}.
  EXPECT_EQ(lesson_position_after(lesson, {2, false}, LessonKey::last), (P{3, false})) << "End covers";
  EXPECT_EQ(lesson_position_after(lesson, {3, true}, LessonKey::first), (P{0, false}));
}

}  // namespace
}  // namespace volt
