// leapfin_floor: a bare SDL2 program (nothing of the game) that opens a
// window as the game does and draws the floor scene (floor_scene.h), for
// comparing the game's start-up and frame cost with SDL's own.
//
//   leapfin_floor [--width W] [--height H] [--triangles N] [--frames F] [--software]
//
// Prints the median frame time in ms over F frames (each frame waits until
// the renderer has finished it) and, when LEAPFIN_LAUNCH_NS holds the
// launch time (CLOCK_REALTIME, ns, as `date +%s%N` gives it), how long after
// the launch the first frame was shown.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/floor/floor_scene.h"

namespace {

double MsSinceLaunch() {
  const char* launch = std::getenv("LEAPFIN_LAUNCH_NS");
  if (!launch) return -1;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  return static_cast<double>(ns - std::atoll(launch)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 540, height = 960, triangles = 60000, frames = 1;
  bool software = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--width" && more) width = std::atoi(argv[++i]);
    else if (a == "--height" && more) height = std::atoi(argv[++i]);
    else if (a == "--triangles" && more) triangles = std::atoi(argv[++i]);
    else if (a == "--frames" && more) frames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--software") software = true;
    else {
      std::fprintf(stderr, "usage: leapfin_floor [--width W] [--height H] [--triangles N] [--frames F] [--software]\n");
      return 2;
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "leapfin_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Renderer* renderer = software ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
                                    : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!window || !renderer) {
    std::fprintf(stderr, "leapfin_floor: %s\n", SDL_GetError());
    return 1;
  }
  const floorbench::FloorScene scene(width, height, triangles);
  std::vector<double> times;
  for (int f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const auto start = std::chrono::steady_clock::now();
    scene.Frame(renderer);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (f == 0) {
      const double launch = MsSinceLaunch();
      if (launch >= 0) std::printf("first frame: %.1f ms after launch\n", launch);
    }
  }
  std::sort(times.begin(), times.end());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("frame: %.2f ms median of %d, %d triangles, %s\n", times[times.size() / 2], frames, scene.Triangles(),
              info.name);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
