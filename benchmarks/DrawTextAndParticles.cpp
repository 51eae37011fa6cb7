// How fast text and particles draw, and how a frame's time splits between our code and the
// renderer. Run with --help for the scenes and the method.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "System/GlRenderer.h"
#include "benchmarks/BenchmarkWindow.h"
#include "lle/lle.h"
#include "lle/lleFont.h"
#include "lle/lleParticleSystem.h"
#include "lle/lleSprite.h"

namespace {

using Benchmark::kLogicalHeight;
using Benchmark::MakeTexture;
using Benchmark::kLogicalWidth;
constexpr double kDefaultSeconds = 6.0;
// With the default 6 seconds each scene is measured in 8 turns of 0.75 seconds.
constexpr int kSlices = 8;
constexpr int kWarmUpFrames = 5;
constexpr int kParagraphLength = 2000;
constexpr int kSystems = 20;
constexpr float kFrameDelta = 1.0f / 60.0f;

// The figures in this text are typed by hand, so a change to the constants above, to SparkInfo or
// to the box in Frame has to be repeated here.
const char kHelp[] =
    "usage: draw_text_particles [empty|text|particles|both|all] [SECONDS]\n"
    "\n"
    "Draws scenes of 1024x768 in a real window and prints frames per second and how each\n"
    "frame's time splits between our code and the renderer.\n"
    "\n"
    "  empty      a cleared frame: the floor that every frame pays (clear and present)\n"
    "  text       a paragraph of 2,000 characters laid out with lleFont::RenderInBox\n"
    "             (wrapped and justified in a box of 1000x752) every frame\n"
    "  particles  20 particle systems of 500 live particles each, updated with a fixed\n"
    "             step of 1/60 s and drawn every frame (additive, 16 to 26 pixels each)\n"
    "  both       the two together\n"
    "  all        each of the four in turn (the default); the scenes take turns in short\n"
    "             slices, so that a change in the machine's load falls on all of them\n"
    "\n"
    "SECONDS is the measuring time of each scene (default 6).\n"
    "\n"
    "Method. Every frame is timed on the main thread with the monotonic clock:\n"
    "  frame     from Gfx_BeginScene to the return of Gfx_EndScene, which draws the last\n"
    "            batch and presents the picture (with Mesa's software renderer, presenting\n"
    "            waits for the rasteriser to finish the frame and copies it to the window)\n"
    "  ours      from after Gfx_Clear to just before Gfx_EndScene: the particle updates,\n"
    "            text layout, sprite corners and batching, less the time spent inside the\n"
    "            device's draw calls made on the way (GlRenderer::DrawSeconds: the vertex\n"
    "            upload and the call, counted as the renderer's); our code runs on this\n"
    "            thread alone, so this is its CPU time\n"
    "  renderer  frame - ours: scene set-up and clear, every draw call, the last flush and\n"
    "            the present\n"
    "The figures are means over all measured frames; \"ours %\" is ours / frame.\n"
    "\n"
    "Run it with the heap setting of the engine's own programs, for example:\n"
    "  GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456 LIBGL_ALWAYS_SOFTWARE=1 \\\n"
    "    xvfb-run -a -s \"-screen 0 1280x1024x24 -nolisten tcp\" build/release/bin/draw_text_particles\n";

// A font of the printable ASCII characters: cells of 16 x 24 on a 256 x 144 image, glyphs
// 20 high and 5 to 13 wide, each a block with soft edges.
std::unique_ptr<lleFont> MakeFont(LLE& lle) {
  // The description is built in memory, one line per character, and takes its widths from the same
  // table as the picture below, so each glyph's rectangle and its pixels agree.
  std::string description = "[FONT]\r\n";
  std::vector<int> widths(128, 0);
  for (int code = 32; code < 127; ++code) {
    const int cell = code - 32;
    // Gives 5 to 13: 'A' is 65, 455 % 9 is 5, so its width is 10.
    widths[static_cast<std::size_t>(code)] = 5 + (code * 7) % 9;
    char line[64];
    // Each glyph starts one pixel inside its cell, which leaves a transparent margin on every
    // side. 'A' is cell 33, column 1 of row 2, so its line reads Char=41,17,49,10,20,0,1.
    std::snprintf(line, sizeof line, "Char=%X,%d,%d,%d,20,0,1\r\n", code, (cell % 16) * 16 + 1, (cell / 16) * 24 + 1,
                  widths[static_cast<std::size_t>(code)]);
    description += line;
  }
  lleTexture texture = MakeTexture(lle, 256, 144, [&](int x, int y) -> std::uint32_t {
    // The inverse of the cell arithmetic above: pixel (17, 49) gives 32 + 2 * 16 + 1 = 65, with gx
    // and gy both 0. The last cell gives 127, which has no glyph and stays blank.
    const int code = 32 + (y / 24) * 16 + x / 16;
    const int gx = x % 16 - 1, gy = y % 24 - 1;
    if (code == 32 || code >= 127 || gx < 0 || gy < 0 || gy >= 20 || gx >= widths[static_cast<std::size_t>(code)]) {
      return 0;
    }
    const bool edge = gx == 0 || gy == 0 || gx == widths[static_cast<std::size_t>(code)] - 1 || gy == 19;
    return (edge ? 0x80000000u : 0xFF000000u) | 0xFFFFFF;
  });
  return std::make_unique<lleFont>("benchmark", description.data(), description.size(), texture);
}

// Words of 1 to 10 letters, one space apart, exactly kParagraphLength characters.
std::string MakeParagraph() {
  // The fixed seed gives the same paragraph on every run with the same standard library, so runs
  // can be compared.
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> length(1, 10);
  std::uniform_int_distribution<int> letter(0, 51);
  std::string text;
  while (static_cast<int>(text.size()) < kParagraphLength) {
    if (!text.empty()) text += ' ';
    for (int n = length(random); n > 0; --n) {
      const int l = letter(random);
      // 0 to 25 become small letters and 26 to 51 capitals: 27 gives 'B'.
      text += static_cast<char>(l < 26 ? 'a' + l : 'A' + l - 26);
    }
  }
  // The last word can carry the text up to 10 characters past the limit (1,999 plus a space and 10
  // letters), so the end is cut, perhaps in mid-word.
  text.resize(kParagraphLength);
  return text;
}

// Sparks: 1,000 a second each living 0.6 to 1.2 seconds, so the pool of 500 stays full.
lleParticleSystemInfo SparkInfo(lleSprite* sprite) {
  lleParticleSystemInfo info;
  info.sprite = sprite;
  // Even at the shortest life, 1000 * 0.6 = 600 particles would be alive at once, more than the
  // pool holds.
  info.nEmissionRate = 1000;
  info.fSystemLifetime = -1;
  info.fParticleLifeMin = 0.6f;
  info.fParticleLifeMax = 1.2f;
  info.fDirection = 0;
  info.fSpread = 6.2831855f;
  info.fSpeedMin = 30;
  info.fSpeedMax = 90;
  info.fGravityMin = 20;
  info.fGravityMax = 40;
  info.fRadialAccelerationMin = -10;
  info.fRadialAccelerationMax = 10;
  info.fTangentialAccelerationMin = 0;
  info.fTangentialAccelerationMax = 20;
  // Scales of the 32 pixel sprite: 32 * 0.8 is about 26 pixels and 32 * 0.5 is 16.
  info.fSizeStart = 0.8f;
  info.fSizeEnd = 0.5f;
  info.fSizeVariation = 0.5f;
  info.fSpinStart = 0;
  info.fSpinEnd = 3;
  info.fSpinVariation = 1;
  info.colorStart = {1.0f, 0.6f, 0.2f, 0.8f};
  info.colorEnd = {0.8f, 0.2f, 0.1f, 0.0f};
  info.fColorVariation = 0.3f;
  info.fAlphaVariation = 0.5f;
  return info;
}

// Sums over the measured frames; main divides them by the frame count. The renderer's share is not
// kept, since it is the frame time less ours.
struct Totals {
  int frames = 0;
  double frameSeconds = 0;
  double ourSeconds = 0;
  std::uint64_t quads = 0;
  std::uint64_t drawCalls = 0;
};

// One scene with its resources and running totals. Every scene goes through the same Frame, where
// a null font or an empty list of systems leaves that part out, so the empty scene pays exactly
// the shared cost. It keeps a reference to the engine and must be destroyed before the engine is
// released.
class Scene {
 public:
  Scene(LLE& lle, const std::string& name, bool text, bool particles) : lle_(lle), name_(name) {
    if (text) {
      font_ = MakeFont(lle);
      paragraph_ = MakeParagraph();
    }
    if (particles) {
      // A soft round spark.
      sparkTexture_ = MakeTexture(lle, 32, 32, [](int x, int y) -> std::uint32_t {
        // Opacity falls with the squared distance from the centre: 255 in the middle, 191 at 8
        // pixels, 0 from 16 on. The test against 256 keeps the unsigned subtraction from wrapping.
        const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
        const std::uint32_t alpha = d < 256 ? 255u - static_cast<std::uint32_t>(d) : 0u;
        return alpha << 24 | 0xFFFFFF;
      });
      spark_ = std::make_unique<lleSprite>(sparkTexture_, 0, 0, 32, 32);
      spark_->SetHotSpot(16, 16);
      spark_->SetBlendMode(0);
      for (int i = 0; i < kSystems; ++i) {
        systems_.push_back(std::make_unique<lleParticleSystem>(SparkInfo(spark_.get())));
        // A grid of 5 columns and 4 rows: system 7 is column 2, row 1, at (512, 288).
        const float column = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        systems_.back()->FireAt(102.0f + 205.0f * column, 96.0f + 192.0f * row);
      }
      // Until every pool is full.
      for (int step = 0; step < 120; ++step) {
        for (auto& system : systems_) system->Update(kFrameDelta);
      }
    }
  }
  ~Scene() {
    // Users go before what they use: the systems were given a bare pointer to the sprite, and the
    // sprite was made from the texture. The texture is a plain handle that no member frees, hence
    // the explicit call.
    systems_.clear();
    spark_.reset();
    if (sparkTexture_) lle_.Texture_Free(sparkTexture_);
  }
  // A copy would free the same texture a second time.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  // One frame, timed.
  void Frame(Totals* totals) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    lle_.Gfx_BeginScene(nullptr);
    // Cleared before ourStart, so that the clear counts as the renderer's time.
    lle_.Gfx_Clear(0xFF101820, nullptr);
    const auto ourStart = Clock::now();
    // Both counters keep running across frames and scenes, so a frame's share is the difference
    // between two readings.
    const double deviceBefore = ORN::System::GlRenderer::DrawSeconds();
    const std::uint64_t callsBefore = ORN::System::GlRenderer::DrawCalls();

    for (auto& system : systems_) {
      system->Update(kFrameDelta);
      system->Render();
    }
    if (font_) font_->RenderInBox(12, 8, 1000, 752, lleAlign::Justify | lleAlign::Top, paragraph_);

    const auto ourEnd = Clock::now();
    // Covers the draw calls made so far. The final batch goes out in Gfx_EndScene, after ourEnd,
    // and so needs no subtracting.
    const double deviceDuring = ORN::System::GlRenderer::DrawSeconds() - deviceBefore;
    const int quads = lle_.Gfx_GetQuadCount();
    lle_.Gfx_EndScene();
    const auto end = Clock::now();
    // A warm-up frame is drawn and presented in full but leaves no trace in the figures.
    if (!totals) return;
    ++totals->frames;
    totals->frameSeconds += std::chrono::duration<double>(end - start).count();
    // If 3 ms pass between the two marks and 1 ms of it was inside draw calls, 2 ms are ours.
    totals->ourSeconds += std::chrono::duration<double>(ourEnd - ourStart).count() - deviceDuring;
    totals->quads += static_cast<std::uint64_t>(quads);
    // Read after Gfx_EndScene, so the final batch's call is counted too.
    totals->drawCalls += ORN::System::GlRenderer::DrawCalls() - callsBefore;
  }

  // Adds one slice to the totals. The limit applies to summed frame time, not to time on the wall,
  // and at least two frames run however slow they are, so main never divides by zero frames.
  void RunFor(double seconds) {
    double elapsed = 0;
    const double before = totals_.frameSeconds;
    int frames = 0;
    while (elapsed < seconds || frames < 2) {
      Frame(&totals_);
      ++frames;
      elapsed = totals_.frameSeconds - before;
    }
  }

  const Totals& Result() const { return totals_; }

 private:
  LLE& lle_;
  std::string name_;
  std::unique_ptr<lleFont> font_;
  std::string paragraph_;
  lleTexture sparkTexture_ = nullptr;
  std::unique_ptr<lleSprite> spark_;
  std::vector<std::unique_ptr<lleParticleSystem>> systems_;
  Totals totals_;
};

int Usage() {
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string which = "all";
  double seconds = kDefaultSeconds;
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc > 3) return Usage();
  if (argc >= 2) which = argv[1];
  if (argc == 3) seconds = std::atof(argv[2]);
  // atof turns text that is no number into 0, which is refused here; the negated comparison
  // refuses NaN as well.
  if ((which != "all" && which != "empty" && which != "text" && which != "particles" && which != "both") ||
      !(seconds > 0)) {
    return Usage();
  }

  Benchmark::NoListener listener;
  LLE* lle = Benchmark::OpenWindow(listener, "draw_text_particles");
  if (!lle) return 1;
  // Seeded before any scene exists, because the Scene constructor already runs particle updates.
  lle->Random_Seed(1);

  std::vector<std::unique_ptr<Scene>> scenes;
  if (which == "all" || which == "empty") scenes.push_back(std::make_unique<Scene>(*lle, "empty", false, false));
  if (which == "all" || which == "text") scenes.push_back(std::make_unique<Scene>(*lle, "text", true, false));
  if (which == "all" || which == "particles") {
    scenes.push_back(std::make_unique<Scene>(*lle, "particles", false, true));
  }
  if (which == "all" || which == "both") scenes.push_back(std::make_unique<Scene>(*lle, "both", true, true));

  // All scenes warm up before the first slice, so that no first frame of one falls among the
  // measured frames of another.
  for (auto& scene : scenes) {
    for (int i = 0; i < kWarmUpFrames; ++i) scene->Frame(nullptr);
  }
  // With all four scenes and 6 seconds, this makes 8 rounds of four 0.75 second turns, about 24
  // seconds of frames.
  for (int slice = 0; slice < kSlices; ++slice) {
    for (auto& scene : scenes) scene->RunFor(seconds / kSlices);
  }

  std::printf("%-10s %8s %7s %8s %9s %9s %9s %7s\n", "scene", "quads", "draws", "fps", "frame ms", "ours ms",
              "render ms", "ours %");
  for (const auto& scene : scenes) {
    const Totals& t = scene->Result();
    const double frames = t.frames;
    const double frameMs = 1000.0 * t.frameSeconds / frames;
    const double ourMs = 1000.0 * t.ourSeconds / frames;
    // A mean frame of 10 ms with 4 ms of ours prints as 100 fps, 6 ms for the renderer and 40%.
    std::printf("%-10s %8.0f %7.1f %8.1f %9.2f %9.2f %9.2f %6.1f%%\n", scene->Name().c_str(),
                static_cast<double>(t.quads) / frames, static_cast<double>(t.drawCalls) / frames,
                frames / t.frameSeconds, frameMs, ourMs, frameMs - ourMs, 100.0 * ourMs / frameMs);
  }
  // The scenes free their textures through the engine, so they have to go before Release; left to
  // the end of main, they would be destroyed after it.
  scenes.clear();
  lle->Release();
  return 0;
}
