// Costs of the platform's innermost paths, with a frame copy as the machine's own yardstick.
// Run: cmake --preset release && cmake --build --preset release && build/release/voltarikum_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "hosts/common/shown_texts.h"
#include "hosts/headless/headless_host.h"
#include "platform/platform.h"
#include "platform/text/font.h"
#include "shell/colour_schemes.h"
#include "topics/generation/generator_run.h"

namespace volt {
namespace {

struct Rig {
  HeadlessHost host;
  std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
  Rig() {
    p->register_font(TextFont::heading, builtin_font(BuiltinFont::heading31));
    p->register_font(TextFont::body, builtin_font(BuiltinFont::body35));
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
    rig.p->set_pixel({i & 511, (i >> 9) & 255}, 14);
    ++i;
  }
}
BENCHMARK(SetPixelWithItsEventCheck);

constexpr const char* sixty_characters = "Wechselstromkenngrößen: Amplitude, Frequenz und Phasenlage..";

void draw_sixty_characters(benchmark::State& state, TraceSink* trace) {
  Rig rig;
  rig.p->set_trace(trace);
  for (auto _ : state) rig.p->draw_text({10, 100}, 15, TextFont::body, sixty_characters);
}

void DrawTextOfSixtyCharacters(benchmark::State& state) { draw_sixty_characters(state, nullptr); }
BENCHMARK(DrawTextOfSixtyCharacters);

// The same with the web page's reader following the screen: the text's glyph pixels are noted as well.
void DrawTextOfSixtyCharactersFollowedByTheReader(benchmark::State& state) {
  ShownTexts reader;
  draw_sixty_characters(state, &reader);
}
BENCHMARK(DrawTextOfSixtyCharactersFollowedByTheReader);

// The reader's check at every picture shown: 28 lines of 60 characters, none of them covered.
void ReaderCheckOfAScreenFullOfText(benchmark::State& state) {
  Rig rig;
  ShownTexts reader;
  rig.p->set_trace(&reader);
  for (int row = 0; row < 28; ++row)
    rig.p->draw_text({10, 16 * row + 8}, 15, TextFont::body, sixty_characters);
  for (auto _ : state) benchmark::DoNotOptimize(reader.update(rig.p->canvas().pixels(), rig.p->palette()));
}
BENCHMARK(ReaderCheckOfAScreenFullOfText);

// The reader reading the screen anew after a value changed: a framed page of two columns, a formula box, 28 lines
// of text, its panels found from the pixels.
void ReaderReadsAFramedPageAfterAValueChanged(benchmark::State& state) {
  Rig rig;
  ShownTexts reader;
  Platform& p = *rig.p;
  p.set_trace(&reader);
  p.set_colour(15, 7);
  p.draw_box({0, 0}, {639, 479}, 15);
  p.draw_line({0, 16}, {639, 16}, 15);
  p.draw_line({0, 463}, {639, 463}, 15);
  p.draw_line({420, 17}, {420, 462}, 15);
  p.fill_box({440, 200}, {620, 240}, 14);
  for (int row = 0; row < 28; ++row) p.draw_text({10, 16 * row + 20}, 1, TextFont::body, "Wechselstromkenngrößen: Amplitude");
  p.draw_text({450, 210}, 1, TextFont::body, "XL =");
  int value = 0;
  for (auto _ : state) {
    p.fill_box({430, 100}, {630, 112}, 7);
    p.draw_text({430, 100}, 1, TextFont::body, "U=" + std::to_string(value++ % 100) + "V");
    benchmark::DoNotOptimize(reader.update(p.canvas().pixels(), p.palette()));
  }
}
BENCHMARK(ReaderReadsAFramedPageAfterAValueChanged)->Unit(benchmark::kMicrosecond);

void DrawHeadingTextOfSixtyCharacters(benchmark::State& state) {
  Rig rig;
  const char* line = " >>>>>                 Voltarikum                 <<<<< ";
  for (auto _ : state) rig.p->draw_text({70, 2}, 15, TextFont::heading, line);
}
BENCHMARK(DrawHeadingTextOfSixtyCharacters);

void DrawLineAcrossTheScreen(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.p->draw_line({0, 0}, {639, 479}, 12);
}
BENCHMARK(DrawLineAcrossTheScreen);

void FloodFillOfAHalfScreen(benchmark::State& state) {
  Rig rig;
  rig.p->draw_box({0, 0}, {639, 239}, 15);
  int colour = 1;
  for (auto _ : state) {
    rig.p->flood_fill({320, 120}, colour, 15);
    colour = colour == 1 ? 2 : 1;
  }
}
BENCHMARK(FloodFillOfAHalfScreen);

// The generator's rotor as its page fills it at every rotor step: the interior of the rotor circle, the magnet
// in it, erased by a fill that only the circle stops. The magnet is drawn anew, unmeasured, between the fills.
void FloodFillOfTheRotor(benchmark::State& state) {
  Rig rig;
  ColourRoles colours;
  select_full_colour_scheme(colours);
  rig.p->draw_circle({90, 360}, 75, colours.drawing_colour);
  rig.p->draw_circle({90, 360}, 32, colours.drawing_colour);
  float theta = 0;
  for (auto _ : state) {
    draw_rotating_magnet(*rig.p, colours, theta);
    theta += 4;
    const auto start = std::chrono::steady_clock::now();
    rig.p->flood_fill({90, 390}, 0, colours.drawing_colour);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(FloodFillOfTheRotor)->UseManualTime();

// The yardstick: a frame's pixels copied into a buffer of the same size. Both start on a page boundary, so the
// copy runs at the machine's memory speed: where the target lies a few bytes past the source within a page,
// this processor's block copy is more than ten times slower, and the yardstick would move with wherever the
// heap happened to put the screen.
struct FrameBuffers {
  alignas(4096) Canvas::Pixels source;
  alignas(4096) Canvas::Pixels target;
};

void CopyOfOneFrame(benchmark::State& state) {
  Rig rig;
  rig.p->draw_text({10, 100}, 15, TextFont::body, "Wechselstromkenngrößen");
  static FrameBuffers buffers;
  buffers.source = rig.p->canvas().pixels();
  buffers.target.fill(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(buffers.target.data());
    std::memcpy(buffers.target.data(), buffers.source.data(), buffers.target.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyOfOneFrame);

}  // namespace
}  // namespace volt
