#include <iostream>
#include <memory>

#include "app/run.h"
#include "hosts/desktop/desktop_host.h"

namespace volt {

namespace {

WindowSettings window_settings(const Options& options) {
  WindowSettings settings;
  settings.scale = options.scale;
  settings.mode = options.fullscreen ? WindowMode::fullscreen : WindowMode::windowed;
  settings.sound = options.mute ? Sound::muted : Sound::on;
  return settings;
}

}  // namespace

int run_desktop(const Options& options, KeyScript script) {
  Outputs outputs(options);
  const auto host = DesktopHost::open(window_settings(options));
  if (!host) {
    std::cerr << "voltarikum: no display for a window; run it with --headless, or use the web build\n";
    return exit_no_display;
  }
  const int status = run_on_host(*host, outputs, options, std::move(script), RunKind::window);
  // When the program ends by itself its last tones still sound; a closed window ends it at once.
  if (!host->closed()) host->finish_tones();
  return status;
}

}  // namespace volt
