/*
 * Derives the settle deadline afresh from the stored waiting moment at each query, so the check
 * that throws and the forecast of the next limit agree.
 */
#include "platform/run_limits.h"

#include <algorithm>

namespace volt {

void RunLimits::note_waiting_for_input(std::int64_t now, const KeyScript& script) {
  // Only the first such wait is kept; if later ones replaced it, the settle deadline would keep
  // receding.
  if (!waiting_after_script_us_ && script.done()) waiting_after_script_us_ = now;
}

std::optional<std::int64_t> RunLimits::script_answered_us(const KeyScript& script) const {
  if (!waiting_after_script_us_) return std::nullopt;
  // Waiting noted at 500 and a script finished at 800 give 800, so a settle time of 200 ends at
  // 1000, not 700.
  return std::max(*waiting_after_script_us_, script.finished_at_us());
}

std::optional<std::int64_t> RunLimits::settle_deadline_us(const KeyScript& script) const {
  const auto answered = script_answered_us(script);
  if (!settle_us_ || !answered) return std::nullopt;
  return *answered + *settle_us_;
}

void RunLimits::check(std::int64_t now, const KeyScript& script) const {
  if (const auto settle = settle_deadline_us(script); settle && now >= *settle) throw EndProgram{0, RunEnd::settle};
  if (time_limit_us_ && now >= *time_limit_us_) throw EndProgram{3, RunEnd::time_limit};
}

std::optional<std::int64_t> RunLimits::next_limit_us(const KeyScript& script) const {
  const auto settle = settle_deadline_us(script);
  if (settle && time_limit_us_) return std::min(*settle, *time_limit_us_);
  // At most one limit is known here; with neither, the result is empty.
  return settle ? settle : time_limit_us_;
}

}  // namespace volt
