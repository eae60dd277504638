#include <iostream>
#include <memory>

#include "app/outputs.h"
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
  // The platform is large (it holds the screen); keep it off the stack.
  auto platform = std::make_unique<Platform>(*host);
  configure_run(*platform, options, std::move(script), outputs.trace(), RunKind::window);
  const int status = run_program(*platform);
  platform->trace_exit();
  outputs.write(*platform);
  // When the program ends by itself its last tones still sound; a closed window ends it at once.
  if (!host->closed()) host->finish_tones();
  return status;
}

}  // namespace volt
