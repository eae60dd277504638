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

[[noreturn]] void fail(const std::string& what, std::string_view token) {
  throw KeyScriptError(what + " in the key script: '" + std::string(token) + "'");
}

// The single character a token stands for, if it is exactly one UTF-8 character with a code page 437 code.
std::optional<KeyPress> character_key(std::string_view token) {
  std::string bytes = to_cp437(token);
  if (bytes.size() != 1 || token.empty()) return std::nullopt;
  // to_cp437 passes invalid bytes through; a one-byte token must itself be ASCII.
  if (token.size() == 1 && static_cast<unsigned char>(token[0]) >= 0x80) return std::nullopt;
  const auto code = static_cast<std::uint8_t>(bytes[0]);
  if (code == 0) return std::nullopt;
  return KeyPress{code, 0};
}

std::optional<KeyPress> token_key(std::string_view token) {
  if (auto k = named_key(token)) return k;
  return character_key(token);
}

std::int64_t parse_pause_us(std::string_view token, std::string_view value) {
  double seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds < 0 ||
      seconds > 1e7)
    fail("bad pause", token);
  return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

}  // namespace

std::optional<KeyPress> named_key(std::string_view name) {
  for (const Name& n : key_names)
    if (n.name == name) return n.key;
  return std::nullopt;
}

KeyScript KeyScript::parse(std::string_view text) {
  KeyScript script;
  auto& steps = script.steps_;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < text.size() && !(text[j] == ' ' || text[j] == '\t' || text[j] == '\n' || text[j] == '\r')) ++j;
    if (j == i) break;
    const std::string_view token = text.substr(i, j - i);
    i = j;

    if (token.starts_with("wait:")) {
      steps.push_back({{}, 0, parse_pause_us(token, token.substr(5))});
      continue;
    }
    if (token.starts_with("text:") && token.size() > 5) {
      const std::string bytes = to_cp437(token.substr(5));
      for (const char c : bytes) {
        const auto code = static_cast<std::uint8_t>(c);
        if (code == 0) fail("unknown character", token);
        steps.push_back({{code, 0}, 1, std::nullopt});
      }
      continue;
    }
    if (auto key = token_key(token)) {
      steps.push_back({*key, 1, std::nullopt});
      continue;
    }
    const std::size_t star = token.rfind('*');
    if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
      const std::string_view count_text = token.substr(star + 1);
      std::size_t count = 0;
      const auto [end, ec] = std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
      if (ec != std::errc() || end != count_text.data() + count_text.size() || count > max_repeat)
        fail("bad repeat count", token);
      const auto key = token_key(token.substr(0, star));
      if (!key) fail("unknown key name", token);
      if (count > 0) steps.push_back({*key, count, std::nullopt});
      continue;
    }
    fail("unknown key name", token);
  }
  return script;
}

void KeyScript::absorb_pauses() {
  while (next_ < steps_.size() && steps_[next_].pause_us) {
    not_before_us_ += *steps_[next_].pause_us;
    ++next_;
  }
}

bool KeyScript::done() const { return presses_left() == 0; }

std::size_t KeyScript::presses_left() const {
  std::size_t n = 0;
  for (std::size_t k = next_; k < steps_.size(); ++k) n += steps_[k].pause_us ? 0 : steps_[k].count;
  return n - taken_of_next_;
}

std::optional<KeyPress> KeyScript::take_due(std::int64_t now_us) {
  if (!started_) {
    started_ = true;
    absorb_pauses();
  }
  if (next_ >= steps_.size() || now_us < not_before_us_) return std::nullopt;
  const KeyPress key = steps_[next_].key;
  if (++taken_of_next_ == steps_[next_].count) {
    ++next_;
    taken_of_next_ = 0;
  }
  not_before_us_ = now_us;
  absorb_pauses();
  return key;
}

std::optional<std::int64_t> KeyScript::next_due_us() const {
  if (done()) return std::nullopt;
  if (!started_) {
    std::int64_t t = 0;
    for (std::size_t k = next_; k < steps_.size() && steps_[k].pause_us; ++k) t += *steps_[k].pause_us;
    return t;
  }
  return not_before_us_;
}

std::int64_t KeyScript::finished_at_us() const {
  if (!started_) {
    std::int64_t t = 0;
    for (const Step& s : steps_) t += s.pause_us.value_or(0);
    return t;
  }
  std::int64_t t = not_before_us_;
  for (std::size_t k = next_; k < steps_.size(); ++k) t += steps_[k].pause_us.value_or(0);
  return t;
}

}  // namespace volt
