// What presenting a whole new frame costs the window at 1920 x 1080: the picture scaled sharply to 1440 x 1080
// and copied into a surface of the screen's size, as the window copies it to its own surface.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench.h"
#include "hosts/common/sharp_picture.h"
#include "platform/screen/canvas.h"

namespace volt {
namespace {

void PresentOfAFullFrameAt1080p(benchmark::State& state) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, 1440, 1080, 32, SDL_PIXELFORMAT_RGB888);
  SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_NONE);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(screen_width) * screen_height);
  // Blank rows between rows of speckles, so that the scaling mixes colours at many edges.
  for (std::size_t i = 0; i < picture.size(); ++i) {
    picture[i] = (i / screen_width) % 2 == 0 ? 0U : (i % 7 == 0 ? 0xFFFFFFU : 0x0000AAU);
  }
  SharpPicture sharp;
  sharp.resize(scaled->w, scaled->h);
  for (auto _ : state) {
    sharp.update(picture.data(), 0, screen_height - 1, static_cast<std::uint8_t*>(scaled->pixels), scaled->pitch);
    SDL_Rect target{240, 0, scaled->w, scaled->h};
    SDL_BlitSurface(scaled, nullptr, screen, &target);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(scaled);
  SDL_FreeSurface(screen);
}
BENCHMARK(PresentOfAFullFrameAt1080p)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace volt
