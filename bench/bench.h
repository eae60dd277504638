#pragma once
// What the benchmark files share: the names the goal summary looks for, and the registration of the benchmarks
// that are made from tables.

#include <string_view>

namespace volt::bench {

inline constexpr std::string_view page_first_drawing_prefix = "PageFirstDrawing/";
inline constexpr std::string_view page_pass_prefix = "PagePass/";
inline constexpr std::string_view frame_copy_name = "CopyOfOneFrame";
inline constexpr std::string_view event_check_name = "EventCheckWithNothingPending";
inline constexpr std::string_view present_name = "PresentOfAFullFrameAt1080p";
inline constexpr std::string_view tour_name = "TourOfEveryPage";
inline constexpr std::string_view tour_memory_name = "TourOfEveryPagePeakMemory";
// The tour's counters: program time covered per real second, and the peak resident size of a headless run.
inline constexpr std::string_view speedup_counter = "program_s_per_real_s";
inline constexpr std::string_view peak_memory_counter = "peak_MiB";

void register_page_benchmarks();

}  // namespace volt::bench
