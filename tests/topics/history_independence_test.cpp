// The same values give the same picture, whatever the way there: for every page with values, random key walks
// (seeded) that end in the same values as a direct path from the entry must show the same colour at every pixel.
// A stale column, a pixel left by a longer value or a label that an earlier state left behind shows up as a
// difference. A failure is reported as the shortest walk found that still shows it, as two key scripts to replay:
//   build/release/voltarikum --headless --keys '…' --screenshot x.png
//
// CI tries a few hundred walks per page; VOLTARIKUM_WALKS sets another number, e.g.
//   VOLTARIKUM_WALKS=20000 build/release/voltarikum_tests --gtest_filter='HistoryIndependence*'

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "support/page_walks.h"
#include "support/program_run.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::WalkPage;
using testing::WalkStep;
using testing::WalkTarget;

constexpr int ci_walks_per_page = 300;
// Prefixes of up to this many steps; the shrinking makes a failing one short again.
constexpr int longest_prefix = 16;

using Picture = std::vector<Rgb>;

// The colours the screen shows at the end of the script: pages clear with the background role or with pixel
// value 0, which look the same.
Picture picture_after(const std::string& script) {
  ProgramRun r(program_pages());
  r.record_trace = false;
  r.run(script);
  const Palette palette = r.platform->palette();
  Picture shown;
  shown.reserve(r.platform->canvas().pixels().size());
  for (const std::uint8_t value : r.platform->canvas().pixels()) shown.push_back(palette[value]);
  return shown;
}

std::optional<std::size_t> first_difference(const Picture& a, const Picture& b) {
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].r != b[k].r || a[k].g != b[k].g || a[k].b != b[k].b) return k;
  return std::nullopt;
}

// The direct paths' pictures, kept for walks that share their target.
class Pictures {
 public:
  const Picture& of(const std::string& script) {
    auto it = pictures_.find(script);
    if (it == pictures_.end()) it = pictures_.emplace(script, picture_after(script)).first;
    return it->second;
  }

 private:
  std::map<std::string, Picture> pictures_;
};

std::string report(const WalkPage& page, const std::vector<WalkStep>& prefix, const WalkTarget& target,
                   std::size_t pixel) {
  const testing::WalkScripts s = testing::walk_scripts(page, prefix, target);
  std::ostringstream out;
  out << page.name << ": the walk and the direct path end in the same values but differ first at ("
      << pixel % screen_width << "," << pixel / screen_width << ")\n  walk:   " << s.walk << "\n  direct: " << s.direct;
  return out.str();
}

class HistoryIndependence : public ::testing::TestWithParam<WalkPage> {};

TEST_P(HistoryIndependence, WalksToTheSameValuesGiveTheSamePicture) {
  const WalkPage& page = GetParam();
  const int walks = testing::tries_per_page("VOLTARIKUM_WALKS", ci_walks_per_page);
  testing::WalkMaker maker(std::hash<std::string_view>{}(page.name));
  Pictures direct;
  WalkTarget target;
  for (int n = 0; n < walks; ++n) {
    // Three walks share a target, so that their direct path is drawn once.
    if (n % 3 == 0) target = maker.target(page, testing::WalkMaker::Untouched::never);
    const std::vector<WalkStep> prefix = maker.prefix(page, longest_prefix);
    const auto differs = [&](const std::vector<WalkStep>& steps) -> std::optional<std::size_t> {
      const testing::WalkScripts s = testing::walk_scripts(page, steps, target);
      return first_difference(picture_after(s.walk), direct.of(s.direct));
    };
    if (!differs(prefix)) continue;
    const std::vector<WalkStep> shortest =
        testing::shrink_walk(prefix, [&](const std::vector<WalkStep>& steps) { return differs(steps).has_value(); });
    FAIL() << report(page, shortest, target, differs(shortest).value_or(0)) << "\n  (walk " << n + 1 << " of "
           << walks << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, HistoryIndependence, ::testing::ValuesIn(testing::walk_pages()), testing::walk_page_name);

}  // namespace
}  // namespace volt
