#include "hosts/desktop/desktop_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <utility>

#include "hosts/common/changed_rows.h"
#include "hosts/common/output_file.h"
#include "hosts/desktop/key_map.h"
#include "hosts/common/picture_file.h"
#include "platform/keys/key_script.h"
#include "platform/text/cp437.h"
#include "platform/text/font.h"

namespace volt {

namespace {

constexpr const char* window_title = "Voltarikum";
constexpr int audio_rate_hz = 44100;
// About 23 ms at 44.1 kHz: short enough that a tone starts when it is queued, long enough never to run dry.
constexpr Uint16 audio_buffer_samples = 1024;
// A fifth of full scale: a square wave is loud, and this keeps it at a moderate volume.
constexpr std::int16_t tone_amplitude = 6000;
// A sleep looks at the clock again at least this often, in case the event wait returns late.
constexpr std::int64_t longest_event_wait_ms = 1000;
// How long finish_tones waits beyond the queued tones for the device to play its last buffers.
constexpr int tone_tail_ms = 100;
// How long the title shows a notice (where the Print key saved the screen): long enough to read a file name.
constexpr std::int64_t notice_us = 4'000'000;

// Libraries print their own complaints while SDL looks for a display or a sound device (Wayland without a
// session, ALSA without a card). Here that is noise: the program says itself what it lacks, in one line.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

// SDL falls back to drivers that show nothing; a window there would run unseen, so it counts as no display,
// unless SDL_VIDEODRIVER asks for one of them.
bool video_is_visible() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

void fill_audio(void* userdata, Uint8* stream, int length) {
  auto* wave = static_cast<SquareWave*>(userdata);
  wave->render(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                                       static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

// "voltarikum-YYYYMMDD-HHMMSS.png" in local time, with "-2", "-3", ... added while the name is taken.
std::string free_screenshot_name() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("voltarikum-") + stamp;
  std::string name = base + ".png";
  for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

// The whole factor the window opens at: the one asked for, but at most the largest that fits the screen (the
// usable area, or all of it for full screen), which is also the one taken when none is asked for.
int opening_scale(const WindowSettings& settings) {
  SDL_Rect room{};
  const bool fullscreen = settings.mode == WindowMode::fullscreen;
  if ((fullscreen ? SDL_GetDisplayBounds(0, &room) : SDL_GetDisplayUsableBounds(0, &room)) != 0) {
    return settings.scale.value_or(1);
  }
  const int fits = whole_scale(room.w, room.h);
  if (!settings.scale) return fits;
  if (*settings.scale <= fits) return *settings.scale;
  std::cerr << "voltarikum: --scale " << *settings.scale << " does not fit the screen (" << room.w << " x " << room.h
            << "); using --scale " << fits << "\n";
  return fits;
}

// Losing the display (a dropped remote session, a logout, the X server gone) ends the program with this status,
// that of a run that finds no display.
constexpr int display_lost_status = 1;
// Set once the window is open: the handler has nothing to build when it runs.
std::string display_lost_message;

extern "C" int on_display_lost(void*) { end_at_once(display_lost_message.c_str(), display_lost_status); }

// Xlib's own handler of a lost connection prints its complaint and calls exit(); this one says it in the
// program's words and cleans up. SDL loads Xlib at run time, so the handler is set in the library it loaded.
void end_cleanly_when_the_display_is_lost() {
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
  void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  if (auto* set = reinterpret_cast<SetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler"))) {
    const char* display = SDL_getenv("DISPLAY");
    display_lost_message = "lost the display";
    if (display != nullptr) display_lost_message.append(" ").append(message_excerpt(display));
    set(on_display_lost);
  }
  ::dlclose(x11);
}

}  // namespace

int whole_scale(int width, int height) { return std::max(1, std::min(width / screen_width, height / screen_height)); }

SDL_Rect picture_rect(int width, int height, Scaling scaling) {
  int w = 0;
  int h = 0;
  if (scaling == Scaling::whole) {
    w = screen_width * whole_scale(width, height);
    h = screen_height * whole_scale(width, height);
  } else if (width * screen_height <= height * screen_width) {
    w = width;
    h = width * screen_height / screen_width;
  } else {
    w = height * screen_width / screen_height;
    h = height;
  }
  w = std::max(w, screen_width);
  h = std::max(h, screen_height);
  return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

CaptionBand caption_band(int window_height, std::size_t lines) {
  if (lines == 0) return {};
  constexpr int cell_height = 16;
  // 2.5 % of the height, rounded up to whole glyph factors.
  const int scale = std::max(1, (window_height * 25 + 1000 * cell_height - 1) / (1000 * cell_height));
  const int line = cell_height * scale;
  return {scale, static_cast<int>(lines) * line + line / 2};
}

DesktopHost::DesktopHost() : start_(std::chrono::steady_clock::now()) {}

std::unique_ptr<DesktopHost> DesktopHost::open(const WindowSettings& settings) {
  // A menu that waits for a key is no reason to keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  bool started = false;
  {
    const QuietStderr quiet;
    started = SDL_Init(SDL_INIT_VIDEO) == 0 && video_is_visible();
  }
  if (!started) {
    SDL_Quit();
    return nullptr;
  }
  // X11 copies just the changed rows to the window; SDL's default there, a texture redrawn whole on every
  // update, costs a software OpenGL (a virtual screen, a machine without a graphics driver) a busy core.
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  end_cleanly_when_the_display_is_lost();
  std::unique_ptr<DesktopHost> host(new DesktopHost());
  host->picture_scale_ = settings.picture_scale;
  if (!host->open_window(settings)) return nullptr;
  if (settings.sound == Sound::on) host->open_sound();
  return host;
}

DesktopHost::~DesktopHost() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (scaled_ != nullptr) SDL_FreeSurface(scaled_);
  if (picture_ != nullptr) SDL_FreeSurface(picture_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool DesktopHost::open_window(const WindowSettings& settings) {
  scaling_ = settings.scale ? Scaling::whole : Scaling::sharp;
  const int scale = opening_scale(settings);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (settings.mode == WindowMode::fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                             screen_height * scale, flags);
  if (window_ == nullptr) return false;
  // Smaller than the picture at scale 1 would cut it off.
  SDL_SetWindowMinimumSize(window_, screen_width, screen_height);
  take_keyboard_when_full();
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  // In the window's format the scaled copy is a plain copy; other formats are converted on the way. The scaling
  // reads the rows as one array: 640 pixels of 4 bytes need no padding.
  const Uint32 format =
      surface->format->BytesPerPixel == 4 ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  picture_ = SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 32, format);
  if (picture_ == nullptr) return false;
  SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
  SDL_FillRect(picture_, nullptr, SDL_MapRGB(picture_->format, 0, 0, 0));
  SDL_StartTextInput();
  redraw_window();
  return true;
}

void DesktopHost::open_sound() {
  // Without a sound device the program runs silently: neither failure here is an error.
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  wave_ = std::make_unique<SquareWave>(audio_rate_hz, tone_amplitude);
  SDL_AudioSpec wanted{};
  wanted.freq = audio_rate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = audio_buffer_samples;
  wanted.callback = fill_audio;
  wanted.userdata = wave_.get();
  SDL_AudioSpec obtained{};
  // No format changes allowed: SDL converts for the device, and the wave is made at the rate it was built for.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (audio_ == 0) {
    wave_.reset();
    return;
  }
  audio_buffer_ms_ = static_cast<int>(1000 * obtained.samples / obtained.freq) + 1;
  SDL_PauseAudioDevice(audio_, 0);
}

void DesktopHost::present(const Frame& frame) {
  // Bands of changed rows closer than this are scaled as one: each band costs a blit and an update of its own.
  constexpr int band_gap_rows = 16;
  std::vector<std::pair<int, int>> bands{{0, screen_height - 1}};
  if (shown_any_ && frame.palette == shown_palette_) bands = changed_bands(shown_pixels_, frame.pixels, band_gap_rows);
  shown_pixels_ = frame.pixels;
  shown_palette_ = frame.palette;
  shown_any_ = true;
  for (const auto& [first, last] : bands) draw_rows(first, last);
}

void DesktopHost::draw_rows(int first, int last) {
  if (SDL_MUSTLOCK(picture_) && SDL_LockSurface(picture_) != 0) return;
  std::array<Uint32, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb c = shown_palette_[i];
    colours[i] = SDL_MapRGB(picture_->format, c.r, c.g, c.b);
  }
  for (int y = first; y <= last; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture_->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * picture_->pitch);
    const std::uint8_t* source = shown_pixels_.data() + static_cast<std::size_t>(y * screen_width);
    for (int x = 0; x < screen_width; ++x) row[x] = colours[source[x] & 15];
  }
  if (SDL_MUSTLOCK(picture_)) SDL_UnlockSurface(picture_);

  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (const auto shown = show_scaled(surface, first, last)) SDL_UpdateWindowSurfaceRects(window_, &*shown, 1);
}

std::optional<SDL_Rect> DesktopHost::show_scaled(SDL_Surface* window, int first, int last) {
  const SDL_Rect place = picture_place(window);
  if (sharp_.width() != place.w || sharp_.height() != place.h) {
    if (scaled_ != nullptr) SDL_FreeSurface(scaled_);
    scaled_ = SDL_CreateRGBSurfaceWithFormat(0, place.w, place.h, 32, picture_->format->format);
    sharp_.resize(scaled_ != nullptr ? place.w : 0, scaled_ != nullptr ? place.h : 0);
    if (scaled_ == nullptr) return std::nullopt;
    SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_NONE);
    first = 0;
    last = screen_height - 1;
  }
  if (SDL_MUSTLOCK(scaled_) && SDL_LockSurface(scaled_) != 0) return std::nullopt;
  const auto rows = sharp_.update(static_cast<const std::uint32_t*>(picture_->pixels), first, last,
                                  static_cast<std::uint8_t*>(scaled_->pixels), scaled_->pitch);
  if (SDL_MUSTLOCK(scaled_)) SDL_UnlockSurface(scaled_);
  if (!rows) return std::nullopt;
  SDL_Rect source{0, rows->first, place.w, rows->second - rows->first + 1};
  // The blit clips the target to the window and leaves there what it covered: what the update must show.
  SDL_Rect target{place.x, place.y + rows->first, place.w, source.h};
  if (SDL_BlitSurface(scaled_, &source, window, &target) != 0 || target.w <= 0 || target.h <= 0) return std::nullopt;
  return target;
}

SDL_Rect DesktopHost::picture_place(const SDL_Surface* window) const {
  const int band = caption_band(window->h, caption_.size()).height;
  // The picture keeps at least its own size; a window too small for both lets the caption go first.
  const int room = std::max(window->h - band, std::min(window->h, screen_height));
  return picture_rect(window->w, room, scaling_);
}

void DesktopHost::draw_caption(SDL_Surface* window) const {
  const CaptionBand band = caption_band(window->h, caption_.size());
  if (band.glyph_scale == 0) return;
  const Font& font = builtin_font(BuiltinFont::cell8x16);
  const int line = 16 * band.glyph_scale;
  const int top = window->h - band.height + line / 4;
  const Uint32 white = SDL_MapRGB(window->format, 255, 255, 255);
  const Uint32 yellow = SDL_MapRGB(window->format, 255, 255, 85);
  for (std::size_t i = 0; i < caption_.size(); ++i) {
    // The first line is the step's title.
    const Uint32 colour = i == 0 ? yellow : white;
    int x = line / 2;
    const int y = top + static_cast<int>(i) * line;
    for (const char c : caption_[i]) {
      const Glyph& g = font.glyphs[static_cast<std::uint8_t>(c)];
      for (int r = 0; r < g.height; ++r)
        for (int b = 0; b < g.width; ++b)
          if (g.rows[static_cast<std::size_t>(r)] & (0x80000000u >> b)) {
            SDL_Rect dot{x + b * band.glyph_scale, y + r * band.glyph_scale, band.glyph_scale, band.glyph_scale};
            SDL_FillRect(window, &dot, colour);
          }
      x += g.width * band.glyph_scale;
    }
  }
}

void DesktopHost::set_caption(std::vector<std::string> lines) {
  caption_.clear();
  for (const std::string& l : lines) caption_.push_back(to_cp437(l));
  redraw_window();
}

void DesktopHost::redraw_window() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  draw_caption(surface);
  show_scaled(surface, 0, screen_height - 1);
  SDL_UpdateWindowSurface(window_);
}

void DesktopHost::poll_input(InputSink& sink) {
  restore_title_when_due();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        sink.quit();
        break;
      case SDL_KEYDOWN:
        handle_key_down(event.key, sink);
        break;
      case SDL_TEXTINPUT:
        for (const KeyPress press : text_presses(event.text.text)) sink.key_down(press);
        break;
      case SDL_WINDOWEVENT:
        handle_window_event(event.window);
        break;
      default:
        break;
    }
  }
}

void DesktopHost::handle_key_down(const SDL_KeyboardEvent& key, InputSink& sink) {
  const KeyDownAction action = key_down_action(key.keysym.scancode, key.keysym.sym, key.keysym.mod,
                                               key.repeat != 0 ? KeyRepeat::repeated : KeyRepeat::first);
  switch (action.command) {
    case WindowCommand::toggle_fullscreen:
      toggle_fullscreen();
      break;
    case WindowCommand::save_screenshot:
      save_screenshot();
      break;
    case WindowCommand::none:
      break;
  }
  if (action.press) sink.key_down(*action.press);
}

void DesktopHost::handle_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      redraw_window();
      break;
    default:
      break;
  }
}

void DesktopHost::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  take_keyboard_when_full();
  redraw_window();
}

void DesktopHost::take_keyboard_when_full() {
  // A desktop binds Print to its own screenshot tool, so the key never reaches a window. Full screen holds the
  // whole keyboard while it has the focus (SDL still lets Alt+Tab out); a window leaves the desktop its keys.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowKeyboardGrab(window_, full ? SDL_TRUE : SDL_FALSE);
}

void DesktopHost::save_screenshot() {
  // A screenshot that cannot be written is reported and the program goes on.
  try {
    const std::string name = free_screenshot_name();
    write_output_file(name, picture_file(Frame{shown_pixels_, shown_palette_}, {PictureFormat::png, picture_scale_}));
    std::cerr << "voltarikum: screen saved as " << std::filesystem::absolute(name).string() << "\n";
    show_notice("Bild gespeichert: " + name);
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << message_line(e.what()) << "\n";
    show_notice("Bild konnte nicht gespeichert werden");
  }
}

void DesktopHost::set_title(const std::string& title) {
  title_ = title;
  notice_until_us_.reset();
  SDL_SetWindowTitle(window_, title_.c_str());
}

void DesktopHost::show_notice(const std::string& text) {
  SDL_SetWindowTitle(window_, text.c_str());
  notice_until_us_ = now_us() + notice_us;
}

void DesktopHost::restore_title_when_due() {
  if (!notice_until_us_ || now_us() < *notice_until_us_) return;
  SDL_SetWindowTitle(window_, title_.c_str());
  notice_until_us_.reset();
}

std::int64_t DesktopHost::now_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void DesktopHost::sleep_until(std::int64_t time_us) {
  for (;;) {
    restore_title_when_due();
    const std::int64_t now = now_us();
    if (time_us <= now) return;
    // A notice in the title ends on time while the program waits.
    const std::int64_t left_us = notice_until_us_ ? std::min(time_us, *notice_until_us_) - now : time_us - now;
    // Rounded up, so that a sleep never ends a little early and turns into a busy loop.
    const std::int64_t wait_ms = std::min((left_us + 999) / 1000, longest_event_wait_ms);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait_ms)) != 0) return;
  }
}

void DesktopHost::queue_tone(int hz, std::int64_t duration_us) {
  if (audio_ == 0) return;
  SDL_LockAudioDevice(audio_);
  wave_->queue(hz, duration_us);
  SDL_UnlockAudioDevice(audio_);
}

bool DesktopHost::tones_playing() const {
  SDL_LockAudioDevice(audio_);
  const bool playing = !wave_->idle();
  SDL_UnlockAudioDevice(audio_);
  return playing;
}

void DesktopHost::finish_tones() {
  if (audio_ == 0) return;
  while (tones_playing()) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        closed_ = true;
        return;
      }
    }
    SDL_Delay(static_cast<Uint32>(audio_buffer_ms_));
  }
  // The last samples are still in the device's buffers.
  SDL_Delay(static_cast<Uint32>(2 * audio_buffer_ms_ + tone_tail_ms));
}

}  // namespace volt
