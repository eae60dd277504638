#pragma once
// The host in a desktop window (SDL2): the picture scaled by a whole factor, the keyboard, square-wave tones and
// Print-key screenshots, on the real clock.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "hosts/desktop/square_wave.h"
#include "platform/host.h"
#include "platform/timing.h"

namespace volt {

enum class WindowMode { windowed, fullscreen };
enum class Sound { on, muted };

struct WindowSettings {
  // Unset: the largest whole factor at which the window fits the screen's usable area.
  std::optional<int> scale;
  WindowMode mode = WindowMode::windowed;
  Sound sound = Sound::on;
};

// The largest whole factor by which the 640 x 480 picture fits into width x height; at least 1.
int whole_scale(int width, int height);
// Where the picture goes in an output of width x height: scaled by whole_scale and centred.
SDL_Rect picture_rect(int width, int height);

class DesktopHost final : public Host {
 public:
  // Opens the window, and the sound unless muted; null when there is no display for a window. A machine
  // without sound runs silently.
  static std::unique_ptr<DesktopHost> open(const WindowSettings& settings);
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  ~DesktopHost() override;

  void present(const Frame& frame) override;
  // Besides the program's input this serves the window itself: Alt+Enter, the Print key, resizing.
  void poll_input(InputSink& sink) override;
  std::int64_t now_us() override;
  // Sleeps in the window system's event wait, so input wakes it and waiting costs no processor time.
  void sleep_until(std::int64_t time_us) override;
  void queue_tone(int hz, std::int64_t duration_us) override;
  // A person watches: the picture of an animation step is kept for a display frame.
  std::int64_t display_frame_us() const override { return display_frame_length_us; }

  // The user closed the window (or interrupted the program).
  bool closed() const { return closed_; }
  // Lets the queued tones play out, so that the program's last jingle is heard; a close ends it early.
  void finish_tones();

 private:
  DesktopHost();
  bool open_window(const WindowSettings& settings);
  void open_sound();
  void handle_key_down(const SDL_KeyboardEvent& key, InputSink& sink);
  void handle_window_event(const SDL_WindowEvent& event);
  void toggle_fullscreen();
  void save_screenshot() const;
  // Draws rows first ... last of the last frame into the picture, and shows them in the window.
  void draw_rows(int first, int last);
  // Shows the whole picture anew, with black around it: after a resize, or when the window was uncovered.
  void redraw_window();
  bool tones_playing() const;

  std::chrono::steady_clock::time_point start_;
  SDL_Window* window_ = nullptr;
  // The picture at scale 1 in the window's own pixel format; only the rows that changed are redrawn and copied
  // to the window, so that a blinking prompt costs next to nothing.
  SDL_Surface* picture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  int audio_buffer_ms_ = 0;
  // Played on the audio device's thread: touched here only with the device locked.
  std::unique_ptr<SquareWave> wave_;
  // The last frame presented: the Print key saves it, and a resized or uncovered window shows it again.
  Canvas::Pixels shown_pixels_{};
  Palette shown_palette_{};
  bool shown_any_ = false;
  bool closed_ = false;
};

}  // namespace volt
