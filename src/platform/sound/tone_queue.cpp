/*
 * End times stay in playing order: dropping compacts towards the front, adding chains onto the
 * back.
 */
#include "platform/sound/tone_queue.h"

namespace volt {

void ToneQueue::drop_finished(std::int64_t now) {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < count_; ++k)
    if (ends_us_[k] > now) ends_us_[kept++] = ends_us_[k];
  count_ = kept;
}

std::int64_t ToneQueue::add(std::int64_t now, std::int64_t length_us) {
  // Without drop_finished(now) first, an ended tone could put this start in the past.
  const std::int64_t start = count_ > 0 ? ends_us_[count_ - 1] : now;
  ends_us_[count_++] = start + length_us;
  return ends_us_[count_ - 1];
}

}  // namespace volt
