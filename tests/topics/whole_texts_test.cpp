// Every text of the picture is whole and stands apart, at every state the ranges allow: over both ends of every
// value's range and random states of every page with values, each text of the last pass and each text the page
// drew once at its entry shows all its ink in its colour at the end (no later fill or drawing took a piece), and
// no two of them meet, except the few pairs below that the pages' own formulas put together. A failure is reported
// with the shortest state found that still shows it, as a key script to replay:
//   build/release/voltarikum --headless --keys '…' --screenshot x.png
//
// CI tries the ends and some dozens of random states per page; VOLTARIKUM_STATES sets the number of random
// states, e.g.
//   VOLTARIKUM_STATES=5000 build/release/voltarikum_tests --gtest_filter='WholeTexts*'

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/run.h"
#include "support/page_walks.h"
#include "support/program_run.h"
#include "support/text_ink.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TextInk;
using testing::TraceRecord;
using testing::WalkPage;
using testing::WalkTarget;
using testing::WalkValue;

constexpr int ci_random_states_per_page = 40;
constexpr int footer_top_y = 464;

// Texts that meet at some states because the page places them so: each pair by its two texts' beginnings.
struct MeetingPair {
  std::string_view page;
  std::string_view first;
  std::string_view second;
};
// Where two pointers lie on one line or both are short, their labels stand where their tips are and meet.
const MeetingPair meeting_pairs[] = {
    // The voltage's and the current's pointer at their smallest amplitudes, side by side.
    {"5 a", "IL", "UL"},
    {"5 b", "Ic", "Uc"},
    // The strip's XL and Xc labels, when both pointers are short.
    {"5 c", "XL", "Xc"},
    // The current and UR lie on the same axis, and so do the total voltage's label at a small UL.
    {"6", "UR", "I"},
    {"6", "I", "Uges"},
    // The voltage and IR lie on the same axis; Iges comes close to IR where the branch current is small.
    {"7", "IR", "U"},
    {"7", "Iges", "IR"},
    // A large Ic raises circuit 2's current labels to the heading of its current triangle.
    {"7", "Stromdreieck", "Iges"},
    {"7", "Stromdreieck", "Ic"},
};

bool may_meet(const WalkPage& page, const TraceRecord& a, const TraceRecord& b) {
  for (const MeetingPair& pair : meeting_pairs) {
    if (pair.page != page.entry_keys) continue;
    if ((a.text.starts_with(pair.first) && b.text.starts_with(pair.second)) ||
        (b.text.starts_with(pair.first) && a.text.starts_with(pair.second)))
      return true;
  }
  return false;
}

std::vector<TraceRecord> texts_of(const ProgramRun& r) {
  std::vector<TraceRecord> texts;
  for (const TraceRecord& t : r.trace.records)
    if (t.op == "text") texts.push_back(t);
  return texts;
}

// The script's last press alone, and the script before it.
std::pair<std::string, std::string> split_last_press(const std::string& script) {
  const std::size_t blank = script.rfind(' ');
  const std::string before = blank == std::string::npos ? "" : script.substr(0, blank);
  const std::string last = script.substr(blank == std::string::npos ? 0 : blank + 1);
  const std::size_t star = last.find('*');
  if (star == std::string::npos) return {before, last};
  const int count = std::stoi(last.substr(star + 1));
  const std::string key = last.substr(0, star);
  std::string rest = before;
  if (count > 1) testing::append(rest, testing::token(key, count - 1));
  return {rest, key};
}

using Place = std::tuple<int, int, int, std::string>;
Place place_of(const TraceRecord& t) { return {t.x, t.y, t.font, t.text}; }

// The texts drawn after the script's last press, with the run that drew them.
struct LastPass {
  std::unique_ptr<ProgramRun> run;
  std::vector<TraceRecord> texts;
};

LastPass last_pass(const std::string& script) {
  const auto [before, last] = split_last_press(script);
  ProgramRun earlier(program_pages());
  earlier.run(before);
  const std::size_t drawn_before = texts_of(earlier).size();
  LastPass pass{std::make_unique<ProgramRun>(program_pages()), {}};
  pass.run->run(script);
  const std::vector<TraceRecord> all = texts_of(*pass.run);
  for (std::size_t k = drawn_before; k < all.size(); ++k) pass.texts.push_back(all[k]);
  return pass;
}

// The texts a page draws once at its entry: those of its entry that no pass at the entry values draws again.
std::vector<TraceRecord> static_texts(const WalkPage& page) {
  const LastPass entry = last_pass(std::string(page.entry_keys));
  std::vector<Place> redrawn;
  std::vector<std::string_view> keys(page.selections.begin(), page.selections.end());
  if (keys.empty()) keys.emplace_back("x");
  for (std::string_view key : keys)
    for (const TraceRecord& t : last_pass(std::string(page.entry_keys) + " " + std::string(key)).texts)
      redrawn.push_back(place_of(t));
  std::vector<TraceRecord> once;
  for (const TraceRecord& t : entry.texts)
    if (std::find(redrawn.begin(), redrawn.end(), place_of(t)) == redrawn.end()) once.push_back(t);
  return once;
}

// What is wrong with the picture after the script, or nothing.
std::optional<std::string> fault_after(const WalkPage& page, const std::vector<TraceRecord>& once,
                                       const std::string& script) {
  const LastPass pass = last_pass(script);
  const Canvas& screen = pass.run->platform->canvas();
  const int background = pass.run->program.colours.background_colour;
  // The picture's texts, each once: a text drawn again where it stood is the same text.
  std::vector<TextInk> texts;
  std::vector<Place> seen;
  for (const std::vector<TraceRecord>* group : {&pass.texts, &once})
    for (const TraceRecord& t : *group) {
      if (t.colour == background || t.colour == 0) continue;  // drawn to erase
      if (std::find(seen.begin(), seen.end(), place_of(t)) != seen.end()) continue;
      seen.push_back(place_of(t));
      texts.push_back(testing::ink_of(t));
    }
  // F12 gives the footer's legend to the banner, and the page leaves the banner there.
  const bool frozen = script.find("F12") != std::string::npos;
  for (const TextInk& t : texts) {
    if (frozen && t.text.y >= footer_top_y) continue;
    if (const int cut = testing::first_cut_pixel(t, screen, background); cut >= 0)
      return testing::describe(t.text) + " is cut at " + testing::where(cut);
  }
  for (std::size_t a = 0; a < texts.size(); ++a) {
    if (!testing::has_letter_or_digit(texts[a].text.text)) continue;
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      if (!testing::has_letter_or_digit(texts[b].text.text) || may_meet(page, texts[a].text, texts[b].text)) continue;
      if (const int at = testing::first_meeting_pixel(texts[a], texts[b]); at >= 0)
        return testing::describe(texts[a].text) + " and " + testing::describe(texts[b].text) + " meet at " +
               testing::where(at);
    }
  }
  return std::nullopt;
}

// A failing state made simpler while it still fails: values left untouched, steps back halved, wrapping values
// moved halfway to their entry.
WalkTarget shrink_state(const WalkPage& page, WalkTarget target, const std::vector<TraceRecord>& once) {
  const auto fails = [&](const WalkTarget& t) {
    return fault_after(page, once, testing::direct_script(page, t)).has_value();
  };
  bool simpler = true;
  int tries_left = 200;
  while (simpler && tries_left > 0) {
    simpler = false;
    for (std::size_t k = 0; k < page.values.size() && tries_left > 0; ++k) {
      const WalkValue& v = page.values[k];
      WalkTarget t = target;
      if (v.kind == WalkValue::Kind::clamped) {
        if (t.settlings[k].touched && t.settlings[k].back == 0) t.settlings[k].touched = false;
        else if (t.settlings[k].touched) t.settlings[k].back /= 2;
        else continue;
      } else {
        if (t.wrapping_values[k] == v.entry) continue;
        t.wrapping_values[k] = v.entry + (t.wrapping_values[k] - v.entry) / 2;
      }
      --tries_left;
      if (fails(t)) {
        target = t;
        simpler = true;
      }
    }
  }
  return target;
}

// Each clamped value at each end with the others where the page starts, each wrapping value at each end too.
std::vector<WalkTarget> end_states(const WalkPage& page) {
  WalkTarget entry;
  for (const WalkValue& v : page.values) {
    entry.settlings.push_back({.touched = false});
    entry.wrapping_values.push_back(v.entry);
  }
  std::vector<WalkTarget> states = {entry};
  for (std::size_t k = 0; k < page.values.size(); ++k)
    for (const bool high : {false, true}) {
      WalkTarget t = entry;
      const WalkValue& v = page.values[k];
      if (v.kind == WalkValue::Kind::clamped) t.settlings[k] = {.touched = true, .at_high = high, .back = 0};
      else t.wrapping_values[k] = high ? v.high : v.low;
      // With the value's own part of the page selected at the end.
      for (std::size_t s = 0; s < page.selections.size(); ++s)
        if (page.selections[s] == v.selection) t.final_selection = s;
      states.push_back(t);
    }
  // All at their lower ends, all at their upper ends, for every final selection.
  for (const bool high : {false, true})
    for (std::size_t s = 0; s < std::max<std::size_t>(1, page.selections.size()); ++s) {
      WalkTarget t = entry;
      for (std::size_t k = 0; k < page.values.size(); ++k) {
        const WalkValue& v = page.values[k];
        if (v.kind == WalkValue::Kind::clamped) t.settlings[k] = {.touched = true, .at_high = high, .back = 0};
        else t.wrapping_values[k] = high ? v.high : v.low;
      }
      t.final_selection = s;
      states.push_back(t);
    }
  return states;
}

class WholeTexts : public ::testing::TestWithParam<WalkPage> {};

TEST_P(WholeTexts, EveryTextIsWholeAndApartAtTheEndsOfTheRangesAndAtRandomStates) {
  const WalkPage& page = GetParam();
  const std::vector<TraceRecord> once = static_texts(page);
  ASSERT_FALSE(once.empty()) << "the page's title and frame texts";
  std::vector<WalkTarget> states = end_states(page);
  testing::WalkMaker maker(std::hash<std::string_view>{}(page.name) + 1);
  // The page as it opens, and after each visit away and back: what the entry and the return draw.
  std::vector<std::string> visits = {std::string(page.entry_keys)};
  for (std::string_view trip : page.round_trips) visits.push_back(std::string(page.entry_keys) + " " + std::string(trip));
  for (const std::string& script : visits)
    if (const auto fault = fault_after(page, once, script)) ADD_FAILURE() << page.name << ": " << *fault << "\n  keys: " << script;
  const int random_states = testing::tries_per_page("VOLTARIKUM_STATES", ci_random_states_per_page);
  for (int n = 0; n < random_states; ++n) states.push_back(maker.target(page, testing::WalkMaker::Untouched::sometimes));
  for (const WalkTarget& state : states) {
    if (!fault_after(page, once, testing::direct_script(page, state))) continue;
    const WalkTarget simplest = shrink_state(page, state, once);
    const std::string script = testing::direct_script(page, simplest);
    FAIL() << page.name << ": " << fault_after(page, once, script).value_or("?") << "\n  keys: " << script;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, WholeTexts, ::testing::ValuesIn(testing::walk_pages()), testing::walk_page_name);

}  // namespace
}  // namespace volt
