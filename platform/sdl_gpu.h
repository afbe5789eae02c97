#pragma once
// The drawing device over an SDL renderer: what the window hands the
// canvas and the text. For platform/ only.
#include <SDL.h>

#include "platform/gpu.h"

namespace platform {

class SdlGpu final : public Gpu {
 public:
  // `renderer` may be null: a device that draws nowhere.
  explicit SdlGpu(SDL_Renderer* renderer);

  bool Software() const override { return software_; }
  void DrawTriangles(GpuTexture* texture, GpuBlend blend, std::span<const GpuVertex> vertices,
                     std::span<const int> indices) override;
  void SetClip(const GpuRect& clip) override;
  void ClearClip() override;
  GpuTexture* CreateTexture(int size) override;
  void UpdateTexture(GpuTexture* texture, const GpuRect& area, const std::uint8_t* rgba, int pitch) override;
  void DestroyTexture(GpuTexture* texture) override;

 private:
  SDL_Renderer* renderer_;
  bool software_ = false;
};

}  // namespace platform
