#pragma once
// The floor a game frame is measured against: what a bare SDL2 program
// spends to put the same number of blended, per-vertex-coloured triangles
// on the screen with the same renderer, in one SDL_RenderGeometry call. It
// uses nothing of the game, so it can be built into a program of its own
// (platform/floor/main.cpp) and into the benchmarks.
//
// The triangles are fans of 64 round a grid of discs covering about half
// the screen, over a full-screen gradient: the shape of a level frame.
#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

namespace floorbench {

class FloorScene {
 public:
  FloorScene(int width, int height, int triangles) {
    const SDL_Color top{90, 170, 230, 255}, bottom{200, 235, 250, 255};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Add({0, 0}, top), Add({w, 0}, top), Add({w, h}, bottom), Add({0, h}, bottom);
    indices_ = {0, 1, 2, 0, 2, 3};
    constexpr int kFan = 64;
    const int discs = std::max(1, (triangles - 2) / kFan);
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(discs * w / h))));
    const int rows = (discs + columns - 1) / columns;
    const float cell = std::min(w / static_cast<float>(columns), h / static_cast<float>(rows));
    const float radius = cell * 0.4f;  // π·0.4² of each cell: about half the screen
    for (int d = 0; d < discs; ++d) {
      const float cx = (static_cast<float>(d % columns) + 0.5f) * w / static_cast<float>(columns);
      const float cy = (static_cast<float>(d / columns) + 0.5f) * h / static_cast<float>(rows);
      const SDL_Color c{static_cast<Uint8>(40 + d * 37 % 200), static_cast<Uint8>(200 - d * 53 % 150), 120, 200};
      const int centre = Add({cx, cy}, c);
      for (int i = 0; i <= kFan; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kFan;
        Add({cx + radius * std::cos(a), cy + radius * std::sin(a)}, c);
        if (i > 0) indices_.insert(indices_.end(), {centre, centre + i, centre + i + 1});
      }
    }
  }

  int Triangles() const { return static_cast<int>(indices_.size() / 3); }

  // A whole frame: drawn, shown, and waited for (reading a pixel back waits
  // until the renderer has finished it).
  void Frame(SDL_Renderer* renderer) const {
    Draw(renderer);
    SDL_RenderPresent(renderer);
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

  void Draw(SDL_Renderer* renderer) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }

 private:
  int Add(SDL_FPoint p, SDL_Color c) {
    vertices_.push_back({p, c, {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
  }

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace floorbench
