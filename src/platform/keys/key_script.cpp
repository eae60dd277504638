#include "platform/keys/key_script.h"

#include <array>
#include <charconv>
#include <cmath>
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

// The code page 437 bytes of UTF-8 text, or none if it is not UTF-8 or holds a character the code page lacks
// (a press of code 0 would be read as the start of an extended key, so that one is refused as well).
std::optional<std::string> cp437_characters(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const int length = detail::decode_utf8(utf8, i, c);
    const int code = length == 0 ? -1 : unicode_to_cp437(c);
    if (code <= 0) return std::nullopt;
    bytes.push_back(static_cast<char>(code));
    i += static_cast<std::size_t>(length);
  }
  return bytes;
}

// The single character a token stands for, if it is exactly one such character.
std::optional<KeyPress> character_key(std::string_view token) {
  const auto bytes = cp437_characters(token);
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return KeyPress{static_cast<std::uint8_t>((*bytes)[0]), 0};
}

std::optional<KeyPress> token_key(std::string_view token) {
  if (auto k = named_key(token)) return k;
  return character_key(token);
}

std::int64_t parse_pause_us(std::string_view token, std::string_view value) {
  double seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds < 0 ||
      seconds > max_pause_seconds)
    fail(KeyScriptError::Fault::bad_pause, "bad pause", token);
  return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace

std::string message_excerpt(std::string_view text, std::size_t characters) {
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (shown == characters) return out + "...";
    char32_t c = 0;
    const int length = detail::decode_utf8(text, i, c);
    const bool printable = length > 0 && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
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
  // Code 0 starts an extended key, and other control codes have no character a script could name.
  if (key.scan != 0 || key.code < key_code::space) return std::nullopt;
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

KeyScript KeyScript::parse(std::string_view text) {
  KeyScript script;
  auto& steps = script.steps_;
  std::int64_t pauses_us = 0;
  auto add = [&](Step step) {
    if (step.pause_us) {
      pauses_us += *step.pause_us;
      if (pauses_us > max_pause_us)
        throw KeyScriptError(KeyScriptError::Fault::pauses_too_long, "",
                             "the pauses of the key script add up to more than " +
                             std::to_string(static_cast<long long>(max_pause_seconds)) + " seconds");
    } else {
      script.presses_left_ += step.count;
    }
    steps.push_back(step);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_separator(text[i])) ++i;
    std::size_t j = i;
    while (j < text.size() && !is_separator(text[j])) ++j;
    if (j == i) break;
    const std::string_view token = text.substr(i, j - i);
    i = j;

    if (token.starts_with("wait:")) {
      add({{}, 0, parse_pause_us(token, token.substr(5))});
      continue;
    }
    if (token == "text:") fail(KeyScriptError::Fault::empty_text, "no characters after text:", token);
    if (token.starts_with("text:")) {
      const auto bytes = cp437_characters(token.substr(5));
      if (!bytes) fail(KeyScriptError::Fault::character_without_key, "a character without a key", token);
      for (const char c : *bytes) add({{static_cast<std::uint8_t>(c), 0}, 1, std::nullopt});
      continue;
    }
    if (auto key = token_key(token)) {
      add({*key, 1, std::nullopt});
      continue;
    }
    const std::size_t star = token.rfind('*');
    if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
      const std::string_view count_text = token.substr(star + 1);
      std::size_t count = 0;
      const auto [end, ec] = std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
      if (ec != std::errc() || end != count_text.data() + count_text.size() || count > max_repeat)
        fail(KeyScriptError::Fault::bad_count, "bad repeat count", token);
      const auto key = token_key(token.substr(0, star));
      if (!key) fail(KeyScriptError::Fault::unknown_key, "unknown key name", token);
      if (count > 0) add({*key, count, std::nullopt});
      continue;
    }
    fail(KeyScriptError::Fault::unknown_key, "unknown key name", token);
  }
  // Pauses before the first press count from the start of the run.
  script.absorb_pauses();
  return script;
}

void KeyScript::absorb_pauses() {
  while (next_ < steps_.size() && steps_[next_].pause_us) {
    not_before_us_ += *steps_[next_].pause_us;
    ++next_;
  }
}

bool KeyScript::done() const { return presses_left_ == 0; }

std::size_t KeyScript::presses_left() const { return presses_left_; }

std::optional<KeyPress> KeyScript::take_due(std::int64_t now_us) {
  if (next_ >= steps_.size() || now_us < not_before_us_) return std::nullopt;
  const KeyPress key = steps_[next_].key;
  --presses_left_;
  if (++taken_of_next_ == steps_[next_].count) {
    ++next_;
    taken_of_next_ = 0;
  }
  not_before_us_ = now_us;
  absorb_pauses();
  return key;
}

std::optional<KeyPress> KeyScript::next_press() const {
  // Pauses at the cursor are always absorbed, so the step there is a press.
  if (next_ >= steps_.size()) return std::nullopt;
  return steps_[next_].key;
}

std::optional<std::int64_t> KeyScript::next_due_us() const {
  if (done()) return std::nullopt;
  return not_before_us_;
}

std::int64_t KeyScript::finished_at_us() const {
  std::int64_t t = not_before_us_;
  for (std::size_t k = next_; k < steps_.size(); ++k) t += steps_[k].pause_us.value_or(0);
  return t;
}

}  // namespace volt
