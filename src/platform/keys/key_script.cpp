#include "platform/keys/key_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/keys/keyboard.h"
#include "platform/text/cp437.h"

namespace volt {

namespace {

struct Name {
  std::string_view name;
  KeyPress key;
};

constexpr std::array<Name, 27> key_names = {{
    {"Enter", {key_code::enter, 0}},   {"Esc", {key_code::escape, 0}},    {"Backspace", {key_code::backspace, 0}},
    {"Tab", {key_code::tab, 0}},       {"Space", {key_code::space, 0}},   {"Up", {0, scan::up}},
    {"Down", {0, scan::down}},         {"Left", {0, scan::left}},         {"Right", {0, scan::right}},
    {"Home", {0, scan::home}},         {"End", {0, scan::end}},           {"PgUp", {0, scan::page_up}},
    {"PgDn", {0, scan::page_down}},    {"Ins", {0, scan::insert}},        {"Del", {0, scan::del}},
    {"F1", {0, 59}},                   {"F2", {0, 60}},                   {"F3", {0, 61}},
    {"F4", {0, 62}},                   {"F5", {0, 63}},                   {"F6", {0, 64}},
    {"F7", {0, 65}},                   {"F8", {0, 66}},                   {"F9", {0, 67}},
    {"F10", {0, 68}},                  {"F11", {0, scan::f11}},           {"F12", {0, scan::f12}},
}};

constexpr std::size_t max_repeat = 1'000'000'000;
constexpr std::int64_t max_pause_us = static_cast<std::int64_t>(max_pause_seconds * 1e6);

[[noreturn]] void fail(KeyScriptError::Fault fault, const std::string& what, std::string_view token) {
  std::string quoted = message_excerpt(token);
  const std::string message = what + " in the key script: '" + quoted + "'";
  throw KeyScriptError(fault, std::move(quoted), message);
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// What a key name names for its code, in the message that refuses a character of that code.
std::string control_key_name(std::uint8_t code) {
  for (const Name& n : key_names)
    if (n.key.code == code && n.key.scan == 0) return std::string(n.name);
  return "a control key";
}

// The code page 437 code that types the character at utf8[i], whose sequence is `length` bytes long. A character
// is typed as what it shows: the picture characters of codes 1-31 and 127 ("♪", "←", "◘") share their codes with
// Enter, Esc, Backspace and the other control keys, so they are refused rather than pressed as those keys (and
// code 0 would be read as the start of an extended key).
std::uint8_t typed_code(std::string_view utf8, std::size_t i, int length, std::string_view token) {
  char32_t c = 0;
  const int code = length == 0 || detail::decode_utf8(utf8, i, c) == 0 ? -1 : unicode_to_cp437(c);
  if (code < 0) fail(KeyScriptError::Fault::character_without_key, "a character without a key", token);
  if (code < 0x20 || code == 0x7F) {
    // The character itself is shown as the message shows any text: code 0 is no character a line can hold.
    std::string shown;
    append_utf8(shown, cp437_to_unicode(static_cast<std::uint8_t>(code)));
    fail(KeyScriptError::Fault::control_character,
         "a character that would press " + control_key_name(static_cast<std::uint8_t>(code)) + " (" +
             message_excerpt(shown) + " is code " + std::to_string(code) + ")",
         token);
  }
  return static_cast<std::uint8_t>(code);
}

// Calls press(code) for each character of UTF-8 text, refusing what cannot be typed.
template <class Press>
void for_each_typed_code(std::string_view utf8, std::string_view token, Press&& press) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const int length = detail::decode_utf8(utf8, i, c);
    press(typed_code(utf8, i, length, token));
    i += length > 0 ? static_cast<std::size_t>(length) : 1;
  }
}

// The key a name or a single character stands for, if it is one; `token` is what an error quotes.
std::optional<KeyPress> token_key(std::string_view name, std::string_view token) {
  if (auto k = named_key(name)) return k;
  char32_t c = 0;
  if (name.empty() || detail::decode_utf8(name, 0, c) != static_cast<int>(name.size())) return std::nullopt;
  return KeyPress{typed_code(name, 0, static_cast<int>(name.size()), token), 0};
}

std::int64_t parse_pause_us(std::string_view token, std::string_view value) {
  double seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds < 0 ||
      seconds > max_pause_seconds)
    fail(KeyScriptError::Fault::bad_pause, "bad pause", token);
  return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

// Characters that show nothing or reorder or break what follows: line and paragraph separators, zero widths,
// direction marks and overrides, the byte-order mark.
bool invisible_format(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
         c == 0xFEFF;
}

}  // namespace

std::string message_excerpt(std::string_view text, std::size_t characters) {
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (shown == characters) return out + "...";
    char32_t c = 0;
    const int length = detail::decode_utf8(text, i, c);
    const bool printable = length > 0 && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !invisible_format(c);
    if (printable) {
      out.append(text.substr(i, static_cast<std::size_t>(length)));
    } else {
      out += '?';
    }
    i += length > 0 ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::optional<KeyPress> named_key(std::string_view name) {
  for (const Name& n : key_names)
    if (n.name == name) return n.key;
  return std::nullopt;
}

std::optional<std::string> key_token(KeyPress key) {
  for (const Name& n : key_names)
    if (n.key == key) return std::string(n.name);
  // Code 0 starts an extended key, and the other control codes show picture characters a script refuses.
  if (key.scan != 0 || key.code < key_code::space || key.code == 0x7F) return std::nullopt;
  return cp437_to_unicode_text(std::string(1, static_cast<char>(key.code)));
}

std::string script_of(const std::vector<KeyPress>& presses) {
  std::string script;
  for (std::size_t i = 0; i < presses.size();) {
    std::size_t run = 1;
    while (i + run < presses.size() && presses[i + run] == presses[i]) ++run;
    if (const auto token = key_token(presses[i])) {
      if (!script.empty()) script.push_back(' ');
      script += *token;
      if (run > 1) {
        script.push_back('*');
        script += std::to_string(run);
      }
    }
    i += run;
  }
  return script;
}

// Takes the presses and pauses of a script as it is read: once only counting them, then storing them into
// the room the count reserved, so that a long script takes no more memory than it needs.
class KeyScript::Builder {
 public:
  explicit Builder(KeyScript* script) : script_(script) {}

  void press(KeyPress key, std::size_t count) {
    if (count == 0) return;
    if (presses_ == std::numeric_limits<std::uint32_t>::max()) throw KeyScriptError(KeyScriptError::Fault::too_long, "", "the key script is too long");
    const auto at = static_cast<std::uint32_t>(presses_++);
    if (count > 1) ++repeats_;
    after_pause_ = false;
    if (script_ == nullptr) return;
    if (count > 1) script_->repeats_.push_back({at, static_cast<std::uint32_t>(count)});
    script_->presses_.push_back(key);
    script_->presses_left_ += count;
  }

  void pause(std::int64_t us) {
    pauses_us_ += us;
    if (pauses_us_ > max_pause_us)
      throw KeyScriptError(KeyScriptError::Fault::pauses_too_long, "",
                           "the pauses of the key script add up to more than " +
                           std::to_string(static_cast<long long>(max_pause_seconds)) + " seconds");
    if (!after_pause_) ++pauses_;
    if (script_ != nullptr) {
      if (after_pause_) script_->pauses_.back().us += us;
      else script_->pauses_.push_back({static_cast<std::uint32_t>(presses_), us});
    }
    after_pause_ = true;
  }

  void reserve_in(KeyScript& script) const {
    script.presses_.reserve(presses_);
    script.repeats_.reserve(repeats_);
    script.pauses_.reserve(pauses_);
  }

 private:
  KeyScript* script_;  // null while counting
  std::size_t presses_ = 0;
  std::size_t repeats_ = 0;
  std::size_t pauses_ = 0;
  bool after_pause_ = false;
  std::int64_t pauses_us_ = 0;
};

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Hands every press and pause of the script to `out` in order, or fails on the first bad token.
template <class Out>
void read_script(std::string_view text, Out& out) {
  // Editors on some systems begin a UTF-8 file with it; it is not a key.
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_separator(text[i])) ++i;
    std::size_t j = i;
    while (j < text.size() && !is_separator(text[j])) ++j;
    if (j == i) break;
    const std::string_view token = text.substr(i, j - i);
    i = j;

    if (token.starts_with("wait:")) {
      out.pause(parse_pause_us(token, token.substr(5)));
      continue;
    }
    if (token == "text:") fail(KeyScriptError::Fault::empty_text, "no characters after text:", token);
    if (token.starts_with("text:")) {
      for_each_typed_code(token.substr(5), token, [&out](std::uint8_t code) { out.press({code, 0}, 1); });
      continue;
    }
    if (auto key = token_key(token, token)) {
      out.press(*key, 1);
      continue;
    }
    const std::size_t star = token.rfind('*');
    if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
      const std::string_view count_text = token.substr(star + 1);
      std::size_t count = 0;
      const auto [end, ec] = std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
      if (ec != std::errc() || end != count_text.data() + count_text.size() || count > max_repeat)
        fail(KeyScriptError::Fault::bad_count, "bad repeat count", token);
      const auto key = token_key(token.substr(0, star), token);
      if (!key) fail(KeyScriptError::Fault::unknown_key, "unknown key name", token);
      out.press(*key, count);
      continue;
    }
    fail(KeyScriptError::Fault::unknown_key, "unknown key name", token);
  }
}

}  // namespace

KeyScript KeyScript::parse(std::string_view text) {
  Builder counter(nullptr);
  read_script(text, counter);
  KeyScript script;
  counter.reserve_in(script);
  Builder builder(&script);
  read_script(text, builder);
  // Pauses before the first press count from the start of the run.
  script.absorb_pauses();
  return script;
}

void KeyScript::absorb_pauses() {
  while (next_pause_ < pauses_.size() && pauses_[next_pause_].at == next_) not_before_us_ += pauses_[next_pause_++].us;
}

std::size_t KeyScript::count_of_next() const {
  const bool repeated = next_repeat_ < repeats_.size() && repeats_[next_repeat_].at == next_;
  return repeated ? repeats_[next_repeat_].count : 1;
}

bool KeyScript::done() const { return presses_left_ == 0; }

std::size_t KeyScript::presses_left() const { return presses_left_; }

std::size_t KeyScript::memory_bytes() const {
  return presses_.capacity() * sizeof(KeyPress) + repeats_.capacity() * sizeof(Repeat) +
         pauses_.capacity() * sizeof(Pause);
}

std::optional<KeyPress> KeyScript::take_due(std::int64_t now_us) {
  if (next_ >= presses_.size() || now_us < not_before_us_) return std::nullopt;
  const KeyPress key = presses_[next_];
  --presses_left_;
  if (++taken_of_next_ == count_of_next()) {
    if (taken_of_next_ > 1) ++next_repeat_;
    ++next_;
    taken_of_next_ = 0;
  }
  not_before_us_ = now_us;
  absorb_pauses();
  return key;
}

std::optional<KeyPress> KeyScript::next_press() const {
  if (next_ >= presses_.size()) return std::nullopt;
  return presses_[next_];
}

std::optional<std::int64_t> KeyScript::next_due_us() const {
  if (done()) return std::nullopt;
  return not_before_us_;
}

std::int64_t KeyScript::finished_at_us() const {
  std::int64_t t = not_before_us_;
  for (std::size_t k = next_pause_; k < pauses_.size(); ++k) t += pauses_[k].us;
  return t;
}

}  // namespace volt
