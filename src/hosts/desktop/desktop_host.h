#pragma once
// The host in a desktop window (SDL2): the picture filling the window, the keyboard, square-wave tones and
// screenshots on Print or Ctrl+S, on the real clock.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/sharp_picture.h"
#include "hosts/common/square_wave.h"
#include "platform/host.h"
#include "platform/timing.h"

namespace volt {

enum class WindowMode { windowed, fullscreen };
enum class Sound { on, muted };
// Sharp: as large as the window allows, by any factor (see SharpPicture). Whole: by whole factors only, the
// exact pixels.
enum class Scaling { sharp, whole };

struct WindowSettings {
  // Set: the window opens at this whole factor (at most the largest that fits the screen) and keeps to whole
  // factors. Unset: it opens at the largest whole factor that fits and fills any size sharply.
  std::optional<int> scale;
  WindowMode mode = WindowMode::windowed;
  Sound sound = Sound::on;
  // The Print key's PNG: file pixels a side per program pixel.
  int picture_scale = 1;
};

// The largest whole factor by which the 640 x 480 picture fits into width x height; at least 1.
int whole_scale(int width, int height);
// Where the picture goes in an output of width x height, centred: the largest 4:3 area, or the largest whole
// factor; never smaller than once, where the output is (the window's smallest size is that).
SDL_Rect picture_rect(int width, int height, Scaling scaling);

// The band under the picture that a lesson's caption takes: each text line at least 2.5 % of the window's height,
// drawn in the 8 x 16 cell font at a whole factor so that it stays sharp.
struct CaptionBand {
  int glyph_scale = 0;  // 0: no caption
  int height = 0;
};
CaptionBand caption_band(int window_height, std::size_t lines);

class DesktopHost final : public Host {
 public:
  // Opens the window, and the sound unless muted; null when there is no display for a window. A machine
  // without sound runs silently.
  static std::unique_ptr<DesktopHost> open(const WindowSettings& settings);
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  ~DesktopHost() override;

  void present(const Frame& frame) override;
  // Besides the program's input this serves the window itself: Alt+Enter, Print and Ctrl+S, resizing.
  void poll_input(InputSink& sink) override;
  std::int64_t now_us() override;
  // Sleeps in the window system's event wait, so input wakes it and waiting costs no processor time.
  void sleep_until(std::int64_t time_us) override;
  void queue_tone(int hz, std::int64_t duration_us) override;
  // A person watches: the picture of an animation step is kept for a display frame.
  std::int64_t display_frame_us() const override { return display_frame_length_us; }

  // The window's title from now on (a lesson's step), at once: it replaces a notice shown meanwhile.
  void set_title(const std::string& title);

  // Lines shown under the picture in the window's own area (a lesson's step: its title, caption and counter);
  // the picture gives up the room they need. None: the picture alone.
  void set_caption(std::vector<std::string> lines);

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
  // Takes the keyboard from the desktop in full screen, and gives it back in a window.
  void take_keyboard_when_full();
  void save_screenshot();
  // Shows text in the window's title for a few seconds, then the title again.
  void show_notice(const std::string& text);
  void restore_title_when_due();
  // Draws rows first ... last of the last frame into the picture, and shows them in the window.
  void draw_rows(int first, int last);
  // Shows the whole picture anew, with black around it: after a resize, or when the window was uncovered.
  void redraw_window();
  bool tones_playing() const;
  // Where the picture goes in the window now, above the caption's band.
  SDL_Rect picture_place(const SDL_Surface* window) const;
  void draw_caption(SDL_Surface* window) const;
  // Scales the picture's rows first ... last to the window's size and copies them there; gives the part of the
  // window that changed.
  std::optional<SDL_Rect> show_scaled(SDL_Surface* window, int first, int last);

  std::chrono::steady_clock::time_point start_;
  SDL_Window* window_ = nullptr;
  // The picture at scale 1 in the window's own pixel format; only the rows that changed are redrawn and copied
  // to the window, so that a blinking prompt costs next to nothing.
  SDL_Surface* picture_ = nullptr;
  Scaling scaling_ = Scaling::sharp;
  SharpPicture sharp_;
  // The scaled picture, in the picture's format; copied (and converted, if need be) to the window.
  SDL_Surface* scaled_ = nullptr;
  // When the title shows the program's name again after a notice; none while it does.
  std::optional<std::int64_t> notice_until_us_;
  std::string title_ = "Voltarikum";  // as window_title
  std::vector<std::string> caption_;  // code page 437
  SDL_AudioDeviceID audio_ = 0;
  int audio_buffer_ms_ = 0;
  // Played on the audio device's thread: touched here only with the device locked.
  std::unique_ptr<SquareWave> wave_;
  // The last frame presented: Print and Ctrl+S save it, and a resized or uncovered window shows it again.
  Canvas::Pixels shown_pixels_{};
  Palette shown_palette_{};
  bool shown_any_ = false;
  bool closed_ = false;
  int picture_scale_ = 1;
};

}  // namespace volt
