#pragma once
// A program run with the reactance choice behind menu key "5".

#include <string>
#include <string_view>

#include "support/program_run.h"
#include "support/screen_checks.h"
#include "topics/reactance/reactance_choice.h"

namespace volt::testing {

inline MenuTable reactance_pages() { return MenuTable{{"5", choose_reactance_page}}; }

// The page is entered first; keys typed while the menu or the choice still blinks would wait in the keyboard.
inline std::string on_xl_page(std::string_view keys) { return "5 a " + std::string(keys); }
inline std::string on_xc_page(std::string_view keys) { return "5 b " + std::string(keys); }

// The texts drawn after the last one with this text at (x, y): what the last redraw added after it.
inline std::vector<TraceRecord> texts_after_last(const RecordingTrace& trace, int x, int y, std::string_view text) {
  std::vector<TraceRecord> after;
  for (const TraceRecord& r : trace.records) {
    if (r.op != "text") continue;
    if (r.x == x && r.y == y && r.text == text)
      after.clear();
    else
      after.push_back(r);
  }
  return after;
}

}  // namespace volt::testing
