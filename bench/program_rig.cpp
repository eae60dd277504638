#include "program_rig.h"

#include <cassert>

#include "app/run.h"
#include "platform/timing.h"
#include "shell/program.h"

namespace volt::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The pause of an empty keyboard read, as in the program's own runs.
constexpr std::int64_t empty_read_pause_us = 1000;
// A generator pauses one or two ticks after each curve point; a prompt's half cycle (0.2 s) is four ticks, of
// which a wait lasts more than three, as it may begin anywhere in its first tick.
constexpr double animation_step_below_us = 3 * microseconds_per_tick;

WaitKind wait_kind(std::int64_t length_us) {
  if (length_us == empty_read_pause_us) return WaitKind::empty_read;
  if (length_us == idle_wake_us) return WaitKind::key_wait;
  if (static_cast<double>(length_us) < animation_step_below_us) return WaitKind::animation_step;
  return WaitKind::long_delay;
}

}  // namespace

KeyPress script_key(std::string_view name) {
  if (const auto key = named_key(name)) return *key;
  assert(name.size() == 1);
  return KeyPress{static_cast<std::uint8_t>(name.front()), 0};
}

// Virtual time as in the headless host; every wait that ends a run holds the program's thread until the
// benchmark lets it go again, with the next key or an order to leave the page or to end.
class ProgramRig::Host final : public volt::Host {
 public:
  void present(const Frame&) override {}

  void poll_input(InputSink& sink) override {
    if (key_) {
      sink.key_down(*key_);
      key_.reset();
    }
  }

  std::int64_t now_us() override { return now_us_; }

  void sleep_until(std::int64_t time_us) override {
    worked_ += Clock::now() - resumed_at_;
    const WaitKind kind = wait_kind(time_us - now_us_);
    if (kind == WaitKind::animation_step || kind == WaitKind::long_delay) ++timed_waits_;
    if (ends_run(kind)) hold(kind);
    if (time_us > now_us_) now_us_ = time_us;
    resumed_at_ = Clock::now();
  }

  void queue_tone(int, std::int64_t) override {}

  // --- the benchmark's side ---

  Pass run(std::optional<KeyPress> key, Until until, Order order) {
    std::unique_lock lock(mutex_);
    if (finished_) return {};
    key_ = key;
    until_ = until;
    order_ = order;
    worked_ = {};
    timed_waits_ = 0;
    held_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return held_ || finished_; });
    return pass_;
  }

  void wait_until_held() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_ || finished_; });
  }

  // The program has ended: nothing holds it any more.
  void finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
  }

  std::int64_t time_us() const { return now_us_; }

 private:
  bool ends_run(WaitKind kind) const {
    if (key_) return false;  // the key has not been taken yet
    if (order_ == Order::after_leave) return true;  // the menu, drawn after leaving the page, waits for its key
    if (kind == WaitKind::key_wait) return true;
    if (kind == WaitKind::empty_read && timed_waits_ > 0) return true;
    return until_ == Until::animation_step && kind == WaitKind::animation_step;
  }

  void hold(WaitKind kind) {
    std::unique_lock lock(mutex_);
    pass_ = {std::chrono::duration_cast<std::chrono::nanoseconds>(worked_), kind};
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_; });
    const Order order = order_;
    order_ = order == Order::leave ? Order::after_leave : order;
    lock.unlock();
    resumed_at_ = Clock::now();
    if (order == Order::leave) throw ReturnToMenu{};
    if (order == Order::end) throw EndProgram{0};
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool finished_ = false;
  std::optional<KeyPress> key_;
  Until until_ = Until::user_wait;
  Order order_ = Order::none;
  Pass pass_;

  std::int64_t now_us_ = 0;
  Clock::time_point resumed_at_ = Clock::now();
  Clock::duration worked_{};
  int timed_waits_ = 0;
};

ProgramRig::ProgramRig() : host_(std::make_unique<Host>()), platform_(std::make_unique<Platform>(*host_)) {
  platform_->set_empty_read_pause_us(empty_read_pause_us);
  thread_ = std::thread([this] { run_program_thread(); });
  host_->wait_until_held();
}

ProgramRig::~ProgramRig() {
  host_->run(std::nullopt, Until::user_wait, Order::end);
  thread_.join();
}

void ProgramRig::run_program_thread() {
  run_program(*platform_);
  host_->finish();
}

Pass ProgramRig::run(std::optional<KeyPress> key, Until until, Order order) { return host_->run(key, until, order); }

Pass ProgramRig::press(KeyPress key, Until until) { return run(key, until, Order::none); }

Pass ProgramRig::resume(Until until) { return run(std::nullopt, until, Order::none); }

Pass ProgramRig::back_to_menu() { return run(std::nullopt, Until::user_wait, Order::leave); }

std::int64_t ProgramRig::program_time_us() const { return host_->time_us(); }

}  // namespace volt::bench
