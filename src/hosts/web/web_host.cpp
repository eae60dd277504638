#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/common/changed_rows.h"
#include "hosts/common/typed_text.h"
#include "hosts/common/picture_file.h"
#include "platform/keys/key_script.h"

// The page's side of each call lives in web/page.js under Module.volt.
// clang-format off
EM_JS(void, volt_page_picture_changed, (), {
  Module.volt.pictureChanged();
});
EM_JS(int, volt_page_take_key, (char* buffer, int size), {
  const key = Module.volt.takeKey();
  return key === null ? 0 : stringToUTF8(key, buffer, size);
});
// waiting: 1 when the program waits (for a key or for time), 0 when a long drawing only lets the page breathe.
EM_ASYNC_JS(void, volt_page_sleep, (double ms, int waiting), {
  await Module.volt.sleep(ms, waiting !== 0);
});
EM_JS(void, volt_page_texts_changed, (), {
  Module.volt.textsChanged();
});
EM_JS(int, volt_page_sound_on, (), {
  return Module.volt.soundOn() ? 1 : 0;
});
// clang-format on

namespace volt {

namespace {

// Drawing that runs longer than this without a wait still lets the page show its progress and stay responsive.
constexpr double busy_yield_ms = 50;
constexpr std::int16_t tone_amplitude = 6000;

// The presses of a key the page collected: "n:NAME" for a key with a name (the key script's names: "F5", "Up",
// "Enter"), "t:" and UTF-8 for typed characters.
std::vector<KeyPress> key_presses(std::string_view event) {
  if (event.starts_with("n:")) {
    if (const auto press = named_key(event.substr(2))) return {*press};
  } else if (event.starts_with("t:")) {
    return text_presses(event.substr(2));
  }
  return {};
}

// The lines for the page's reader: one a line, "h" before the title, "p" before the others.
std::string reader_text(const std::vector<ShownTexts::Line>& lines) {
  std::string out;
  for (const ShownTexts::Line& line : lines) {
    out += line.title ? 'h' : 'p';
    out += line.text;
    out += '\n';
  }
  return out;
}

std::uint32_t canvas_pixel(Rgb c) {
  // The canvas stores R, G, B, A in memory order; wasm is little-endian.
  return 0xFF000000U | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
}

}  // namespace

WebHost::WebHost()
    : start_ms_(emscripten_get_now()),
      last_yield_ms_(start_ms_),
      rgba_(static_cast<std::size_t>(screen_width) * screen_height) {}

// Showing costs only the rows that changed: they are copied here, and the page draws them at its next animation
// frame, however many presents come before it.
void WebHost::present(const Frame& frame) {
  std::optional<std::pair<int, int>> rows{std::pair{0, screen_height - 1}};
  if (shown_any_ && frame.palette == shown_palette_) rows = changed_rows(shown_pixels_, frame.pixels);
  if (rows) {
    const auto from = static_cast<std::ptrdiff_t>(rows->first) * screen_width;
    const auto to = static_cast<std::ptrdiff_t>(rows->second + 1) * screen_width;
    std::copy(frame.pixels.begin() + from, frame.pixels.begin() + to, shown_pixels_.begin() + from);
    if (frame.palette != shown_palette_ || !shown_any_) {
      shown_palette_ = frame.palette;
      for (std::size_t i = 0; i < colours_.size(); ++i) colours_[i] = canvas_pixel(frame.palette[i]);
    }
    shown_any_ = true;
    picture_unread_ = true;
    picture_changed(rows->first, rows->second);
  }
  yield_if_busy();
}

void WebHost::picture_changed(int first, int last) {
  const bool was_pending = changed_rows_.has_value();
  changed_rows_ = changed_rows_ ? std::pair{std::min(first, changed_rows_->first), std::max(last, changed_rows_->second)}
                                : std::pair{first, last};
  if (!was_pending) volt_page_picture_changed();
}

std::string WebHost::take_reader_text() {
  // Asked between two pictures of a drawing in progress (the page had its turn during a long drawing), the
  // reader waits for the next wait.
  if (!waiting_ || !picture_unread_) return {};
  picture_unread_ = false;
  if (!shown_texts_.update(shown_pixels_, shown_palette_)) return {};
  return reader_text(shown_texts_.lines());
}

std::optional<std::pair<int, int>> WebHost::take_changed_rows() { return std::exchange(changed_rows_, std::nullopt); }

void WebHost::poll_input(InputSink& sink) {
  std::array<char, 64> buffer{};
  for (;;) {
    const int length = volt_page_take_key(buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return;
    for (const KeyPress press : key_presses(std::string_view(buffer.data(), static_cast<std::size_t>(length))))
      sink.key_down(press);
  }
}

void WebHost::start_run() {
  shown_texts_.clear();
  taken_.clear();
}

std::int64_t WebHost::now_us() { return static_cast<std::int64_t>((emscripten_get_now() - start_ms_) * 1000.0); }

void WebHost::sleep_until(std::int64_t time_us) {
  // The reader follows the picture the program waits with, not every picture of a drawing in progress; the page
  // asks for its texts once it has drawn that picture (take_reader_text), so reading never holds a picture back.
  if (picture_unread_) volt_page_texts_changed();
  waiting_ = true;
  const double ms = static_cast<double>(time_us - now_us()) / 1000.0;
  volt_page_sleep(ms > 0 ? ms : 0, 1);
  waiting_ = false;
  last_yield_ms_ = emscripten_get_now();
}

void WebHost::yield_if_busy() {
  if (emscripten_get_now() - last_yield_ms_ < busy_yield_ms) return;
  volt_page_sleep(0, 0);
  last_yield_ms_ = emscripten_get_now();
}

void WebHost::queue_tone(int hz, std::int64_t duration_us) {
  // Before the page may play sound (no key or click yet) and while it is muted, tones are not kept for later.
  if (wave_ && volt_page_sound_on() != 0) wave_->queue(hz, duration_us);
}

const std::uint32_t* WebHost::scale_rows(int width, int height, int first, int last) {
  if (width != sharp_.width() || height != sharp_.height()) {
    sharp_.resize(width, height);
    scaled_.assign(static_cast<std::size_t>(sharp_.width()) * static_cast<std::size_t>(sharp_.height()), 0);
    first = 0;
    last = screen_height - 1;
  }
  first = std::clamp(first, 0, screen_height - 1);
  last = std::clamp(last, first, screen_height - 1);
  for (auto i = static_cast<std::size_t>(first) * screen_width; i < static_cast<std::size_t>(last + 1) * screen_width; ++i)
    rgba_[i] = colours_[shown_pixels_[i] & 15U];
  scaled_rows_ = sharp_.update(rgba_.data(), first, last, reinterpret_cast<std::uint8_t*>(scaled_.data()),
                               static_cast<std::ptrdiff_t>(sharp_.width()) * 4);
  return scaled_.data();
}

std::vector<unsigned char> WebHost::screenshot(int scale) const {
  return picture_file(Frame{shown_pixels_, shown_palette_}, {PictureFormat::png, scale});
}

std::vector<unsigned char> WebHost::image_rows(int scale) {
  rows_palette_ = shown_palette_;
  rows_scale_ = scale;
  return png_image_rows(scaled_picture(Frame{shown_pixels_, shown_palette_}, scale).indexed());
}

std::vector<unsigned char> WebHost::compressed_screenshot(std::span<const unsigned char> zlib) const {
  return indexed_png_file(
      IndexedPicture{nullptr, screen_width * rows_scale_, screen_height * rows_scale_, rows_palette_}, zlib);
}

std::string WebHost::svg() const { return svg_picture(Frame{shown_pixels_, shown_palette_}); }

void WebHost::start_sound(int sample_rate) { wave_.emplace(sample_rate, tone_amplitude); }

void WebHost::render_sound(std::span<std::int16_t> out) {
  if (wave_) {
    wave_->render(out);
  } else {
    std::fill(out.begin(), out.end(), std::int16_t{0});
  }
}

}  // namespace volt
