// The program in a browser page. The page's script starts a run with volt_web_run and learns from the promise
// of that call when the program has ended; it can start the program again with the same call. The host outlives
// the runs, so that the sound, once started, stays on.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <vector>

#include "app/run.h"
#include "hosts/web/web_host.h"

namespace {

volt::WebHost& page_host() {
  static volt::WebHost host;
  return host;
}

std::vector<unsigned char> saved_screenshot;
std::vector<std::int16_t> sound_samples;

}  // namespace

extern "C" {

// Runs the program until it ends (the exit question, or a run that cannot go on); returns the exit status.
EMSCRIPTEN_KEEPALIVE int volt_web_run() {
  try {
    volt::Options options;
    volt::Outputs outputs(options);
    return volt::run_on_host(page_host(), outputs, options, volt::KeyScript{}, volt::RunKind::window);
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << e.what() << "\n";
    return volt::exit_bad_argument;
  }
}

// Encodes the screen last shown as a PNG file; its bytes stay at the returned address until the next call.
EMSCRIPTEN_KEEPALIVE const unsigned char* volt_web_screenshot() {
  saved_screenshot = page_host().screenshot();
  return saved_screenshot.data();
}
EMSCRIPTEN_KEEPALIVE int volt_web_screenshot_size() { return static_cast<int>(saved_screenshot.size()); }

// The page's canvas is now width x height device pixels: the picture at that size, RGBA, at the address returned
// (see WebHost::view); the program's later pictures come at that size too.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* volt_web_view(int width, int height) {
  return page_host().view(std::max(width, 1), std::max(height, 1));
}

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
