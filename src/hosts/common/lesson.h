#pragma once
// A lesson ("Stunde"): a teacher's sequence of prepared pictures, each a key script from a fresh start, with a
// title and a caption. The file format is one that people write by hand and exchange, so the reader refuses a
// file that does not follow it as a whole, with one line naming the line at fault.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace volt {

inline constexpr int lesson_format_version = 1;
inline constexpr std::size_t max_lesson_steps = 200;
inline constexpr std::size_t max_lesson_bytes = 64 * 1024;
inline constexpr std::size_t max_step_title_characters = 60;
inline constexpr std::size_t max_caption_lines = 3;
inline constexpr std::size_t max_caption_characters = 80;

enum class ValuesShown { shown, covered };

struct LessonStep {
  std::string title;
  std::string keys;                   // the step's own key script, its lines joined with a space
  std::vector<std::string> caption;   // up to three lines
  ValuesShown values = ValuesShown::shown;
};

struct Lesson {
  std::string title;  // may be empty
  std::string keys;   // played before every step's own
  std::vector<LessonStep> steps;

  // The whole script of a step (0-based): the lesson's keys, then the step's.
  std::string step_script(std::size_t index) const;
};

class LessonError : public std::runtime_error {
 public:
  enum class Fault {
    too_large, not_utf8, bad_first_line, newer_version, unknown_line, misplaced_line, twice, step_without_title,
    title_too_long, too_many_caption_lines, caption_too_long, bad_values, bad_keys, too_many_steps, no_steps
  };

  // line is 1-based, 0 where the fault belongs to no line (the file's size). detail is what the message quotes.
  LessonError(Fault fault, std::size_t line, std::string detail);
  Fault fault() const { return fault_; }
  std::size_t line() const { return line_; }
  const std::string& detail() const { return detail_; }
  // The same fault in the words of the window and the page.
  std::string german() const;

 private:
  Fault fault_;
  std::size_t line_;
  std::string detail_;
};

// Reads a lesson file's bytes; throws LessonError (what() is the command line's English line).
Lesson parse_lesson(std::string_view text);

// The file name of a step's picture: "07" for step 7 (1-based), three digits from step 100.
std::string lesson_step_name(std::size_t number);

// The file name of a step's picture with its covered values shown: "07-loesung" for step 7 (1-based).
std::string lesson_solution_name(std::size_t number);

}  // namespace volt

namespace volt {

// Where a lesson stands: the step shown (0-based) and, for a step with covered values, whether they are shown yet.
struct LessonPosition {
  std::size_t step = 0;
  bool values_uncovered = false;
  friend bool operator==(const LessonPosition&, const LessonPosition&) = default;
};

enum class LessonKey { next, previous, first, last };

// The presenter's keys: Page Down uncovers a step's values before it goes on, Page Up undoes the last Page Down,
// Home and End go to the first and the last step with its values covered.
LessonPosition lesson_position_after(const Lesson& lesson, LessonPosition at, LessonKey key);

// Whether the step's computed values are covered where the lesson stands.
bool values_covered_at(const Lesson& lesson, LessonPosition at);

}  // namespace volt
