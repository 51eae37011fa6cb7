/*
 * Takes the engine's place in unit tests: draws, clips, texture loads and releases are noted in
 * public members, which the test reads afterwards. Questions about time, mouse, textures and
 * resources are answered from members that the test fills in beforehand. The remaining calls do
 * nothing or give a plain answer such as false, 0, null or the caller's default. Records are never
 * cleared here, so they grow for as long as the fake lives. ScopedStandIn makes lleCreate() return
 * the fake for the length of a scope, which the fake has to outlive.
 */
#pragma once
// A low-level engine that draws nothing and records what it was asked to do, for unit
// tests where the geometry handed down is the point.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lle/lle.h"
#include "lle/lleRandom.h"
#include "lle/lleStandIn.h"

namespace ORN {
namespace Test {

class FakeLLE : public LLE {
 public:
  struct Clip {
    int x, y, width, height;
    bool noLetterbox;
    // Lets a test compare a recorded clip, or the whole list, in one step.
    bool operator==(const Clip& o) const {
      return x == o.x && y == o.y && width == o.width && height == o.height && noLetterbox == o.noLetterbox;
    }
  };
  std::vector<Clip> clips;
  int screenClips = 0;  // Gfx_SetClippingToScreen calls
  // Copies in drawing order, so the caller may reuse its quad after the call.
  std::vector<lleQuad> quads;
  std::vector<lleTriple> triples;
  // Counts single lines: a quad frame or a rectangle adds four.
  int lines = 0;
  // Time stands still unless the test changes these values; no call here advances them.
  float time = 0.0f;
  float delta = 0.0f;
  double ticks = 0.0;  // milliseconds of the system clock
  float mouseX = 0.0f;
  float mouseY = 0.0f;
  // The size of any texture not listed in textures (null answers 0, as the engine does).
  int textureWidth = 0;
  int textureHeight = 0;
  struct TextureSize {
    int width, height;            // of the surface
    int imageWidth, imageHeight;  // of the image it was loaded from
  };
  std::map<lleTexture, TextureSize> textures;
  // Texture_Load by name hands out the texture listed for the name, else null.
  std::map<std::string, lleTexture> textureFiles;
  // Every name asked for, including those for which no texture is listed.
  std::vector<std::string> loadedTextures;
  // In order of freeing, repeats included, so a texture freed twice shows up twice.
  std::vector<lleTexture> freedTextures;
  // Resource_Load hands out a copy of the bytes listed for the name, else null.
  std::map<std::string, std::string> resources;
  // With seededRandom, random numbers follow the engine's own sequence (lleRandom);
  // otherwise every draw answers its minimum. Every Random_Float range is recorded.
  bool seededRandom = false;
  std::vector<std::pair<float, float>> randomRanges;
  int releases = 0;

  // A distinct texture handle for tests; nothing is behind it.
  static lleTexture Texture(int id) {
    // Different ids give different handles, and id 0 gives null. The handle must never be
    // dereferenced.
    return reinterpret_cast<lleTexture>(static_cast<std::uintptr_t>(id) * 16u);
  }
  // Registers both sizes under the handle for the id; using an id again replaces the sizes it had.
  lleTexture AddTexture(int id, int width, int height, int imageWidth, int imageHeight) {
    const lleTexture texture = Texture(id);
    textures[texture] = {width, height, imageWidth, imageHeight};
    return texture;
  }

  // Counts without deleting, because the fake belongs to the test that declared it.
  void Release() override { ++releases; }
  bool System_Initiate() override { return false; }
  void System_Shutdown() override {}
  bool System_Start() override { return false; }
  bool System_IsActive() override { return true; }
  void System_SetStateBool(lleBoolState::enum_type, bool) override {}
  void System_SetStateListener(lleListenerState::enum_type, IlleListener*) override {}
  void System_SetStateHwnd(lleWindowState::enum_type, lleWindow) override {}
  void System_SetStateInt(lleIntState::enum_type, int) override {}
  void System_SetStateString(lleStringState::enum_type, const char*) override {}
  bool System_GetStateBool(lleBoolState::enum_type) override { return false; }
  IlleListener* System_GetStateListener(lleListenerState::enum_type) override { return nullptr; }
  lleWindow System_GetStateHwnd(lleWindowState::enum_type) override { return nullptr; }
  int System_GetStateInt(lleIntState::enum_type) override { return 0; }
  const char* System_GetStateString(lleStringState::enum_type) override { return nullptr; }
  unsigned char* Resource_Load(const std::string& name, std::size_t* size, std::size_t bound) override {
    const auto found = resources.find(name);
    // The bound is inclusive: five bytes load with a bound of 5 and answer null with a bound of 4.
    if (found == resources.end() || found->second.size() > bound) return nullptr;
    // The extra byte keeps the buffer from being zero bytes long for an empty resource. It is
    // neither set nor counted in the size, so callers have to go by the size.
    unsigned char* buffer = new unsigned char[found->second.size() + 1];
    std::memcpy(buffer, found->second.data(), found->second.size());
    if (size) *size = found->second.size();
    return buffer;
  }
  // The array form matches the allocation in Resource_Load; null is allowed.
  void Resource_Free(unsigned char* buffer) override { delete[] buffer; }
  bool Resource_AttachPack(const std::string&, const std::string&) override { return false; }
  void Resource_RemovePack(const std::string&) override {}
  void Resource_RemoveAllPacks() override {}
  std::string Resource_MakePath(const std::string& name) override { return name; }
  bool Resource_Exists(const std::string&) override { return false; }
  void Settings_SetInt(const std::string&, const std::string&, int) override {}
  // Settings are not kept, so a read answers the caller's default even after a set.
  int Settings_GetInt(const std::string&, const std::string&, int def) override { return def; }
  void Settings_SetFloat(const std::string&, const std::string&, float) override {}
  float Settings_GetFloat(const std::string&, const std::string&, float def) override { return def; }
  void Settings_SetString(const std::string&, const std::string&, const std::string&) override {}
  std::string Settings_GetString(const std::string&, const std::string&, const std::string& def) override {
    return def;
  }
  // Seeds the shared generator, but the draws use it only while seededRandom is set.
  void Random_Seed(unsigned int seed) override { lleRandom::Seed(seed); }
  // Unlike the float version, this one does not record its range.
  int Random_Int(int min, int max) override { return seededRandom ? lleRandom::Int(min, max) : min; }
  float Random_Float(float min, float max) override {
    // Noted before the answer is chosen, so the ranges are the same with and without seeding.
    randomRanges.emplace_back(min, max);
    return seededRandom ? lleRandom::Float(min, max) : min;
  }
  float Timer_GetTime() override { return time; }
  float Timer_GetDelta() override { return delta; }
  int Timer_GetFPS() override { return 0; }
  double Timer_GetTicks() override { return ticks; }
  // All quads since the fake was made, not those of one frame.
  int Gfx_GetQuadCount() override { return static_cast<int>(quads.size()); }
  // This and the conversions after it leave their arguments alone, so all the coordinate systems
  // coincide.
  void Input_ScreenToGame(int&, int&) override {}
  void Input_GameToScreen(int&, int&) override {}
  void Input_WindowToGame(int&, int&) override {}
  void Input_GameToWindow(int&, int&) override {}
  void Input_FullScreenToGame(int&, int&) override {}
  void Input_GameToFullScreen(int&, int&) override {}
  void Input_GameToScreenCorrected(int&, int&) override {}
  void Input_ScreenToGameCorrected(int&, int&) override {}
  void Input_GetMousePos(float* x, float* y) override {
    if (x) *x = mouseX;
    if (y) *y = mouseY;
  }
  // Ignored: the position changes only when the test sets mouseX and mouseY.
  void Input_SetMousePos(float, float) override {}
  int Input_GetMouseWheel() override { return 0; }
  bool Input_IsMouseOver() override { return true; }
  bool Input_KeyDown(int) override { return false; }
  bool Input_KeyUp(int) override { return false; }
  bool Input_GetKeyState(int) override { return false; }
  int Input_GetKey() override { return 0; }
  int Input_GetChar() override { return 0; }
  // Says at once that the queue is empty, so a loop that drains it ends immediately.
  bool Input_GetEvent(lleInputEvent*) override { return false; }
  void System_SetCursor(lleCursor) override {}
  // Success, so that code which draws only inside an opened scene carries on.
  bool Gfx_BeginScene(lleTarget) override { return true; }
  void Gfx_EndScene() override {}
  void Gfx_Clear(std::uint32_t, const lleQuad*) override {}
  void Gfx_RenderLine(float, float, float, float, std::uint32_t, float) override { ++lines; }
  void Gfx_RenderQuadFrame(float, float, float, float, float, float, float, float, std::uint32_t) override {
    lines += 4;
  }
  void Gfx_RenderRect(float, float, float, float, std::uint32_t) override { lines += 4; }
  void Gfx_RenderTriple(const lleTriple* triple) override { triples.push_back(*triple); }
  void Gfx_RenderQuad(const lleQuad* quad) override { quads.push_back(*quad); }
  // Offers no room and no buffer, so batched drawing leaves nothing in quads or triples.
  lleVertex* Gfx_StartBatch(int, lleTexture, int, int* max) override {
    if (max) *max = 0;
    return nullptr;
  }
  void Gfx_FinishBatch(int) override {}
  void Gfx_SetClipping(int x, int y, int width, int height, bool noLetterbox) override {
    clips.push_back({x, y, width, height, noLetterbox});
  }
  void Gfx_SetClippingToScreen() override { ++screenClips; }
  void Gfx_SetTransform(float, float, float, float, float, float, float) override {}
  lleTarget Target_Create(int, int) override { return nullptr; }
  void Target_Free(lleTarget) override {}
  lleTexture Target_GetTexture(lleTarget) override { return nullptr; }
  lleTexture Texture_Create(int, int) override { return nullptr; }
  lleTexture Texture_Load(const char* name, std::size_t size, bool) override {
    // Only loads by name are played; a size other than 0 answers null and leaves no record.
    if (size != 0 || !name) return nullptr;
    loadedTextures.emplace_back(name);
    const auto found = textureFiles.find(name);
    return found == textureFiles.end() ? nullptr : found->second;
  }
  // Recorded as it comes, null and unknown handles included.
  void Texture_Free(lleTexture texture) override { freedTextures.push_back(texture); }
  // Null answers 0, a listed texture its own size and any other the shared textureWidth, whichever
  // size is asked for. A texture added as 256 x 128 with a 200 x 100 image answers 256, or 200
  // when imageSize is set.
  int Texture_GetWidth(lleTexture texture, bool imageSize) override {
    if (!texture) return 0;
    const auto found = textures.find(texture);
    if (found == textures.end()) return textureWidth;
    return imageSize ? found->second.imageWidth : found->second.width;
  }
  int Texture_GetHeight(lleTexture texture, bool imageSize) override {
    if (!texture) return 0;
    const auto found = textures.find(texture);
    if (found == textures.end()) return textureHeight;
    return imageSize ? found->second.imageHeight : found->second.height;
  }
  // Pixels are out of reach: locking always fails.
  std::uint32_t* Texture_Lock(lleTexture, bool, int, int, int, int, int*) override { return nullptr; }
  void Texture_Unlock(lleTexture) override {}
};

// Makes lleCreate() hand out the fake while it lives, so that the low-level value classes
// (sprites, fonts, particle systems) draw into it.
class ScopedStandIn {
 public:
  explicit ScopedStandIn(LLE* standIn) { lleSetStandIn(standIn); }
  ~ScopedStandIn() { lleSetStandIn(nullptr); }
  ScopedStandIn(const ScopedStandIn&) = delete;
  ScopedStandIn& operator=(const ScopedStandIn&) = delete;
};

}  // namespace Test
}  // namespace ORN
