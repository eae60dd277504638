#pragma once
// Random key walks over a page's values that end in values known without reading the program: the property
// tests of history independence and of whole texts build their key scripts here.
//
// A walk is the page's entry keys, a random prefix, and a suffix that settles every value the model cannot
// follow (each clamped value is taken to one end of its range and a given number of steps back) while F12 holds
// the picture, so that the jump from wherever the prefix left the page to the final values is a single redraw.
// Phases and time markers wrap instead of stopping at an end; their steps are whole degrees, so the walk follows
// them by the page's own wrapping rule and the direct path reaches the same value from the entry without a wrap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace volt::testing {

// A value that two keys change. A clamped one is settled by `presses` presses of one key, which take it to that
// end from anywhere in its range. A wrapping one goes by whole steps: plus above `high` gives `after_high`,
// minus below `low` gives `after_low`.
struct WalkValue {
  enum class Kind { clamped, wrapping };
  Kind kind;
  std::string_view selection;  // the key that makes the value keys act on it, "" for a value every selection shares
  std::string_view minus, plus;
  int presses = 0;  // clamped
  int entry = 0, low = 0, high = 0, after_high = 0, after_low = 0;  // wrapping
};

struct WalkPage {
  std::string_view name;
  std::string_view entry_keys;  // from the menu
  std::vector<std::string_view> selections;  // the first is selected at entry
  std::vector<WalkValue> values;
  // Keys that change values the settling covers anyway (such as L on the XL page, which moves f there).
  std::vector<std::string_view> other_value_keys;
  // Visits that come back to the page with its values as they were.
  std::vector<std::string_view> round_trips;
};

inline void PrintTo(const WalkPage& page, std::ostream* os) { *os << page.entry_keys << " (" << page.name << ")"; }

inline WalkValue clamped(std::string_view selection, std::string_view minus, std::string_view plus, int presses) {
  return {.kind = WalkValue::Kind::clamped, .selection = selection, .minus = minus, .plus = plus, .presses = presses};
}
inline WalkValue wrapping(std::string_view selection, std::string_view minus, std::string_view plus, int entry,
                          int low, int high, int after_high, int after_low) {
  return {.kind = WalkValue::Kind::wrapping, .selection = selection, .minus = minus, .plus = plus, .entry = entry,
          .low = low, .high = high, .after_high = after_high, .after_low = after_low};
}

// The pages whose values the keys change, with the ranges and wrapping rules of their key tables. The step
// counts of the clamped values reach across the whole range.
inline const std::vector<WalkPage>& walk_pages() {
  static const std::vector<WalkPage> pages = {
      {"amplitude, frequency, phase", "3 a", {"u", "i"},
       {clamped("u", "Down", "Up", 80), wrapping("u", "Right", "Left", 90, -90, 359, 0, 269),
        clamped("i", "Down", "Up", 80), wrapping("i", "Right", "Left", 0, -90, 359, 0, 269),
        clamped("", "F5", "F6", 57)},
       {}, {"x", "F12 x"}},
      {"peak and rms values", "3 b", {"u", "e"},
       {clamped("u", "Down", "Up", 100), clamped("e", "Down", "Up", 100),
        wrapping("", "Left", "Right", 45, 0, 366, 0, 366)},
       {}, {"x", "F12 x"}},
      {"R, L and C", "4", {"u", "i"},
       {clamped("u", "Down", "Up", 60), clamped("i", "Down", "Up", 60),
        wrapping("", "Right", "Left", 0, 0, 359, 0, 359), clamped("", "F5", "F6", 57)},
       {}, {"x", "F12 x"}},
      // f follows from L and XL when L changes, and XL from the amplitudes: f settled last decides them all. L
      // can take f far beyond its range (to about 30 kHz), hence the many presses.
      {"XL", "5 a", {"u", "i"},
       {clamped("u", "Down", "Up", 180), clamped("i", "Down", "Up", 180), clamped("", "Left", "Right", 3000)},
       {"F5", "F6"}, {"x", "F12 x"}},
      {"Xc", "5 b", {"u", "i"},
       {clamped("u", "Down", "Up", 180), clamped("i", "Down", "Up", 180), clamped("", "Left", "Right", 3000)},
       {"F7", "F8"}, {"x", "F12 x"}},
      // Every change of L or C puts the cursor on the resonance frequency, so it is settled after them.
      {"series L-C", "5 c", {"u", "i"},
       {clamped("u", "Down", "Up", 290), clamped("i", "Down", "Up", 290), clamped("", "F5", "F6", 77),
        clamped("", "F7", "F8", 77), clamped("", "Left", "Right", 1000)},
       {}, {"x", "F12 x"}},
      {"series R-L and R-C", "6", {"1", "2"},
       {clamped("1", "Down", "Up", 100), clamped("1", "Left", "Right", 190), clamped("1", "F3", "F4", 150),
        clamped("2", "Down", "Up", 100), clamped("2", "Left", "Right", 190), clamped("2", "F3", "F4", 150),
        clamped("", "F5", "F6", 77), clamped("", "F7", "F8", 77)},
       {}, {"x", "F12 x", "F10 x"}},
      {"parallel R-L and R-C", "7", {"1", "2"},
       {clamped("1", "Down", "Up", 100), clamped("1", "Left", "Right", 190), clamped("1", "F3", "F4", 150),
        clamped("2", "Down", "Up", 100), clamped("2", "Left", "Right", 190), clamped("2", "F3", "F4", 150),
        clamped("", "F5", "F6", 77), clamped("", "F7", "F8", 77)},
       {}, {"x", "F12 x", "F10 x"}},
      {"AC power", "8", {"u", "i"},
       {clamped("u", "Down", "Up", 80), wrapping("u", "Right", "Left", 60, 0, 359, 0, 359),
        clamped("i", "Down", "Up", 80), wrapping("i", "Right", "Left", 0, 0, 359, 0, 359),
        clamped("", "F5", "F6", 57)},
       {}, {"x", "F12 x"}},
  };
  return pages;
}

// A parameterised test's name for a page: its entry keys, "page_5_a".
inline std::string walk_page_name(const ::testing::TestParamInfo<WalkPage>& page_info) {
  std::string name;
  for (const char c : page_info.param.entry_keys) name += c == ' ' ? '_' : c;
  return "page_" + name;
}

// One step of a walk: a key pressed `count` times, or a round trip.
struct WalkStep {
  std::string keys;
  int count = 1;
};

// Where a clamped value ends: at one end, then `back` steps towards the other; or, untouched, where the walk
// left it (a direct path: at its entry value).
struct Settling {
  bool touched = true;
  bool at_high = false;
  int back = 0;
};

// The final values of a walk: how each clamped value is settled, the selection at the end; and for a direct path
// alone, the wrapping values.
struct WalkTarget {
  std::vector<Settling> settlings;  // one for every value; unused for wrapping ones
  std::size_t final_selection = 0;
  std::vector<int> wrapping_values;  // one for every value; unused for clamped ones
};

inline std::string token(std::string_view key, int count) {
  if (count == 1) return std::string(key);
  return std::string(key) + "*" + std::to_string(count);
}

inline void append(std::string& script, std::string_view keys) {
  if (keys.empty()) return;
  if (!script.empty()) script += ' ';
  script += keys;
}

// The wrapping values as the page's rules leave them after the steps, each by its selection.
inline std::vector<int> wrapping_values_after(const WalkPage& page, const std::vector<WalkStep>& steps) {
  std::vector<int> values(page.values.size());
  for (std::size_t k = 0; k < page.values.size(); ++k) values[k] = page.values[k].entry;
  std::string_view selection = page.selections.empty() ? "" : page.selections.front();
  for (const WalkStep& step : steps) {
    for (std::string_view s : page.selections)
      if (step.keys == s) selection = s;
    for (std::size_t k = 0; k < page.values.size(); ++k) {
      const WalkValue& v = page.values[k];
      if (v.kind != WalkValue::Kind::wrapping || (!v.selection.empty() && v.selection != selection)) continue;
      for (int n = 0; n < step.count; ++n) {
        if (step.keys == v.plus) values[k] = values[k] + 1 > v.high ? v.after_high : values[k] + 1;
        if (step.keys == v.minus) values[k] = values[k] - 1 < v.low ? v.after_low : values[k] - 1;
      }
    }
  }
  return values;
}

// The keys from the entry values to the wrapping values, each within its range, no wrap needed.
inline std::string wrapping_route(const WalkPage& page, const std::vector<int>& values) {
  std::string script;
  for (std::size_t k = 0; k < page.values.size(); ++k) {
    const WalkValue& v = page.values[k];
    if (v.kind != WalkValue::Kind::wrapping || values[k] == v.entry) continue;
    append(script, v.selection);
    const int difference = values[k] - v.entry;
    append(script, token(difference > 0 ? v.plus : v.minus, difference > 0 ? difference : -difference));
  }
  return script;
}

// Steps of a tenth may add up to a hair less than the range, so a settling presses a few times more.
inline int settling_presses(const WalkValue& v) { return v.presses + v.presses / 8 + 2; }

// Each selection's values settled while F12 holds the picture, the shared ones last; then a pass for every
// selection, so that each part of the page shows its final values, and the final selection.
inline std::string settling_suffix(const WalkPage& page, const WalkTarget& target) {
  std::string script;
  std::vector<std::string_view> groups(page.selections.begin(), page.selections.end());
  groups.emplace_back("");
  for (std::string_view group : groups) {
    std::string held;
    for (std::size_t k = 0; k < page.values.size(); ++k) {
      const WalkValue& v = page.values[k];
      if (v.kind != WalkValue::Kind::clamped || v.selection != group) continue;
      const Settling& s = target.settlings[k];
      if (!s.touched) continue;
      append(held, token(s.at_high ? v.plus : v.minus, settling_presses(v)));
      if (s.back > 0) append(held, token(s.at_high ? v.minus : v.plus, s.back));
    }
    if (held.empty()) continue;
    append(script, group);
    append(script, "F12");
    append(script, held);
    append(script, "x");
  }
  for (std::string_view s : page.selections) append(script, s);
  if (!page.selections.empty()) append(script, page.selections[target.final_selection]);
  return script;
}

// The direct path to the target alone: its wrapping values and its settled ones.
inline std::string direct_script(const WalkPage& page, const WalkTarget& target) {
  std::string script(page.entry_keys);
  append(script, wrapping_route(page, target.wrapping_values));
  append(script, settling_suffix(page, target));
  return script;
}

inline std::string steps_script(const std::vector<WalkStep>& steps) {
  std::string script;
  for (const WalkStep& step : steps) append(script, token(step.keys, step.count));
  return script;
}

// The walk's script and the direct path to the same values.
struct WalkScripts {
  std::string walk;
  std::string direct;
};

inline WalkScripts walk_scripts(const WalkPage& page, const std::vector<WalkStep>& prefix, const WalkTarget& target) {
  const std::string suffix = settling_suffix(page, target);
  WalkScripts scripts{std::string(page.entry_keys), std::string(page.entry_keys)};
  append(scripts.walk, steps_script(prefix));
  append(scripts.walk, suffix);
  append(scripts.direct, wrapping_route(page, wrapping_values_after(page, prefix)));
  append(scripts.direct, suffix);
  return scripts;
}

class WalkMaker {
 public:
  explicit WalkMaker(std::uint64_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

  // Mostly single presses and short runs, now and then a run across much of a range, and visits away and back.
  std::vector<WalkStep> prefix(const WalkPage& page, int longest) {
    std::vector<std::string_view> value_keys(page.other_value_keys.begin(), page.other_value_keys.end());
    int widest = 1;
    for (const WalkValue& v : page.values) {
      value_keys.push_back(v.minus);
      value_keys.push_back(v.plus);
      widest = std::max(widest, std::min(600, v.kind == WalkValue::Kind::clamped ? v.presses : v.high - v.low + 1));
    }
    std::vector<WalkStep> steps;
    const int length = 1 + below(longest);
    for (int n = 0; n < length; ++n) {
      const int kind = below(100);
      if (kind < 12 && !page.selections.empty()) {
        steps.push_back({std::string(page.selections[static_cast<std::size_t>(below(static_cast<int>(page.selections.size())))])});
      } else if (kind < 20 && !page.round_trips.empty()) {
        steps.push_back({std::string(page.round_trips[static_cast<std::size_t>(below(static_cast<int>(page.round_trips.size())))])});
      } else {
        const std::string_view key = value_keys[static_cast<std::size_t>(below(static_cast<int>(value_keys.size())))];
        const int reach = below(100);
        const int count = reach < 60 ? 1 + below(3) : reach < 92 ? 1 + below(30) : 1 + below(widest);
        steps.push_back({std::string(key), count});
      }
    }
    return steps;
  }

  // Every clamped value at a random end and a random number of steps back; for a direct path alone, now and then
  // one is left untouched. Every wrapping value anywhere in its range.
  enum class Untouched { never, sometimes };
  WalkTarget target(const WalkPage& page, Untouched untouched) {
    WalkTarget t;
    for (const WalkValue& v : page.values) {
      Settling s;
      if (v.kind == WalkValue::Kind::clamped) {
        s.touched = untouched == Untouched::never || below(4) != 0;
        s.at_high = below(2) == 1;
        s.back = below(v.presses + 1);
      }
      t.settlings.push_back(s);
      t.wrapping_values.push_back(v.kind == WalkValue::Kind::wrapping ? v.low + below(v.high - v.low + 1) : 0);
    }
    if (!page.selections.empty()) t.final_selection = static_cast<std::size_t>(below(static_cast<int>(page.selections.size())));
    return t;
  }

 private:
  std::mt19937_64 random_;
};

// A walk made shorter while it still fails: whole steps left out, then runs of presses halved.
template <typename Fails>
std::vector<WalkStep> shrink_walk(std::vector<WalkStep> steps, const Fails& fails, int tries_left = 300) {
  bool shorter = true;
  while (shorter && tries_left > 0) {
    shorter = false;
    for (std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2); chunk >= 1 && tries_left > 0; chunk /= 2) {
      for (std::size_t at = 0; at + chunk <= steps.size() && tries_left > 0;) {
        std::vector<WalkStep> fewer = steps;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at), fewer.begin() + static_cast<std::ptrdiff_t>(at + chunk));
        --tries_left;
        if (fails(fewer)) {
          steps = std::move(fewer);
          shorter = true;
        } else {
          at += chunk;
        }
      }
      if (chunk == 1) break;
    }
    for (std::size_t at = 0; at < steps.size() && tries_left > 0; ++at) {
      while (steps[at].count > 1 && tries_left > 0) {
        std::vector<WalkStep> less = steps;
        less[at].count /= 2;
        --tries_left;
        if (!fails(less)) break;
        steps = std::move(less);
        shorter = true;
      }
    }
  }
  return steps;
}

// How many walks or states a property test tries per page: its CI number, or the number in the variable.
inline int tries_per_page(const char* variable, int ci_number) {
  if (const char* text = std::getenv(variable)) {
    const long n = std::strtol(text, nullptr, 10);
    if (n > 0) return static_cast<int>(n);
  }
  return ci_number;
}

}  // namespace volt::testing
