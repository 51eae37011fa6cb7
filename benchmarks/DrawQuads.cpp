// How fast the batcher draws textured quads, against the floor of the same quads drawn
// from one pre-built vertex buffer with one call per frame.
//
//   draw_quads                      every N (1,000, 10,000, 50,000) and size (8, 32), both modes
//   draw_quads N SIZE MODE          MODE: batched, floor or both
//   draw_quads N SIZE MODE SECONDS  measures for SECONDS (2 by default) instead; a tiny
//                                   number gives the short run that checks it works
//
// Runs in a real window (under Xvfb for the figures of record), with the heap setting
// GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456 for both modes.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "System/GlContext.h"
#include "System/GlProgram.h"
#include "System/GlRenderer.h"
#include "System/Texture.h"
#include "benchmarks/BenchmarkWindow.h"
#include "lle/lle.h"

namespace {

using Benchmark::kLogicalHeight;
using Benchmark::kLogicalWidth;
// Seconds per mode for each count and size. Measure cuts it into eight slices, so the default
// gives each mode 8 turns of 0.25 s.
constexpr double kDefaultSeconds = 2.0;
constexpr int kWarmUpFrames = 5;

// The fixed seed makes two calls with equal arguments give identical quads, which the picture
// comparison in main depends on. The ranges keep a quad inside the window: size 32 puts left
// between 0 and 992 and top between 0 and 736.
std::vector<lleQuad> RandomQuads(int count, int size, lleTexture texture) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> x(0.0f, static_cast<float>(kLogicalWidth - size));
  std::uniform_real_distribution<float> y(0.0f, static_cast<float>(kLogicalHeight - size));
  std::vector<lleQuad> quads(static_cast<std::size_t>(count));
  for (auto& q : quads) {
    const float left = x(random);
    const float top = y(random);
    // Corners run clockwise from the top left. Floor's index pattern 0, 1, 2, 2, 3, 0 relies on
    // this order to split the quad along one diagonal.
    const float xs[4] = {left, left + size, left + size, left};
    const float ys[4] = {top, top, top + size, top + size};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
      q.v[i].x = xs[i];
      q.v[i].y = ys[i];
      q.v[i].z = 0.5f;
      // Opaque white leaves the texture's colour unchanged when the shader multiplies the two.
      q.v[i].col = 0xFFFFFFFF;
      q.v[i].tx = us[i];
      q.v[i].ty = vs[i];
    }
    q.tex = texture;
    q.blend = lleBlend::AlphaBlend;
  }
  return quads;
}

// The same quads in one vertex buffer with 32-bit indices, drawn by one call with the
// device's own shader pair.
class Floor {
 public:
  // Uploads everything once, so that Draw has no vertex data to send. It needs a current OpenGL
  // context, and it puts back the vertex array and array buffer bindings it found, since the
  // engine draws through the same context.
  explicit Floor(const std::vector<lleQuad>& quads) : count_(static_cast<GLsizei>(quads.size())) {
    program_ = ORN::System::GlProgram::Create(ORN::System::ShadeMode::TextureTimesColour);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    GLint previousArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    GLint previousBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glBindVertexArray(vertexArray_);
    // Must be bound before the glVertexAttribPointer calls: each of them records the array buffer
    // bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    std::vector<lleVertex> data;
    data.reserve(quads.size() * 4);
    for (const auto& q : quads) data.insert(data.end(), q.v, q.v + 4);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(lleVertex)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The stride of 32 has to equal sizeof(lleVertex): position at bytes 0 to 11, colour at 12 to
    // 15, texture coordinates at 16 to 23, and the last 8 bytes are not read.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // A colour word 0xAARRGGBB lies in little-endian memory as B, G, R, A, hence GL_BGRA;
    // normalising maps 0 to 255 onto 0 to 1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
    std::vector<GLuint> index;
    index.reserve(quads.size() * 6);
    for (GLuint k = 0; k < quads.size(); ++k) {
      // Quad k owns vertices 4k to 4k + 3, so k = 2 gives 8, 9, 10, 10, 11, 8. At 50,000 quads
      // there are 200,000 vertices, more than a 16-bit index can reach.
      for (const GLuint o : {0u, 1u, 2u, 2u, 3u, 0u}) index.push_back(4 * k + o);
    }
    // This binding is stored in the vertex array, so it must happen while vertexArray_ is bound,
    // and it needs no restoring of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(GLuint)), index.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
  }
  // The context must still be current here, so a Floor has to go before the engine is released.
  ~Floor() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
  }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  // Drawn inside the engine's scene; the engine's bindings are put back afterwards.
  void Draw(lleTexture texture) {
    GLint program = 0, array = 0, bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // glUniformMatrix4fv writes to the program in use, so the program is selected before its
    // matrix is set.
    glUseProgram(program_->Name());
    // Column by column, this maps pixels to clip space with y pointing down: x 0 to 1024 becomes
    // -1 to 1, y 0 to 768 becomes 1 to -1, and z 0.5 becomes 2 * 0.5 - 1 = 0.
    const GLfloat matrix[16] = {2.0f / kLogicalWidth, 0, 0, 0, 0, -2.0f / kLogicalHeight, 0, 0,
                                0, 0, 2, 0, -1, 1, -1, 1};
    glUniformMatrix4fv(program_->TransformLocation(), 1, GL_FALSE, matrix);
    glBindTexture(GL_TEXTURE_2D, texture->Name());
    glBindVertexArray(vertexArray_);
    // The null pointer means offset 0 in the index buffer held by the vertex array. Blending is
    // not set here, so the quads are drawn with the state the scene already has.
    glDrawElements(GL_TRIANGLES, count_ * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(static_cast<GLuint>(array));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glUseProgram(static_cast<GLuint>(program));
  }

 private:
  GLsizei count_;
  std::unique_ptr<ORN::System::GlProgram> program_;
  GLuint vertexArray_ = 0, vertices_ = 0, indices_ = 0;
};

// Capture fills the picture and Finish the two figures, so both must have run before a Result is
// printed or compared.
struct Result {
  double fps = 0;
  double drawCalls = 0;
  std::vector<std::uint32_t> picture;  // one frame, to check that both modes draw the same
};

// One mode's share of a measurement, with its own texture and quads. Whether floor_ is set decides
// the mode for the scene's whole life; the totals grow over several RunFor calls until Finish
// turns them into means.
class Scene {
 public:
  Scene(LLE& lle, int count, int size, bool floor) : lle_(lle) {
    // A soft round sprite so that blending does real work.
    texture_ = lle.Texture_Create(32, 32);
    int pitch = 0;
    std::uint32_t* p = lle.Texture_Lock(texture_, false, 0, 0, 0, 0, &pitch);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Squared distance from (16, 16). The centre gets alpha 255, (8, 16) has d = 64 and gets
        // 191, and the corner (0, 0) has d = 512 and gets 0. The test against 256 keeps the
        // unsigned subtraction from wrapping.
        const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
        const std::uint32_t alpha = d < 256 ? 255u - static_cast<std::uint32_t>(d) : 0u;
        p[y * pitch + x] = (alpha << 24) | 0x00FFC080u;
      }
    }
    lle.Texture_Unlock(texture_);
    // The quads store the texture handle and the floor copies the quads, so the order texture,
    // quads, floor is fixed.
    quads_ = RandomQuads(count, size, texture_);
    if (floor) floor_ = std::make_unique<Floor>(quads_);
  }
  ~Scene() {
    floor_.reset();
    lle_.Texture_Free(texture_);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Begin, clear and end are common to both modes, so a difference in speed comes from how the
  // quads are submitted. Both submit them in vector order, which overlapping translucent quads
  // need to blend alike.
  void Frame() {
    lle_.Gfx_BeginScene(nullptr);
    lle_.Gfx_Clear(0xFF000000, nullptr);
    if (floor_) {
      floor_->Draw(texture_);
    } else {
      for (const auto& q : quads_) lle_.Gfx_RenderQuad(&q);
    }
    lle_.Gfx_EndScene();
  }
  void Capture() {
    // The hook is in place for this one frame, so the timed frames do not pay for reading the
    // pixels back.
    ORN::System::GlContext::SetPresentHook([&] {
      result.picture = ORN::System::ReadWindowPixels(*lle_.System_GetStateHwnd(lleWindowState::Window), 0, 0,
                                                     kLogicalWidth, kLogicalHeight);
    });
    Frame();
    ORN::System::GlContext::SetPresentHook(nullptr);
  }
  // Frames for about `seconds`, added to the totals.
  void RunFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The counter is shared by all scenes, so a slice counts by difference; that works because
    // scenes run one after another.
    const std::uint64_t callsBefore = ORN::System::GlRenderer::DrawCalls();
    double elapsed = 0;
    int frames = 0;
    // At least two frames run however small the slice is. The last frame may overrun the slice,
    // but the real elapsed time is what gets added, so the rate stays right.
    while (elapsed < seconds || frames < 2) {
      Frame();
      ++frames;
      elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    frames_ += frames;
    seconds_ += elapsed;
    calls_ += ORN::System::GlRenderer::DrawCalls() - callsBefore;
  }
  // Call after RunFor, because both means divide by its totals. The floor's single glDrawElements
  // call bypasses GlRenderer, so its count is given as a constant.
  Result& Finish() {
    result.fps = frames_ / seconds_;
    result.drawCalls = floor_ ? 1.0 : static_cast<double>(calls_) / frames_;
    return result;
  }
  Result result;

 private:
  LLE& lle_;
  lleTexture texture_ = nullptr;
  std::vector<lleQuad> quads_;
  std::unique_ptr<Floor> floor_;
  int frames_ = 0;
  double seconds_ = 0;
  std::uint64_t calls_ = 0;
};

// The modes take turns in short slices, so that a change in the machine's load falls on both.
void Measure(std::vector<Scene*> scenes, double seconds) {
  constexpr int kSlices = 8;
  for (Scene* scene : scenes) {
    // Warm-up frames and the captured one call Frame directly and so stay out of the totals.
    for (int i = 0; i < kWarmUpFrames; ++i) scene->Frame();
    scene->Capture();
  }
  for (int slice = 0; slice < kSlices; ++slice) {
    for (Scene* scene : scenes) scene->RunFor(seconds / kSlices);
  }
}

int Usage() {
  std::fprintf(stderr, "usage: draw_quads [N SIZE batched|floor|both [SECONDS]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {1000, 10000, 50000};
  std::vector<int> sizes = {8, 32};
  std::string mode = "both";
  double seconds = kDefaultSeconds;
  if (argc == 4 || argc == 5) {
    counts = {std::atoi(argv[1])};
    sizes = {std::atoi(argv[2])};
    mode = argv[3];
    if (argc == 5) seconds = std::atof(argv[4]);
    // atoi gives 0 for text that is no number, so such input ends here too. Writing !(seconds > 0)
    // also rejects a NaN, which seconds <= 0 would let through.
    if (counts[0] <= 0 || sizes[0] <= 0 || (mode != "batched" && mode != "floor" && mode != "both") ||
        !(seconds > 0)) {
      return Usage();
    }
  } else if (argc != 1) {
    return Usage();
  }

  Benchmark::NoListener listener;
  LLE* lle = Benchmark::OpenWindow(listener, "draw_quads");
  if (!lle) return 1;

  std::printf("%8s %5s %10s %12s %10s %10s\n", "quads", "size", "mode", "draws/frame", "fps", "of floor");
  for (const int count : counts) {
    for (const int size : sizes) {
      // Both scenes of a pair live at once so that Measure can alternate them, and both end with
      // this iteration, before the engine is released.
      std::unique_ptr<Scene> floorScene = mode != "batched" ? std::make_unique<Scene>(*lle, count, size, true) : nullptr;
      std::unique_ptr<Scene> ourScene = mode != "floor" ? std::make_unique<Scene>(*lle, count, size, false) : nullptr;
      std::vector<Scene*> scenes;
      if (floorScene) scenes.push_back(floorScene.get());
      if (ourScene) scenes.push_back(ourScene.get());
      Measure(scenes, seconds);
      // Without a floor scene this keeps fps 0 and an empty picture, which switches off the
      // percentage and the comparison below.
      Result floor;
      if (floorScene) {
        floor = floorScene->Finish();
        std::printf("%8d %5d %10s %12.1f %10.1f %10s\n", count, size, "floor", floor.drawCalls, floor.fps, "");
      }
      if (ourScene) {
        const Result& ours = ourScene->Finish();
        char fraction[32] = "";
        // 900 fps against a floor of 1,200 prints as 75.0%.
        if (floor.fps > 0) std::snprintf(fraction, sizeof fraction, "%.1f%%", 100.0 * ours.fps / floor.fps);
        std::printf("%8d %5d %10s %12.1f %10.1f %10s\n", count, size, "batched", ours.drawCalls, ours.fps, fraction);
        if (!floor.picture.empty() && floor.picture != ours.picture) {
          std::size_t differing = 0;
          for (std::size_t i = 0; i < ours.picture.size() && i < floor.picture.size(); ++i) {
            differing += ours.picture[i] != floor.picture[i];
          }
          std::printf("warning: the two modes drew different pictures (%zu pixels differ)\n", differing);
        }
      }
      // Shows each finished size at once, even when the output goes to a file or pipe.
      std::fflush(stdout);
    }
  }
  lle->Release();
  return 0;
}
