// The page's window drawn through WebGL itself, with two shaders (glyphs,
// and the rest with no texture read), state set only when it changes.
// Batches are kept, each with its clip, until something else must happen
// in between (a texture changes, the picture is shown): then all of them go
// up in one upload of vertices and one of 16-bit indices, and each is one
// indexed draw. Every WebGL call is work on the phone's main thread, and an
// upload costs about as much whatever its size. Through SDL's renderer each
// batch was copied into three vertices a triangle and drawn after a dozen
// calls.
#ifdef __EMSCRIPTEN__

#include "platform/window_surface.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

class GpuTexture {
 public:
  GLuint name = 0;
};

namespace {

// Canvas pixels (top-left origin, y down) to clip space; colours arrive as
// bytes and are made 0..1 by the attribute.
constexpr char kVertexShader[] = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
attribute vec2 a_uv;
uniform vec2 u_scale;
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
  v_colour = a_colour;
  v_uv = a_uv;
  gl_Position = vec4(a_position.x * u_scale.x - 1.0, 1.0 - a_position.y * u_scale.y, 0.0, 1.0);
}
)";

// Glyphs are their texture times the colour; everything else is its colour
// alone, with no texture read (a phone without a GPU of its own, or the
// SwiftShader of a headless browser, filters every texel it reads).
constexpr char kTexturedShader[] = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_colour;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_colour; }
)";

constexpr char kSolidShader[] = R"(
precision mediump float;
varying vec4 v_colour;
varying vec2 v_uv;
void main() { gl_FragColor = v_colour; }
)";

constexpr GLuint kPosition = 0, kColour = 1, kUv = 2;

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A program of the compiled `vertex` shader (which stays the caller's) and
// `fragmentShader`.
GLuint Link(GLuint vertex, const char* fragmentShader) {
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentShader);
  if (!fragment) return 0;
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kColour, "a_colour");
  glBindAttribLocation(program, kUv, "a_uv");
  glLinkProgram(program);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

class WebGlGpu final : public Gpu {
 public:
  // `solid` and `textured` are made by Link; the device deletes them.
  WebGlGpu(GLuint solid, GLuint textured) : programs_{{solid}, {textured}} {
    for (Program& program : programs_) program.scale = glGetUniformLocation(program.name, "u_scale");
    glUseProgram(textured);
    glUniform1i(glGetUniformLocation(textured, "u_texture"), 0);
    glUseProgram(solid);
    used_ = &programs_[0];
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColour);
    glEnableVertexAttribArray(kUv);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, position)));
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), at(offsetof(GpuVertex, colour)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), at(offsetof(GpuVertex, uv)));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }

  ~WebGlGpu() override {
    for (Program& program : programs_) glDeleteProgram(program.name);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
  }
  WebGlGpu(const WebGlGpu&) = delete;
  WebGlGpu& operator=(const WebGlGpu&) = delete;

  bool Software() const override { return false; }

  // Called as each frame starts: the drawing area may have changed size.
  void BeginFrame(glm::ivec2 size) {
    Submit();
    if (size != size_) {
      size_ = size;
      glViewport(0, 0, size.x, size.y);
      for (Program& program : programs_) program.scaled = false;
      scissorSet_ = false;  // GL's box is counted from the bottom
    }
    ClearClip();
  }

  // Draws what is kept, and sets GL's clip as the canvas last asked: before
  // the surface clears (a clear is clipped too) or reads the picture.
  void Settle() {
    Submit();
    Scissor(clipped_, clip_);
  }

  void DrawTriangles(GpuTexture* texture, GpuBlend blend, std::span<const GpuVertex> vertices,
                     std::span<const int> indices) override {
    if (vertices.empty() || indices.size() < 3) return;
    const std::size_t count = indices.size() - indices.size() % 3;
    if (vertices.size() > kMostVertices) {
      // Larger batches than 16 bits can index go alone, as a plain list of corners.
      Submit();
      Prepare(texture, blend);
      Scissor(clipped_, clip_);
      corners_.resize(count);
      for (std::size_t i = 0; i < count; ++i) corners_[i] = vertices[static_cast<std::size_t>(indices[i])];
      Upload(GL_ARRAY_BUFFER, corners_.data(), corners_.size() * sizeof(GpuVertex));
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
      return;
    }
    if (keptVertices_.size() + vertices.size() > kMostVertices) Submit();
    // WebGL 1 draws 16-bit indices without an extension.
    const std::size_t base = keptVertices_.size(), first = keptIndices_.size();
    keptVertices_.insert(keptVertices_.end(), vertices.begin(), vertices.end());
    keptIndices_.resize(first + count);
    GLushort* out = keptIndices_.data() + first;
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<GLushort>(base + static_cast<std::size_t>(indices[i]));
    // A batch in the same state as the one before it is drawn with it.
    if (!kept_.empty() && kept_.back().texture == texture && kept_.back().blend == blend &&
        kept_.back().clipped == clipped_ && (!clipped_ || SameBox(kept_.back().clip, clip_))) {
      kept_.back().count += count;
    } else {
      kept_.push_back({texture, blend, clipped_, clip_, first, count});
    }
  }

  // Uploads the kept batches and draws them; before anything that must
  // come after them.
  void Submit() {
    if (kept_.empty()) return;
    Upload(GL_ARRAY_BUFFER, keptVertices_.data(), keptVertices_.size() * sizeof(GpuVertex));
    Upload(GL_ELEMENT_ARRAY_BUFFER, keptIndices_.data(), keptIndices_.size() * sizeof(GLushort));
    for (const Kept& batch : kept_) {
      Prepare(batch.texture, batch.blend);
      Scissor(batch.clipped, batch.clip);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(batch.first * sizeof(GLushort)));
    }
    kept_.clear();
    keptVertices_.clear();
    keptIndices_.clear();
  }

  // The clip of the batches that follow, set on GL as they are drawn.
  void SetClip(const GpuRect& clip) override {
    clipped_ = true;
    clip_ = clip;
  }

  void ClearClip() override { clipped_ = false; }

  GpuTexture* CreateTexture(int size) override {
    Submit();
    auto* texture = new GpuTexture;
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    bound_ = texture;
    return texture;
  }

  void UpdateTexture(GpuTexture* texture, const GpuRect& area, const std::uint8_t* rgba, int pitch) override {
    if (area.width <= 0 || area.height <= 0) return;
    Submit();  // the kept batches see the texture as it was
    Bind(texture);
    const int row = area.width * 4;
    const std::uint8_t* pixels = rgba;
    if (pitch != row) {
      // WebGL 1 takes rows only packed.
      packed_.resize(static_cast<std::size_t>(row) * area.height);
      for (int y = 0; y < area.height; ++y)
        std::memcpy(packed_.data() + static_cast<std::size_t>(y) * row, rgba + static_cast<std::size_t>(y) * pitch,
                    row);
      pixels = packed_.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }

  void DestroyTexture(GpuTexture* texture) override {
    if (!texture) return;
    Submit();
    if (bound_ == texture) bound_ = nullptr;
    glDeleteTextures(1, &texture->name);
    delete texture;
  }

 private:
  // 16-bit indices reach this many vertices.
  static constexpr std::size_t kMostVertices = 0xffff;

  // A batch kept for the next Submit: its indices are `count` from `first`
  // of keptIndices_.
  struct Kept {
    GpuTexture* texture;
    GpuBlend blend;
    bool clipped;
    GpuRect clip;
    std::size_t first, count;
  };

  void Prepare(GpuTexture* texture, GpuBlend blend) {
    Use(programs_[texture ? 1 : 0]);
    if (texture) Bind(texture);
    SetBlend(blend);
  }

  static bool SameBox(const GpuRect& a, const GpuRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }

  void Scissor(bool clipped, const GpuRect& clip) {
    if (clipped != scissor_) {
      if (clipped) glEnable(GL_SCISSOR_TEST);
      else glDisable(GL_SCISSOR_TEST);
      scissor_ = clipped;
    }
    if (!clipped || (scissorSet_ && SameBox(clip, scissorBox_))) return;
    // GL counts rows from the bottom.
    glScissor(clip.x, size_.y - (clip.y + clip.height), std::max(clip.width, 0), std::max(clip.height, 0));
    scissorBox_ = clip;
    scissorSet_ = true;
  }

  // Fresh storage for every upload: the browser need not wait for the draws
  // still reading the last one (writing into it would make it wait).
  static void Upload(GLenum target, const void* data, std::size_t bytes) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  }

  struct Program {
    GLuint name = 0;
    GLint scale = -1;
    bool scaled = false;  // u_scale is the drawing area's
  };

  void Use(Program& program) {
    if (&program != used_) glUseProgram(program.name);
    used_ = &program;
    if (program.scaled) return;
    glUniform2f(program.scale, 2.0f / static_cast<float>(std::max(size_.x, 1)),
                2.0f / static_cast<float>(std::max(size_.y, 1)));
    program.scaled = true;
  }

  void Bind(GpuTexture* texture) {
    if (texture == bound_) return;
    glBindTexture(GL_TEXTURE_2D, texture->name);
    bound_ = texture;
  }

  // As SDL's renderer blends: straight alpha over, and light added.
  void SetBlend(GpuBlend blend) {
    if (blend == blend_) return;
    if (blend == GpuBlend::Copy) {
      glDisable(GL_BLEND);
    } else {
      if (blend_ == GpuBlend::Copy) glEnable(GL_BLEND);
      if (blend == GpuBlend::Over) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      }
    }
    blend_ = blend;
  }

  Program programs_[2];  // solid, textured
  Program* used_ = nullptr;
  GLuint vertices_ = 0, indices_ = 0;
  GpuTexture* bound_ = nullptr;
  GpuBlend blend_ = GpuBlend::Copy;  // GL starts with blending off
  bool scissor_ = false;       // GL's scissor test is on
  GpuRect scissorBox_{};       // and its box (canvas pixels), once set
  bool scissorSet_ = false;
  bool clipped_ = false;       // what the canvas asked for, for the next batches
  GpuRect clip_{};
  glm::ivec2 size_{0, 0};
  std::vector<Kept> kept_;
  std::vector<GpuVertex> keptVertices_;
  std::vector<GLushort> keptIndices_;
  std::vector<GpuVertex> corners_;
  std::vector<std::uint8_t> packed_;
};

// The page's WebGL context on its canvas (platform/web/host.js: a worker's
// OffscreenCanvas, or the canvas element itself): made current here, and
// the only one there is.
EM_JS(int, leapfin_gl_create, (), { return Module.leapfinHost.createContext(); });
EM_JS(void, leapfin_gl_destroy, (int context), { Module.leapfinHost.destroyContext(context); });
EM_JS(int, leapfin_canvas_width, (), { return Module.leapfinHost.canvas.width; });
EM_JS(int, leapfin_canvas_height, (), { return Module.leapfinHost.canvas.height; });

class WebGlSurface final : public WindowSurface {
 public:
  WebGlSurface(int context, GLuint solid, GLuint textured)
      : context_(context), gpu_(std::make_unique<WebGlGpu>(solid, textured)) {}
  ~WebGlSurface() override {
    gpu_.reset();  // while its context is there
    leapfin_gl_destroy(context_);
  }

  Gpu& Device() override { return *gpu_; }
  std::string Name() const override { return "webgl"; }
  // The page draws in the browser's animation frames, one a screen refresh.
  bool Vsync() const override { return true; }

  // The page sets the canvas's size (host.js, between frames).
  glm::ivec2 DrawableSize() const override { return {leapfin_canvas_width(), leapfin_canvas_height()}; }

  void BeginFrame() override { gpu_->BeginFrame(DrawableSize()); }

  void Clear(GpuColour background) override {
    gpu_->Settle();
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, background.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  bool ReadPixels(Image& image) override {
    gpu_->Submit();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom up.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < image.height / 2; ++y) {
      std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
      std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * row;
      std::memcpy(swap.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
  }

  // The browser shows what was drawn when the animation frame returns.
  void Present() override { gpu_->Submit(); }

  void WaitUntilDrawn() override {
    gpu_->Submit();
    glFinish();
  }

 private:
  int context_;
  std::unique_ptr<WebGlGpu> gpu_;
};

}  // namespace

std::unique_ptr<WindowSurface> MakeWebGlSurface(std::string& why) {
  const int context = leapfin_gl_create();
  if (context <= 0) {
    why = "the page has no WebGL";
    return nullptr;
  }
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
  const GLuint solid = vertex ? Link(vertex, kSolidShader) : 0;
  const GLuint textured = vertex ? Link(vertex, kTexturedShader) : 0;
  if (vertex) glDeleteShader(vertex);  // kept by the programs linked with it
  if (!solid || !textured) {
    if (solid) glDeleteProgram(solid);
    if (textured) glDeleteProgram(textured);
    leapfin_gl_destroy(context);
    why = "the page's WebGL shaders did not build";
    return nullptr;
  }
  return std::make_unique<WebGlSurface>(context, solid, textured);
}

}  // namespace platform

#endif
