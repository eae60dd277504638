/*
 * Turns the text of a lesson into a Lesson and works out how a presentation moves through its
 * steps. parse_lesson hands the text to a Reader used once, which goes through it line by line,
 * adding to the lesson until the first "##" heading and to the newest step after it. The first
 * fault ends the reading with a LessonError; its English message is built at once, the German one
 * on request. The position functions keep no state: they compute from the lesson and position
 * given, and rely on the lesson having at least one step, which parse_lesson ensures.
 */
#include "hosts/common/lesson.h"

#include <charconv>
#include <optional>

#include "platform/keys/key_script.h"
#include "platform/text/cp437.h"

namespace volt {

namespace {

using Fault = LessonError::Fault;

// The blank at the end is part of the match: the version's digits must follow it directly, so a
// second blank makes the line a bad first line.
constexpr std::string_view first_line_start = "# Voltarikum-Stunde ";
constexpr std::string_view step_start = "##";
constexpr std::string_view covered_values = "verdeckt";

// The carriage return counts as a blank, so that files with Windows line ends read the same. The
// result is a view into s; a text of blanks alone gives an empty one.
std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Characters, not bytes, or none when the text is no UTF-8.
std::optional<std::size_t> utf8_length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) {
    char32_t c = 0;
    // n is the number of bytes the character takes: "ä" moves i on by two but count by one. Zero
    // or less ends the count, which also keeps the loop from standing still.
    const int n = detail::decode_utf8(s, i, c);
    if (n <= 0) return std::nullopt;
    i += static_cast<std::size_t>(n);
  }
  return count;
}

// "Name: value" with one of the lesson's names; the value trimmed.
struct Field {
  // Views, not copies: the name points at a literal in field_of, the value into the lesson's text,
  // so the value must be copied before it is kept.
  std::string_view name;
  std::string_view value;
};

std::optional<Field> field_of(std::string_view line) {
  for (std::string_view name : {"Titel", "Tasten", "Text", "Werte"}) {
    // The size is compared first so that the index of the colon lies inside the line. The colon
    // must follow the name directly: "Titel: A" is a field, "Titel : A" is not.
    if (line.size() > name.size() && line.starts_with(name) && line[name.size()] == ':')
      return Field{name, trimmed(line.substr(name.size() + 1))};
  }
  return std::nullopt;
}

// The key script of one line, refused on its own so that the message names that line.
void check_keys(std::string_view keys, std::size_t line) {
  // Parsed only for the exception; the script itself is kept as text. The parser's message becomes
  // the detail of the LessonError.
  try {
    KeyScript::parse(keys);
  } catch (const KeyScriptError& e) {
    throw LessonError(Fault::bad_keys, line, e.what());
  }
}

class Reader {
 public:
  Lesson read(std::string_view text) {
    // Measured before anything is decoded, byte order mark included; a text of exactly
    // max_lesson_bytes still passes.
    if (text.size() > max_lesson_bytes) throw LessonError(Fault::too_large, 0, {});
    // The UTF-8 byte order mark some editors put in front would otherwise keep the first line from
    // matching.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t number = 0;
    // An empty text still goes round once, so that it is refused for its first line. A line end at
    // the very end of the text starts no further line: "a\n" is one line.
    while (!text.empty() || number == 0) {
      const auto end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      ++number;
      // Checked before the line is read: the later steps dereference utf8_length without asking,
      // which holds because trimming and cutting off ASCII names leaves valid UTF-8 valid.
      if (!utf8_length(line)) throw LessonError(Fault::not_utf8, number, {});
      if (number == 1) {
        read_first_line(trimmed(line));
      } else {
        read_line(trimmed(line), number);
      }
      if (end == std::string_view::npos) break;
    }
    if (lesson_.steps.empty()) throw LessonError(Fault::no_steps, number, {});
    check_whole_scripts();
    // Moves the lesson out, so a Reader serves for one text only.
    return std::move(lesson_);
  }

 private:
  void read_first_line(std::string_view line) {
    if (!line.starts_with(first_line_start)) throw LessonError(Fault::bad_first_line, 1, std::string(line));
    const std::string_view digits = line.substr(first_line_start.size());
    int version = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
    // from_chars stops at the first character that is no digit, so "1x" is caught by end not
    // having reached the end of the text. It accepts a minus sign, hence the test for less than 1.
    if (digits.empty() || digits[0] == '+' || ec != std::errc() || end != digits.data() + digits.size() ||
        version < 1) {
      // A number too large for an int is a newer version all the same.
      if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size())
        throw LessonError(Fault::newer_version, 1, std::string(digits));
      throw LessonError(Fault::bad_first_line, 1, std::string(line));
    }
    if (version > lesson_format_version) throw LessonError(Fault::newer_version, 1, std::to_string(version));
  }

  void read_line(std::string_view line, std::size_t number) {
    if (line.empty() || line.front() == ';') return;
    if (line.starts_with(step_start)) return begin_step(line.substr(step_start.size()), number);
    const auto field = field_of(line);
    if (!field) throw LessonError(Fault::unknown_line, number, std::string(line));
    // Null until the first heading; this is what tells the lesson's own lines from a step's. The
    // pointer is good only until steps grows, which happens in begin_step alone.
    LessonStep* step = lesson_.steps.empty() ? nullptr : &lesson_.steps.back();
    if (field->name == "Tasten") {
      check_keys(field->value, number);
      std::string& keys = step != nullptr ? step->keys : lesson_.keys;
      // The blank goes only between two scripts that both have text: "A", an empty line and "B"
      // give "A B".
      if (!keys.empty() && !field->value.empty()) keys += ' ';
      keys += field->value;
    } else if (field->name == "Titel") {
      if (step != nullptr) throw LessonError(Fault::misplaced_line, number, "Titel:");
      // A flag rather than a look at the title, so that an empty "Titel:" also counts as the first
      // one.
      if (title_seen_) throw LessonError(Fault::twice, number, "Titel:");
      title_seen_ = true;
      lesson_.title = std::string(field->value);
    } else if (field->name == "Text") {
      if (step == nullptr) throw LessonError(Fault::misplaced_line, number, "Text:");
      // Counted before adding, so the fourth line is refused. An empty "Text:" takes up one of the
      // three.
      if (step->caption.size() == max_caption_lines) throw LessonError(Fault::too_many_caption_lines, number, {});
      if (*utf8_length(field->value) > max_caption_characters)
        throw LessonError(Fault::caption_too_long, number, {});
      step->caption.emplace_back(field->value);
    } else {  // Werte
      if (step == nullptr) throw LessonError(Fault::misplaced_line, number, "Werte:");
      if (field->value != covered_values) throw LessonError(Fault::bad_values, number, std::string(field->value));
      // No flag is needed here: steps start as shown, and only this field changes that.
      if (step->values == ValuesShown::covered) throw LessonError(Fault::twice, number, "Werte:");
      step->values = ValuesShown::covered;
    }
  }

  void begin_step(std::string_view rest, std::size_t number) {
    // "##" alone or followed by blanks is a step without its title; "##x" is no heading at all.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
      throw LessonError(Fault::unknown_line, number, "##" + std::string(rest));
    const std::string_view title = trimmed(rest);
    if (title.empty()) throw LessonError(Fault::step_without_title, number, {});
    if (*utf8_length(title) > max_step_title_characters) throw LessonError(Fault::title_too_long, number, {});
    if (lesson_.steps.size() == max_lesson_steps) throw LessonError(Fault::too_many_steps, number, {});
    // steps and step_lines_ grow together, so that index i in both means the same step;
    // check_whole_scripts depends on it.
    lesson_.steps.push_back({.title = std::string(title)});
    step_lines_.push_back(number);
  }

  // Each line's script reads on its own; what remains is a step's whole script, whose pauses may add up too far.
  void check_whole_scripts() const {
    // A fault here is reported at the step's heading, since the joined script has no line of its
    // own.
    for (std::size_t i = 0; i < lesson_.steps.size(); ++i) check_keys(lesson_.step_script(i), step_lines_[i]);
  }

  Lesson lesson_;
  std::vector<std::size_t> step_lines_;
  bool title_seen_ = false;
};

std::string quote(std::string_view open, std::string_view text, std::string_view close) {
  std::string quoted(open);
  quoted.append(message_excerpt(text)).append(close);
  return quoted;
}

// The limits below are written out as words, so they must be changed together with the constants
// in lesson.h; only the format version is taken from its constant.
std::string english_message(Fault fault, std::size_t line, const std::string& detail) {
  const std::string quoted = quote("'", detail, "'");
  std::string what;
  switch (fault) {
    case Fault::too_large: return "the lesson is larger than 64 KB";
    case Fault::not_utf8: what = "the text is not UTF-8"; break;
    case Fault::bad_first_line: what = "the first line must be '# Voltarikum-Stunde 1', not " + quoted; break;
    case Fault::newer_version:
      what = "the lesson has format version " + message_excerpt(detail) + ", this program reads version " +
             std::to_string(lesson_format_version);
      break;
    case Fault::unknown_line: what = "unknown line " + quoted; break;
    case Fault::misplaced_line:
      // The detail decides the direction: a title came too late, "Text:" or "Werte:" too early.
      what = detail == "Titel:" ? std::string("'Titel:' belongs before the first step")
                                : std::string(quoted).append(" belongs inside a step");
      break;
    case Fault::twice: what = quoted + " a second time"; break;
    case Fault::step_without_title: what = "a step without its title after '##'"; break;
    case Fault::title_too_long: what = "a step title longer than 60 characters"; break;
    case Fault::too_many_caption_lines: what = "more than three 'Text:' lines in a step"; break;
    case Fault::caption_too_long: what = "a 'Text:' line longer than 80 characters"; break;
    case Fault::bad_values: what = "'Werte:' takes only 'verdeckt', not " + quoted; break;
    case Fault::bad_keys: what = message_line(detail); break;
    case Fault::too_many_steps: what = "more than 200 steps"; break;
    case Fault::no_steps: what = "the lesson has no step ('## TITLE')"; break;
  }
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

// The base class is initialised first, so the message is built while detail still holds its text;
// only then is it moved into detail_.
LessonError::LessonError(Fault fault, std::size_t line, std::string detail)
    : std::runtime_error(english_message(fault, line, detail)), fault_(fault), line_(line), detail_(std::move(detail)) {}

std::string LessonError::german() const {
  const std::string quoted = quote("„", detail_, "“");
  std::string what;
  switch (fault_) {
    case Fault::too_large: return "Die Stunde ist größer als 64 KB.";
    case Fault::not_utf8: what = "Der Text ist kein UTF-8."; break;
    case Fault::bad_first_line: what = "Die erste Zeile muss „# Voltarikum-Stunde 1“ lauten."; break;
    case Fault::newer_version:
      what = "Die Stunde hat das Format " + message_excerpt(detail_) + ", dieses Programm liest das Format " +
             std::to_string(lesson_format_version) + ".";
      break;
    case Fault::unknown_line: what = "Unbekannte Zeile " + quoted + "."; break;
    case Fault::misplaced_line:
      what = detail_ == "Titel:" ? "„Titel:“ gehört vor den ersten Schritt." : quoted + " gehört in einen Schritt.";
      break;
    case Fault::twice: what = quoted + " steht doppelt."; break;
    case Fault::step_without_title: what = "Ein Schritt ohne Titel nach „##“."; break;
    case Fault::title_too_long: what = "Der Titel des Schritts ist länger als 60 Zeichen."; break;
    case Fault::too_many_caption_lines: what = "Mehr als drei „Text:“-Zeilen in einem Schritt."; break;
    case Fault::caption_too_long: what = "Die „Text:“-Zeile ist länger als 80 Zeichen."; break;
    case Fault::bad_values: what = "Nach „Werte:“ steht nur „verdeckt“, nicht " + quoted + "."; break;
    // The parser's own message is left out here; it stays available through detail() and what().
    case Fault::bad_keys: what = "Die Tasten lassen sich nicht lesen."; break;
    case Fault::too_many_steps: what = "Mehr als 200 Schritte."; break;
    case Fault::no_steps: what = "Die Stunde hat keinen Schritt („## Titel“)."; break;
  }
  return "Zeile " + std::to_string(line_) + ": " + what;
}

// An index past the last step throws std::out_of_range from at(), even when the lesson has keys of
// its own.
std::string Lesson::step_script(std::size_t index) const {
  const std::string& own = steps.at(index).keys;
  if (keys.empty()) return own;
  if (own.empty()) return keys;
  return keys + " " + own;
}

Lesson parse_lesson(std::string_view text) { return Reader().read(text); }

std::string lesson_step_name(std::size_t number) {
  std::string digits = std::to_string(number);
  // Pads but never cuts: 9 gives "09", 10 stays "10" and 100 stays "100".
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return digits;
}

std::string lesson_solution_name(std::size_t number) { return lesson_step_name(number) + "-loesung"; }

}  // namespace volt

namespace volt {

// Needs at.step to be a valid index; with no steps, last would wrap round to a huge number. At
// either end the position comes back unchanged. With step 2 covered, next goes {2, false}, {2,
// true}, {3, false}, and previous takes the same way back.
LessonPosition lesson_position_after(const Lesson& lesson, LessonPosition at, LessonKey key) {
  const std::size_t last = lesson.steps.size() - 1;
  const auto covers = [&](std::size_t step) { return lesson.steps[step].values == ValuesShown::covered; };
  switch (key) {
    case LessonKey::next:
      if (covers(at.step) && !at.values_uncovered) return {at.step, true};
      if (at.step == last) return at;
      return {at.step + 1, false};
    case LessonKey::previous:
      if (at.values_uncovered) return {at.step, false};
      if (at.step == 0) return at;
      // The Page Down that came here went on from the step before with its values shown.
      return {at.step - 1, covers(at.step - 1)};
    case LessonKey::first: return {0, false};
    // Arrives covered, so one more next uncovers a covered last step before the position stays
    // put.
    case LessonKey::last: return {last, false};
  }
  return at;
}

// For a step whose values are not covered, values_uncovered makes no difference: the answer is
// false.
bool values_covered_at(const Lesson& lesson, LessonPosition at) {
  return lesson.steps[at.step].values == ValuesShown::covered && !at.values_uncovered;
}

}  // namespace volt
