// How fast a hidden-object scene's frame runs through the engine's own scene objects, how
// many draw calls it takes against the texture and blend changes its depth order holds,
// and how the frame splits between our code and the renderer. Run with --help for the
// scene and the method.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Object/ParticleSystemObject.h"
#include "Engine/Widgets/TextObject.h"
#include "Font/Font.h"
#include "System/GlRenderer.h"
#include "benchmarks/BenchmarkWindow.h"
#include "lle/lle.h"
#include "lle/lleBatcher.h"
#include "lle/lleParticleSystem.h"
#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/FontDescription.h"
#include "tools/assetgen/Windows1252.h"

namespace {

using Benchmark::kLogicalHeight;
using Benchmark::MakeTexture;
using Benchmark::kLogicalWidth;
// Compared with the summed frame times, not with the wall clock, so the bookkeeping between frames
// does not use it up.
constexpr double kDefaultSeconds = 6.0;
// 90 steps of 1/60 s are 1.5 s of scene time, longer than a spark's life of one second, so the
// particle count has settled before measuring starts.
constexpr int kWarmUpFrames = 90;
// The scene advances by the same step however fast the machine is, so frame n holds the same
// amount of animation on a slow and a fast one.
constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr int kObjectTextures = 20;
constexpr int kGameObjects = 150;
constexpr int kTextObjects = 300;
constexpr int kParticleSystems = 4;
constexpr int kSparkEmissionRate = 197;  // 200 live with particles of 1 s at 1/60 s steps
constexpr int kFrameSize = 256;
constexpr int kFramesPerObject = 4;
// The sample game's default font.
constexpr const char* kFontFile = "DejaVuSans.ttf";
constexpr float kFontPixelHeight = 20.0f;

const char kHelp[] =
    "usage: draw_scene [--frames N | --seconds S]\n"
    "\n"
    "Draws a hidden-object scene of 1024x768 in a real window through the engine's scene\n"
    "objects and the object manager (update, sort, draw), and prints frames per second,\n"
    "draw calls per frame, the texture and blend changes of the depth order, and how each\n"
    "frame splits between our code and the renderer.\n"
    "\n"
    "The scene, back to front:\n"
    "  a background game object of 1024x768 (opaque)\n"
    "  150 game objects of 64 to 256 pixels with soft alpha edges, animations of 4 frames at\n"
    "    8 frames a second, some turned; object i draws from texture (7i mod 20) + 1 of 20,\n"
    "    so neighbours in depth never share a texture\n"
    "  4 particle systems of 200 live particles each (800), additive, each following one of\n"
    "    the game objects just in front of it\n"
    "  300 text objects of the default font (DejaVu Sans at 20 pixels, built as the asset\n"
    "    generator builds it), a grid of short words over the whole scene\n"
    "Every texture is made by the benchmark. The frame is the engine's: the object manager's\n"
    "update (a fixed step of 1/60 s), then a scene with its clear, the object manager's\n"
    "drawing (sorted by depth, clipped per object) and the present.\n"
    "\n"
    "Method. Every frame is timed on the main thread with the monotonic clock:\n"
    "  frame     from the update's start to the return of Gfx_EndScene (draws the last batch\n"
    "            and presents; with Mesa's software renderer the present waits for the\n"
    "            rasteriser and copies the picture to the window)\n"
    "  update    CObjectManager::Update: animations, particles, widgets' hover checks\n"
    "  draw      CObjectManager::Render (sort, per-object drawing, text layout, batching)\n"
    "            less the time inside the device's draw calls made on the way\n"
    "            (GlRenderer::DrawSeconds: vertex upload and the call, the renderer's share)\n"
    "  ours      update + draw: our CPU time (our code runs on this thread alone)\n"
    "  renderer  frame - ours: scene set-up and clear, every draw call, the last flush and\n"
    "            the present\n"
    "  changes   runs of equal (texture, blend) along the drawing order, counted from the\n"
    "            objects themselves\n"
    "  fewest    those runs, each split into batches of at most 1,000 quads (the batcher's\n"
    "            vertex buffer): the fewest draw calls the depth order allows\n"
    "The figures are means over the measured frames (after 90 unmeasured ones).\n"
    "\n"
    "  --frames N    measure N frames (a smoke run: --frames 10)\n"
    "  --seconds S   measure for S seconds (default 6)\n"
    "\n"
    "Run it with the heap setting of the engine's own programs, for example:\n"
    "  GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456 LIBGL_ALWAYS_SOFTWARE=1 \\\n"
    "    xvfb-run -a -s \"-screen 0 1280x1024x24 -nolisten tcp\" build/release/bin/draw_scene\n";

// A texture filled by a function of (x, y) giving ARGB, shared like the resource manager's.
template <typename Pixel>
ORN::TexturePtr MakeSharedTexture(LLE& lle, int width, int height, Pixel pixel) {
  lleTexture texture = MakeTexture(lle, width, height, pixel);
  if (!texture) return nullptr;
  LLE* owner = &lle;
  // The shared pointer owns a heap copy of the handle, and its deleter returns the texture to the
  // engine before deleting that copy. The engine must therefore outlive the last copy of the
  // pointer; main ensures this by closing the scene's block before Release.
  return ORN::TexturePtr(new lleTexture(texture), [owner](lleTexture* t) {
    owner->Texture_Free(*t);
    delete t;
  });
}
// Each channel is cut to 8 bits so that it cannot spill into its neighbour. A value of 256 becomes
// 0 rather than 255, so callers that may exceed 255 clamp first.
std::uint32_t Argb(unsigned a, unsigned r, unsigned g, unsigned b) {
  return (a & 0xFFu) << 24 | (r & 0xFFu) << 16 | (g & 0xFFu) << 8 | (b & 0xFFu);
}

// The background: an opaque sea-and-sky gradient with a checker of planks.
ORN::TexturePtr MakeBackground(LLE& lle) {
  return MakeSharedTexture(lle, kLogicalWidth, kLogicalHeight, [](int x, int y) {
    // Runs from 40 in the top row to 40 + 767 * 120 / 768 = 159 in the bottom one.
    const unsigned shade = static_cast<unsigned>(40 + y * 120 / kLogicalHeight);
    // Alternates between 0 and 12 over cells of 64 by 32 pixels: (0, 0) gives 0, and (64, 0) gives
    // 12.
    const unsigned plank = ((x / 64 + y / 32) % 2) * 12;
    return Argb(255, shade / 3 + plank, shade / 2 + plank, shade);
  });
}

// Object texture k: four frames of 256x256 side by side, each a round thing of the
// texture's own colour with a soft alpha edge and a highlight that moves frame by frame.
ORN::TexturePtr MakeObjectTexture(LLE& lle, int k) {
  // The base channels stay between 60 and 249 and differ from texture to texture: k = 3 gives red
  // 60 + 159 = 219, while k = 4 wraps to 60 + 22 = 82.
  const unsigned r = static_cast<unsigned>(60 + (k * 53) % 190);
  const unsigned g = static_cast<unsigned>(60 + (k * 97) % 190);
  const unsigned b = static_cast<unsigned>(60 + (k * 31) % 190);
  return MakeSharedTexture(lle, kFrameSize * kFramesPerObject, kFrameSize, [=](int x, int y) {
    const int frame = x / kFrameSize;
    // With pixels numbered 0 to 255, the middle of a frame lies at 127.5, which makes the disc
    // symmetrical.
    const float dx = static_cast<float>(x % kFrameSize) - 127.5f;
    const float dy = static_cast<float>(y) - 127.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The frame's outermost pixels are at least 127.5 away from the centre, so a transparent
    // border separates neighbouring frames in the strip. The 0u has to match Argb's return type,
    // because the lambda's return type is deduced from both.
    if (d >= 126.0f) return 0u;
    // Alpha falls linearly over the last 16 pixels of the radius: d = 118 gives 8 * 255 / 16, cut
    // to 127.
    const unsigned alpha = d < 110.0f ? 255u : static_cast<unsigned>((126.0f - d) * 255.0f / 16.0f);
    // The highlight sits 40 pixels above the centre and moves left by 33 a frame, at dx = 50, 17,
    // -16 and -49, so the four frames really differ.
    const float hx = dx - 50.0f + 33.0f * static_cast<float>(frame);
    const float lit = std::max(0.0f, 1.0f - std::sqrt(hx * hx + (dy + 40) * (dy + 40)) / 60.0f);
    const auto add = static_cast<unsigned>(lit * 90.0f);
    // A base of 249 plus a highlight of up to 90 would pass 255, and Argb would wrap it to a dark
    // value, hence the clamps.
    return Argb(alpha, std::min(255u, r + add), std::min(255u, g + add), std::min(255u, b + add));
  });
}

// A soft round spark for the particles.
ORN::TexturePtr MakeSparkTexture(LLE& lle) {
  // The colour is white everywhere and alpha alone gives the shape, falling with the squared
  // distance from (16, 16) to 0 at 16 pixels.
  return MakeSharedTexture(lle, 32, 32, [](int x, int y) {
    const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
    const unsigned alpha = d < 256 ? 255u - static_cast<unsigned>(d) : 0u;
    return Argb(alpha, 255, 255, 255);
  });
}

// The default font: DejaVu Sans at 20 pixels, every printable Windows-1252 character, as
// the asset generator makes the sample game's "Fonts/DejaVuSans_20.fnt".
std::shared_ptr<ORN::CFont> MakeDefaultFont(LLE& lle) {
  ORN::AssetGen::CAssetContext context;
  const ORN::AssetGen::SBitmapFont built =
      ORN::AssetGen::BuildBitmapFont(context.Font(kFontFile), kFontPixelHeight, ORN::AssetGen::PrintableWindows1252());
  const std::vector<std::uint8_t> rgba = built.picture.ToRgba8();
  const int width = built.picture.Width();
  lleTexture texture = lle.Texture_Create(width, built.picture.Height());
  int pitch = 0;
  std::uint32_t* p = lle.Texture_Lock(texture, false, 0, 0, 0, 0, &pitch);
  for (int y = 0; y < built.picture.Height() && p; ++y) {
    for (int x = 0; x < width; ++x) {
      // The source rows are packed at width * 4 bytes while the texture's rows are pitch pixels
      // apart, so the two need separate index sums. With a width of 256, pixel (3, 2) starts at
      // byte (512 + 3) * 4 = 2060.
      const std::uint8_t* c = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // The source bytes are ordered R, G, B, A, so alpha is taken from the fourth.
      p[y * pitch + x] = Argb(c[3], c[0], c[1], c[2]);
    }
  }
  lle.Texture_Unlock(texture);
  // The font is described in memory in the text form of a font file, so nothing has to be written
  // to disk for it.
  const std::string description = "[FONT]\r\n" + ORN::AssetGen::WriteFontCharLines(built.glyphs);
  return std::make_shared<ORN::CFont>("DejaVuSans_20", description.data(), description.size(), texture);
}

// Writes the lowest byte first whatever the host's byte order: 197 becomes C5 00 00 00. The string
// must already reach offset + 4, as nothing is appended.
void PutWord(std::string& bytes, std::size_t offset, std::uint32_t bits) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& bytes, std::size_t offset, float value) {
  std::uint32_t bits = 0;
  // Copies the bit pattern instead of converting the number: 1.0 is 0x3F800000 and is stored as 00
  // 00 80 3F.
  std::memcpy(&bits, &value, sizeof bits);
  PutWord(bytes, offset, bits);
}

// A particle description file: sparks rising from the emitter, each living exactly one
// second, emitted at the rate that keeps 200 alive at the fixed step.
std::string SparkDescription() {
  // The string starts at its full size filled with zeros, so the offsets skipped below (0, 28, 48
  // to 60, 76 and 88) read as zero.
  std::string bytes(lleParticleSystemInfo::kFileSize, '\0');
  PutWord(bytes, 4, kSparkEmissionRate);  // per second
  PutFloat(bytes, 8, -1.0f);               // endless
  PutFloat(bytes, 12, 1.0f);               // life
  PutFloat(bytes, 16, 1.0f);
  PutFloat(bytes, 20, 0.0f);               // direction: up
  PutFloat(bytes, 24, 1.2f);               // spread
  PutFloat(bytes, 32, 40.0f);              // speed
  PutFloat(bytes, 36, 110.0f);
  PutFloat(bytes, 40, -20.0f);             // gravity
  PutFloat(bytes, 44, 20.0f);
  PutFloat(bytes, 64, 0.8f);               // size
  PutFloat(bytes, 68, 0.3f);
  PutFloat(bytes, 72, 0.5f);
  PutFloat(bytes, 80, 4.0f);               // spin
  PutFloat(bytes, 84, 0.5f);
  const float colours[8] = {1.0f, 0.8f, 0.3f, 0.9f, 1.0f, 0.3f, 0.1f, 0.0f};
  // Fills offsets 92 to 120 in steps of 4, ending just before the value at 124.
  for (int i = 0; i < 8; ++i) PutFloat(bytes, 92 + 4 * static_cast<std::size_t>(i), colours[i]);
  PutFloat(bytes, 124, 0.4f);              // alpha variation
  return bytes;
}

// Words of a hidden-object task list.
const char* const kWords[] = {"Lantern", "Anchor", "Rope", "Gull", "Compass", "Barrel", "Net", "Oar",
                              "Bell", "Map", "Key", "Bottle", "Hook", "Sail", "Crab", "Shell"};

// The key the batcher breaks a batch on, of what an object draws; null texture when it
// draws nothing this frame.
struct SBatchKey {
  lleTexture texture = nullptr;
  int blend = 0;
};

// Finds out what an object will draw from its concrete type. Objects of another type, game objects
// without an animation, particle systems with nothing alive and empty texts give a null texture,
// so BatchKeyRuns lets them pass without ending a run.
SBatchKey KeyOf(const ORN::CObject& object) {
  if (const auto* game = dynamic_cast<const ORN::CGameObject*>(&object)) {
    if (const ORN::CAnimation* animation = game->GetAnimation()) {
      return {animation->GetTexture(), animation->GetBlendMode()};
    }
  } else if (const auto* particles = dynamic_cast<const ORN::CParticleSystemObject*>(&object)) {
    const lleSprite* sprite = particles->GetParticleSystem()->GetInfo().sprite;
    if (sprite && particles->GetParticleSystem()->GetParticlesAlive() > 0) {
      return {sprite->GetTexture(), sprite->GetBlendMode()};
    }
  } else if (const auto* text = dynamic_cast<const ORN::CTextObject*>(&object)) {
    if (text->GetFont() && !text->GetText().empty()) return {text->GetFont()->GetTexture(), text->GetBlendMode()};
  }
  return {};
}

// The runs of equal keys along the drawing order. With the quads each object drew (same
// order), also the fewest draw calls once a run longer than a batch holds is split.
int BatchKeyRuns(const std::vector<ORN::CObject*>& renderList, const std::vector<int>* quads = nullptr,
                 int* fewestCalls = nullptr) {
  int runs = 0;
  int calls = 0;
  int runQuads = 0;
  SBatchKey last;
  constexpr int kBatchQuads = lleBatcher::kVertices / 4;
  for (std::size_t i = 0; i < renderList.size(); ++i) {
    const ORN::CObject* object = renderList[i];
    // Skipping by continue keeps i in step with the quads vector, which has entries for dead
    // objects too.
    if (!object->IsAlive()) continue;
    const SBatchKey key = KeyOf(*object);
    if (!key.texture) continue;
    // The test for runs == 0 starts the first run without comparing against the still empty last
    // key.
    if (runs == 0 || key.texture != last.texture || key.blend != last.blend) {
      ++runs;
      // Closes the previous run, rounding up: with 1,000 quads to a batch, 2,300 quads need (2300
      // + 999) / 1000 = 3 calls. At the first run runQuads is 0 and the division adds nothing.
      calls += (runQuads + kBatchQuads - 1) / kBatchQuads;
      runQuads = 0;
    }
    if (quads) runQuads += (*quads)[i];
    last = key;
  }
  // The last run has no change after it to close it, so its batches are added here.
  calls += (runQuads + kBatchQuads - 1) / kBatchQuads;
  if (fewestCalls) *fewestCalls = calls;
  return runs;
}

// Sums over the measured frames; main divides them by frames. drawSeconds already has the
// renderer's share taken out.
struct Totals {
  int frames = 0;
  double frameSeconds = 0;
  double updateSeconds = 0;
  double drawSeconds = 0;
  std::uint64_t quads = 0;
  std::uint64_t drawCalls = 0;
  std::uint64_t changes = 0;
  std::uint64_t particles = 0;
};

// Builds the fixed scene and runs its frames. The objects are reached through the global object
// manager, so one must exist before the constructor runs, and the low-level engine must be set.
// The scene itself holds the shared textures and the font.
class Scene {
 public:
  explicit Scene(LLE& lle) : lle_(lle) {
    background_ = MakeBackground(lle);
    for (int k = 0; k < kObjectTextures; ++k) objectTextures_.push_back(MakeObjectTexture(lle, k));
    spark_ = MakeSparkTexture(lle);
    font_ = MakeDefaultFont(lle);
    // Has to come before the AddParticleSystem calls, which are given this file's path.
    WriteSparkDescription();

    auto* back = new ORN::CAnimation(background_, 1, 0.0f, 0, 0, kLogicalWidth, kLogicalHeight);
    // With the hot spot in the middle of the picture, placing the object at (512, 384) covers the
    // window exactly. Its depth of 0 puts it behind the things, which start at 1.
    back->SetHotSpot(kLogicalWidth / 2.0f, kLogicalHeight / 2.0f);
    ORN::CGameObject::Create("Background", back, kLogicalWidth / 2.0f, kLogicalHeight / 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);

    std::vector<ORN::CGameObject*> objects;
    for (int i = 0; i < kGameObjects; ++i) {
      // 7 and 20 share no factor, so the sequence 0, 7, 14, 1, 8 and so on visits all 20 textures
      // before repeating. Each depth step between things therefore changes the texture, the hard
      // case for batching.
      const ORN::TexturePtr& texture = objectTextures_[static_cast<std::size_t>((7 * i) % kObjectTextures)];
      auto* animation = new ORN::CAnimation(texture, kFramesPerObject, 8.0f, 0, 0, kFrameSize, kFrameSize);
      animation->SetHotSpot(kFrameSize / 2.0f, kFrameSize / 2.0f);
      animation->SetMode(llePlayMode::Loop);
      // Sizes run from 64 to 256, so the scale stays between 0.25 and 1 and the frames are never
      // enlarged: i = 4 gives 64 + 212 % 193 = 83.
      const float size = static_cast<float>(64 + (i * 53) % 193);
      const float scale = size / kFrameSize;
      // Spreads the centres over x 40 to 983 and y 40 to 727 without a random generator, so the
      // layout is the same in every run: i = 3 gives x = 40 + 1167 % 944 = 263.
      const float x = static_cast<float>(40 + (i * 389) % (kLogicalWidth - 80));
      const float y = static_cast<float>(40 + (i * 263) % (kLogicalHeight - 80));
      // Every fifth thing is turned, by -30 to 29: i = 5 gives 85 % 60 - 30 = -5.
      const float angle = i % 5 == 0 ? static_cast<float>((i * 17) % 60 - 30) : 0.0f;
      objects.push_back(ORN::CGameObject::Create("Thing" + std::to_string(i), animation, x, y,
                                                 static_cast<float>(1 + i), angle, scale, scale));
    }
    for (int s = 0; s < kParticleSystems; ++s) {
      auto* sprite = new ORN::CAnimation(spark_, 1, 0.0f, 0, 0, 32, 32);
      sprite->SetHotSpot(16, 16);
      sprite->SetBlendMode(0);  // additive
      // Picks things 20, 57, 94 and 131. Changing the number of systems or things must keep the
      // last index below kGameObjects.
      const std::size_t owner = static_cast<std::size_t>(20 + s * 37);
      objects[owner]->AddParticleSystem(sparkPath_.string(), sprite, false, false);
    }
    // The overload with an error code is used so that a failed clean-up of the temporary folder
    // does not throw and stop the benchmark.
    std::error_code ignored;
    std::filesystem::remove_all(sparkPath_.parent_path(), ignored);

    // The texts: a grid of 10 columns and 30 rows over the whole scene, in front.
    for (int t = 0; t < kTextObjects; ++t) {
      auto* text = new ORN::CTextObject("Task" + std::to_string(t));
      text->Init();
      text->SetFont(font_);
      text->SetText(std::string(kWords[t % 16]) + " " + std::to_string(t));
      // Text 123 is in column 3 and row 12, at x = 51 + 306 = 357 and y = 6 + 300 = 306. The last
      // row starts at y = 731.
      text->SetXY(51.0f + 102.0f * static_cast<float>(t % 10), 6.0f + 25.0f * static_cast<float>(t / 10));
      // Starts far above the highest depth of the things, 150, so the texts form one block at the
      // end of the order and share a single font texture.
      text->SetZ(static_cast<float>(1000 + t));
      text->SetColor(0xFFFFF0C0u);
      // Texts are built by hand here, so unlike the things made through CGameObject::Create they
      // are handed to the manager explicitly.
      ORN::CObjectManager::Instance()->AddObject(text);
      texts_.push_back(text);
    }
    // Every object has recomputed its visibility once, as the scripts' Show does.
    for (ORN::CObject* object : ORN::CObjectManager::Instance()->GetPendingObjects()) object->Show();
  }

  // One frame of the engine, timed.
  void Frame(Totals* totals) {
    using Clock = std::chrono::steady_clock;
    ORN::CObjectManager& manager = *ORN::CObjectManager::Instance();
    const auto start = Clock::now();
    manager.Update(kFrameDelta, false);
    const auto updated = Clock::now();
    // Scene set-up and clear fall between the update and draw timings. They count in the frame
    // time alone, and so end up in the renderer's share that main gets by subtraction.
    lle_.Gfx_BeginScene(nullptr);
    lle_.Gfx_Clear(0xFF000000, nullptr);
    const auto drawStart = Clock::now();
    // The device's time and call counters run on for the whole program, so the frame takes
    // readings before drawing and works with differences.
    const double deviceBefore = ORN::System::GlRenderer::DrawSeconds();
    const std::uint64_t callsBefore = ORN::System::GlRenderer::DrawCalls();
    manager.Render();
    const auto drawEnd = Clock::now();
    const double deviceDuring = ORN::System::GlRenderer::DrawSeconds() - deviceBefore;
    const int quads = lle_.Gfx_GetQuadCount();
    lle_.Gfx_EndScene();
    const auto end = Clock::now();
    // Warm-up frames pass null and stop here. The bookkeeping below comes after the last clock
    // reading, so its casts and list walks are not timed.
    if (!totals) return;
    ++totals->frames;
    totals->frameSeconds += std::chrono::duration<double>(end - start).count();
    totals->updateSeconds += std::chrono::duration<double>(updated - start).count();
    // If Render took 5 ms and 2 ms of that went into device calls, 3 ms are added.
    totals->drawSeconds += std::chrono::duration<double>(drawEnd - drawStart).count() - deviceDuring;
    totals->quads += static_cast<std::uint64_t>(quads);
    // Read after Gfx_EndScene, so the call that draws the last batch is included.
    totals->drawCalls += ORN::System::GlRenderer::DrawCalls() - callsBefore;
    // Render has just sorted this list, so it stands in the order in which the frame was drawn.
    totals->changes += static_cast<std::uint64_t>(BatchKeyRuns(manager.GetRenderList()));
    for (ORN::CObject* object : manager.GetRenderList()) {
      if (const auto* p = dynamic_cast<const ORN::CParticleSystemObject*>(object)) {
        totals->particles += static_cast<std::uint64_t>(p->GetParticleSystem()->GetParticlesAlive());
      }
    }
  }

  // An unmeasured frame drawn object by object in the manager's order, counting each
  // one's quads: the fewest draw calls of that order, batches split when full included.
  int FewestDrawCalls() {
    ORN::CObjectManager& manager = *ORN::CObjectManager::Instance();
    manager.Update(kFrameDelta, false);
    lle_.Gfx_BeginScene(nullptr);
    lle_.Gfx_Clear(0xFF000000, nullptr);
    manager.Render();  // sorts the list as the frame does
    lle_.Gfx_EndScene();
    lle_.Gfx_BeginScene(nullptr);
    lle_.Gfx_Clear(0xFF000000, nullptr);
    std::vector<int> quads;
    for (ORN::CObject* object : manager.GetRenderList()) {
      const int before = lle_.Gfx_GetQuadCount();
      if (object->IsAlive()) object->RenderClipped();
      // Dead objects get an entry of 0, which keeps this vector aligned with the render list as
      // BatchKeyRuns requires.
      quads.push_back(lle_.Gfx_GetQuadCount() - before);
    }
    lle_.Gfx_EndScene();
    int calls = 0;
    BatchKeyRuns(manager.GetRenderList(), &quads, &calls);
    return calls;
  }

 private:
  void WriteSparkDescription() {
    // The process id in the folder name keeps two benchmarks running at the same time from
    // removing each other's file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("draw_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Set before the file is opened, because the constructor uses its parent to remove the folder.
    sparkPath_ = folder / "spark.psi";
    const std::string bytes = SparkDescription();
    std::FILE* file = std::fopen(sparkPath_.c_str(), "wb");
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  LLE& lle_;
  ORN::TexturePtr background_;
  std::vector<ORN::TexturePtr> objectTextures_;
  ORN::TexturePtr spark_;
  std::shared_ptr<ORN::CFont> font_;
  std::filesystem::path sparkPath_;
  std::vector<ORN::CTextObject*> texts_;
};

int Usage() {
  std::fputs(kHelp, stderr);
  return 2;
}

}  // namespace

// Exits with 0 after a run or the help text, 1 when no window can be opened and 2 for wrong
// arguments.
int main(int argc, char** argv) {
  int frames = 0;
  double seconds = kDefaultSeconds;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Apart from the help flags every option takes a value, so a last argument standing alone is
    // an error. This check makes the argv[++i] reads below stay in range.
    if (i + 1 >= argc) return Usage();
    if (std::strcmp(argv[i], "--frames") == 0) {
      // A frame count takes precedence over a time: once frames is positive the measuring loop
      // ignores seconds, whatever the order of the options.
      frames = std::atoi(argv[++i]);
      if (frames < 1) return Usage();
    } else if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atof(argv[++i]);
      if (!(seconds > 0)) return Usage();
    } else {
      return Usage();
    }
  }

  Benchmark::NoListener listener;
  LLE* lle = Benchmark::OpenWindow(listener, "draw_scene");
  if (!lle) return 1;
  // Starts the engine's random numbers at the same point in every run, which keeps runs
  // comparable.
  lle->Random_Seed(1);
  // Set before the manager and the scene are built, and cleared before the engine is released, so
  // the global pointer never outlives its engine.
  ORN::SetLowLevelEngine(lle);

  Totals totals;
  int fewestCalls = 0;
  {
    // Created before the scene, whose constructor fetches it through Instance().
    auto manager = std::make_unique<ORN::CObjectManager>();
    Scene scene(*lle);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame(nullptr);
    while (frames > 0 ? totals.frames < frames : totals.frameSeconds < seconds) scene.Frame(&totals);
    fewestCalls = scene.FewestDrawCalls();
    // Leaving the block would destroy the scene first, being declared later. Resetting the manager
    // here makes it go while the scene still holds its textures and font.
    manager.reset();
  }

  // Cannot be zero: the sums start at 0 and both limits are positive, so the loop measures at
  // least one frame.
  const double n = totals.frames;
  const double frameMs = 1000.0 * totals.frameSeconds / n;
  const double updateMs = 1000.0 * totals.updateSeconds / n;
  const double drawMs = 1000.0 * totals.drawSeconds / n;
  const double ourMs = updateMs + drawMs;
  std::printf("frames measured           %d\n", totals.frames);
  // Frames over total time, so slow frames weigh by their length: one of 10 ms and one of 30 ms
  // give 50, not the mean of 100 and 33.3.
  std::printf("frames per second         %.1f\n", n / totals.frameSeconds);
  std::printf("quads per frame           %.0f\n", static_cast<double>(totals.quads) / n);
  std::printf("live particles            %.0f\n", static_cast<double>(totals.particles) / n);
  std::printf("draw calls per frame      %.1f\n", static_cast<double>(totals.drawCalls) / n);
  std::printf("texture/blend changes     %.1f  (runs of equal texture and blend in depth order)\n",
              static_cast<double>(totals.changes) / n);
  std::printf("fewest draw calls         %d  (those runs, each split into batches of %d quads)\n", fewestCalls,
              lleBatcher::kVertices / 4);
  std::printf("frame ms                  %.3f\n", frameMs);
  std::printf("  ours ms                 %.3f  (update %.3f, draw %.3f)\n", ourMs, updateMs, drawMs);
  // The remainder of the frame, not a timing of its own, so any time outside update and draw shows
  // up here.
  std::printf("  renderer ms             %.3f\n", frameMs - ourMs);
  ORN::SetLowLevelEngine(nullptr);
  lle->Release();
  return 0;
}
