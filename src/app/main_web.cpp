// The program in a browser page. The page's script starts a run with volt_web_run and learns from the promise
// of that call when the program has ended; it can start the program again with the same call. The host outlives
// the runs, so that the sound, once started, stays on.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run.h"
#include "hosts/common/catch_up_host.h"
#include "hosts/common/sharp_picture.h"
#include "hosts/web/web_host.h"

namespace {

volt::WebHost& page_host() {
  static volt::WebHost host;
  return host;
}

// The key script of the page's address (#keys=...), played at the start of every run.
std::string link_script;
std::string answer;
std::vector<unsigned char> saved_screenshot;
std::vector<unsigned char> compressed_rows;
std::vector<std::int16_t> sound_samples;
std::vector<std::uint16_t> taps;
std::string reader_lines;

int packed_rows(std::optional<std::pair<int, int>> rows) { return rows ? rows->first * 65536 + rows->second : -1; }

// What is wrong with the address's key script, said on the page.
std::string german_message(const volt::KeyScriptError& e) {
  using Fault = volt::KeyScriptError::Fault;
  std::string what;
  switch (e.fault()) {
    case Fault::unknown_key: what = "unbekannte Taste"; break;
    case Fault::bad_count: what = "ungültige Anzahl"; break;
    case Fault::bad_pause: what = "ungültige Pause"; break;
    case Fault::empty_text: what = "keine Zeichen nach"; break;
    case Fault::character_without_key: what = "ein Zeichen ohne Taste in"; break;
    case Fault::control_character: what = "ein Bildzeichen, das eine Steuertaste drücken würde, in"; break;
    case Fault::too_long: what = "zu viele Tasten"; break;
    case Fault::pauses_too_long:
      what = "die Pausen dauern zusammen länger als " + std::to_string(static_cast<long long>(volt::max_pause_seconds)) +
             " Sekunden";
      break;
  }
  if (!e.token().empty()) what += " '" + e.token() + "'";
  return "Die Tasten im Link sind fehlerhaft (" + what + "); das Programm startet ohne sie.";
}

}  // namespace

extern "C" {

// Takes the key script of the page's address, its length bytes (a NUL among them too), for the runs from now on;
// returns "" when it is a script, otherwise the one-line message in German, and the runs start without it.
EMSCRIPTEN_KEEPALIVE const char* volt_web_set_keys(const char* script, int length) {
  answer.clear();
  link_script.clear();
  try {
    const std::string_view text(script, static_cast<std::size_t>(std::max(length, 0)));
    volt::KeyScript::parse(text);
    link_script = text;
  } catch (const volt::KeyScriptError& e) {
    answer = german_message(e);
  }
  return answer.c_str();
}

// Runs the program until it ends (the exit question, or a run that cannot go on); returns the exit status.
EMSCRIPTEN_KEEPALIVE int volt_web_run() {
  try {
    volt::Options options;
    volt::Outputs outputs(options);
    page_host().start_run();
    // A link's picture appears at once: its script plays unseen on a virtual clock, then the page goes on live.
    volt::CatchUpHost catch_up(page_host());
    return volt::run_on_host(catch_up, outputs, options, volt::KeyScript::parse(link_script), volt::RunKind::window,
                             &page_host().reader());
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << e.what() << "\n";
    return volt::exit_bad_argument;
  }
}

// The key script of everything pressed since the run started: the address's script, then the keys typed.
EMSCRIPTEN_KEEPALIVE const char* volt_web_link_keys() {
  answer = link_script;
  const std::string typed = volt::script_of(page_host().typed());
  if (!answer.empty() && !typed.empty()) answer += ' ';
  answer += typed;
  return answer.c_str();
}

// The image rows of the screen last shown, for the page to compress; they stay at the returned address until the
// next call of this or volt_web_screenshot, and volt_web_screenshot_size tells their length.
EMSCRIPTEN_KEEPALIVE const unsigned char* volt_web_screenshot_rows() {
  saved_screenshot = page_host().image_rows();
  return saved_screenshot.data();
}

// Room for the page to put the compressed image rows, size bytes.
EMSCRIPTEN_KEEPALIVE unsigned char* volt_web_compressed_rows(int size) {
  compressed_rows.resize(static_cast<std::size_t>(size > 0 ? size : 0));
  return compressed_rows.data();
}

// A PNG file: of the screen whose rows volt_web_screenshot_rows gave, with those rows as the page compressed
// them into its room; or, with nothing compressed, of the screen last shown, stored uncompressed. Its bytes stay
// at the returned address until the next call.
EMSCRIPTEN_KEEPALIVE const unsigned char* volt_web_screenshot(int compressed) {
  saved_screenshot = compressed > 0 ? page_host().compressed_screenshot(compressed_rows) : page_host().screenshot();
  return saved_screenshot.data();
}
EMSCRIPTEN_KEEPALIVE int volt_web_screenshot_size() { return static_cast<int>(saved_screenshot.size()); }

// The texts on screen for the page's reader (see WebHost::take_reader_text), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* volt_web_reader_text() {
  reader_lines = page_host().take_reader_text();
  return reader_lines.c_str();
}

// A row range for the page as one number: first * 65536 + last, or -1 for none.
EMSCRIPTEN_KEEPALIVE int volt_web_take_changed_rows() { return packed_rows(page_host().take_changed_rows()); }

// The screen last presented (640 x 480 bytes, one a pixel) and its 16 colours (RGBA), at addresses that stay.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* volt_web_picture() { return page_host().picture(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* volt_web_colours() { return page_host().colours(); }

// How the page's own scaler (WebGL) takes each of screen_length device pixels along an axis from picture_length
// program pixels: pairs of 16-bit numbers, the program pixel and the next one's weight out of 256 (see
// SharpPicture), at the returned address until the next call.
EMSCRIPTEN_KEEPALIVE const std::uint16_t* volt_web_taps(int picture_length, int screen_length) {
  taps.clear();
  for (const volt::Tap tap : volt::axis_taps(picture_length, std::max(screen_length, 1))) {
    taps.push_back(static_cast<std::uint16_t>(tap.from));
    taps.push_back(static_cast<std::uint16_t>(tap.next_weight));
  }
  return taps.data();
}

// Where the page has no WebGL: rows first ... last of the picture scaled to width x height device pixels, RGBA at
// the address returned (see WebHost::scale_rows); volt_web_scaled_rows tells which device rows that wrote.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* volt_web_scale_rows(int width, int height, int first, int last) {
  return page_host().scale_rows(std::max(width, 1), std::max(height, 1), first, last);
}
EMSCRIPTEN_KEEPALIVE int volt_web_scaled_rows() { return packed_rows(page_host().scaled_rows()); }

EMSCRIPTEN_KEEPALIVE void volt_web_start_sound(int sample_rate) { page_host().start_sound(sample_rate); }

// The next frames samples of the sound output, 16-bit mono, at the address returned.
EMSCRIPTEN_KEEPALIVE const std::int16_t* volt_web_render_sound(int frames) {
  sound_samples.resize(static_cast<std::size_t>(frames));
  page_host().render_sound(sound_samples);
  return sound_samples.data();
}

}  // extern "C"

// The page starts the runs; the program's start-up itself has nothing to do.
int main() { return 0; }
