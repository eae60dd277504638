// Costs of the platform's innermost paths, with a frame copy as the machine's own yardstick.
// Run: cmake --preset release && cmake --build --preset release && build/release/voltarikum_bench

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "hosts/headless/headless_host.h"
#include "platform/platform.h"
#include "platform/text/font.h"

namespace volt {
namespace {

struct Rig {
  HeadlessHost host;
  std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
  Rig() {
    p->register_font(31, builtin_font(BuiltinFont::heading31));
    p->register_font(35, builtin_font(BuiltinFont::body35));
  }
};

void EventCheckWithNothingPending(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.p->check_events();
}
BENCHMARK(EventCheckWithNothingPending);

void SetPixelWithItsEventCheck(benchmark::State& state) {
  Rig rig;
  int i = 0;
  for (auto _ : state) {
    rig.p->set_pixel(i & 511, (i >> 9) & 255, 14);
    ++i;
  }
}
BENCHMARK(SetPixelWithItsEventCheck);

void DrawTextOfSixtyCharacters(benchmark::State& state) {
  Rig rig;
  const char* line = "Wechselstromkenngrößen: Amplitude, Frequenz und Phasenlage..";
  for (auto _ : state) rig.p->draw_text(100, 10, 15, 35, 1, line);
}
BENCHMARK(DrawTextOfSixtyCharacters);

void DrawHeadingTextOfSixtyCharacters(benchmark::State& state) {
  Rig rig;
  const char* line = " >>>>>                 Voltarikum                 <<<<< ";
  for (auto _ : state) rig.p->draw_text(2, 70, 15, 31, 1, line);
}
BENCHMARK(DrawHeadingTextOfSixtyCharacters);

void DrawLineAcrossTheScreen(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.p->draw_line(0, 0, 639, 479, 12);
}
BENCHMARK(DrawLineAcrossTheScreen);

void FloodFillOfAHalfScreen(benchmark::State& state) {
  Rig rig;
  rig.p->draw_box(0, 0, 639, 239, 15);
  int colour = 1;
  for (auto _ : state) {
    rig.p->flood_fill(320, 120, colour, 15);
    colour = colour == 1 ? 2 : 1;
  }
}
BENCHMARK(FloodFillOfAHalfScreen);

void CopyOfOneFrame(benchmark::State& state) {
  Rig rig;
  static Canvas::Pixels copy;
  for (auto _ : state) {
    benchmark::DoNotOptimize(copy.data());
    std::memcpy(copy.data(), rig.p->canvas().pixels().data(), copy.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyOfOneFrame);

}  // namespace
}  // namespace volt

BENCHMARK_MAIN();
