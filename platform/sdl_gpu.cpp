/*
 * Carries out the canvas's drawing calls on an SDL renderer that it borrows and does not destroy.
 * Vertices and texture handles are passed on by reinterpreting pointers, not by converting, so the
 * layout checks below must hold for the drawing to be right.
 */
#include "platform/sdl_gpu.h"

#include <cstddef>

namespace platform {
namespace {

// The canvas batches straight into GpuVertex and SDL takes the batch as it
// is, with no copy a frame: the two must lie the same in memory.
static_assert(sizeof(GpuVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(GpuVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(GpuVertex, colour) == offsetof(SDL_Vertex, color));
static_assert(offsetof(GpuVertex, uv) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(GpuColour) == sizeof(SDL_Color) && sizeof(GpuPoint) == sizeof(SDL_FPoint));

// A GpuTexture is the SDL texture under another name.
SDL_Texture* Sdl(GpuTexture* texture) { return reinterpret_cast<SDL_Texture*>(texture); }

SDL_BlendMode SdlBlend(GpuBlend blend) {
  switch (blend) {
    case GpuBlend::Copy:
      return SDL_BLENDMODE_NONE;
    case GpuBlend::Add:
      return SDL_BLENDMODE_ADD;
    case GpuBlend::Over:
      break;
  }
  // Placed after the switch so that Over, and a value outside the enum, both end in ordinary alpha
  // blending.
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlGpu::SdlGpu(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // The order of the tests matters: info is uninitialised until the query succeeds, so its flags
  // are read last. A null renderer counts as not software.
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlGpu::DrawTriangles(GpuTexture* texture, GpuBlend blend, std::span<const GpuVertex> vertices,
                           std::span<const int> indices) {
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_, SdlBlend(blend));
  SDL_RenderGeometry(renderer_, Sdl(texture), reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlGpu::SetClip(const GpuRect& clip) {
  const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlGpu::ClearClip() { SDL_RenderSetClipRect(renderer_, nullptr); }

GpuTexture* SdlGpu::CreateTexture(int size) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
  if (!texture) return nullptr;
  // SDL blends textured triangles by the texture's own mode, not by the renderer's draw mode that
  // DrawTriangles sets, so it is chosen here.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return reinterpret_cast<GpuTexture*>(texture);
}

// `pitch` is the bytes from one source row to the next, so `rgba` can point into a wider image.
void SdlGpu::UpdateTexture(GpuTexture* texture, const GpuRect& area, const std::uint8_t* rgba, int pitch) {
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  SDL_UpdateTexture(Sdl(texture), &rect, rgba, pitch);
}

void SdlGpu::DestroyTexture(GpuTexture* texture) {
  if (texture) SDL_DestroyTexture(Sdl(texture));
}

}  // namespace platform
