#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run.h"
#include "hosts/common/catch_up_host.h"
#include "hosts/common/forwarding_host.h"
#include "hosts/common/lesson.h"
#include "hosts/desktop/desktop_host.h"
#include "platform/keys/keyboard.h"

namespace volt {

namespace {

WindowSettings window_settings(const Options& options) {
  WindowSettings settings;
  settings.scale = options.scale;
  settings.picture_scale = options.picture_scale;
  settings.mode = options.fullscreen ? WindowMode::fullscreen : WindowMode::windowed;
  settings.sound = options.mute ? Sound::muted : Sound::on;
  return settings;
}

std::unique_ptr<DesktopHost> open_window(const Options& options) {
  auto host = DesktopHost::open(window_settings(options));
  if (!host) std::cerr << "voltarikum: no display for a window; run it with --headless, or use the web build\n";
  return host;
}

// The presenter's key a press is, while a lesson is open.
std::optional<LessonKey> lesson_key(KeyPress key) {
  if (key.code != 0) return std::nullopt;
  switch (key.scan) {
    case scan::page_down: return LessonKey::next;
    case scan::page_up: return LessonKey::previous;
    case scan::home: return LessonKey::first;
    case scan::end: return LessonKey::last;
    default: return std::nullopt;
  }
}

// The window while a lesson is open: the presenter's keys end the step's run and say where to go, "." blanks the
// picture (except while the program reads a line, where it is the decimal point), every other key is the
// program's.
class LessonWindow final : public ForwardingHost, private InputSink {
 public:
  LessonWindow(DesktopHost& window, const Lesson& lesson) : ForwardingHost(window), window_(window), lesson_(lesson) {}

  void begin_step(Platform& platform) {
    platform_ = &platform;
    step_changed_ = false;
    show_values();
    window_.set_title(step_title());
    const LessonStep& step = lesson_.steps[at_.step];
    std::vector<std::string> caption{step.title};
    caption.insert(caption.end(), step.caption.begin(), step.caption.end());
    caption.push_back("Schritt " + std::to_string(at_.step + 1) + " von " + std::to_string(lesson_.steps.size()));
    window_.set_caption(std::move(caption));
  }
  // Whether the run ended for another step; otherwise the window was closed.
  bool step_changed() const { return step_changed_; }
  const LessonPosition& position() const { return at_; }

  void present(const Frame& frame) override {
    shown_pixels_ = &frame.pixels;
    shown_palette_ = &frame.palette;
    if (!blank_) window_.present(frame);
  }
  void poll_input(InputSink& sink) override {
    program_ = &sink;
    window_.poll_input(*this);
  }

 private:
  void key_down(KeyPress key) override {
    if (const auto step_key = lesson_key(key)) return step(*step_key);
    if (key.code == '.' && !platform_->reading_line()) return toggle_blank();
    program_->key_down(key);
  }
  void quit() override { program_->quit(); }

  // Another step starts the program afresh; the same step (its values uncovered or covered again) goes on.
  void step(LessonKey key) {
    const LessonPosition next = lesson_position_after(lesson_, at_, key);
    if (next.step != at_.step) {
      step_changed_ = true;
      program_->quit();
    }
    at_ = next;
    if (!step_changed_) show_values();
  }

  // Covering is an overlay on the picture: the platform shows the values covered or not at its next showing.
  void show_values() {
    platform_->set_computed_values(values_covered_at(lesson_, at_) ? ComputedValues::covered : ComputedValues::shown);
  }

  std::string step_title() const {
    return "Voltarikum - Schritt " + std::to_string(at_.step + 1) + " von " + std::to_string(lesson_.steps.size()) +
           ": " + lesson_.steps[at_.step].title;
  }

  void toggle_blank() {
    blank_ = !blank_;
    if (blank_) {
      window_.present(Frame{black_pixels_, black_palette_});
    } else if (shown_pixels_ != nullptr) {
      window_.present(Frame{*shown_pixels_, *shown_palette_});
    }
  }

  DesktopHost& window_;
  const Lesson& lesson_;
  LessonPosition at_;
  bool step_changed_ = false;
  Platform* platform_ = nullptr;
  InputSink* program_ = nullptr;
  bool blank_ = false;
  const Canvas::Pixels* shown_pixels_ = nullptr;
  const Palette* shown_palette_ = nullptr;
  Canvas::Pixels black_pixels_{};
  Palette black_palette_{};
};

}  // namespace

int run_desktop(const Options& options, KeyScript script) {
  Outputs outputs(options);
  const auto host = open_window(options);
  if (!host) return exit_no_display;
  const int status = run_on_host(*host, outputs, options, std::move(script), RunKind::window);
  // When the program ends by itself its last tones still sound; a closed window ends it at once.
  if (!host->closed()) host->finish_tones();
  return status;
}

int run_desktop_lesson(const Options& options, const Lesson& lesson) {
  const auto host = open_window(options);
  if (!host) return exit_no_display;
  LessonWindow window(*host, lesson);
  for (;;) {
    // Every step starts the program afresh and catches up with its script unseen.
    CatchUpHost catch_up(window);
    auto platform = std::make_unique<Platform>(catch_up);
    const std::string script = lesson.step_script(window.position().step);
    configure_run(*platform, options, KeyScript::parse(script), nullptr, RunKind::window);
    window.begin_step(*platform);
    const int status = run_program(*platform);
    if (!window.step_changed()) {
      if (!host->closed()) host->finish_tones();
      return status;
    }
  }
}

}  // namespace volt
