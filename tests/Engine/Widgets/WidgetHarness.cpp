/*
 * Builds a fixture in which what widgets draw can be checked pixel by pixel. The constructor
 * registers the widget kinds through the base class, writes a font picture with its matching
 * description, and installs a present hook. After that `Draw` renders the scene, the hook copies
 * the window into `pixels_`, and `At` and the two run methods read that copy. Until a first
 * picture is taken the copy is 0 by 0, so `At` gives 0 and the runs are empty.
 */
#include "tests/Engine/Widgets/WidgetHarness.h"

#include <memory>
#include <vector>

#include "Engine/Animation/Animation.h"
#include "Engine/SharedResources.h"
#include "Engine/Widgets/ButtonObject.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/TextObject.h"
#include "Scripting/ScriptHandle.h"
#include "System/GlContext.h"
#include "tests/support/ImageFiles.h"

namespace ORN {
namespace Test {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 10;
constexpr int kGlyphsPerRow = 16;
constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';

// The glyph picture: one solid white block a character, 16 to a row, one pixel of clear
// border around each; the space is clear.
std::string GlyphPicture(int* width, int* height) {
  const int count = kLastGlyph - kFirstGlyph + 1;
  // Rounds up, so that a part-filled last row gets its place: 95 characters make (95 + 15) / 16 =
  // 6 rows, a picture of 160 by 72.
  const int rows = (count + kGlyphsPerRow - 1) / kGlyphsPerRow;
  *width = kGlyphsPerRow * (kGlyphWidth + 2);
  *height = rows * (kGlyphHeight + 2);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(*width * *height), 0u);
  // Cell 0 is the space, so the filling starts at 1.
  for (int i = 1; i < count; ++i) {
    const int left = (i % kGlyphsPerRow) * (kGlyphWidth + 2) + 1;
    const int top = (i / kGlyphsPerRow) * (kGlyphHeight + 2) + 1;
    for (int y = top; y < top + kGlyphHeight; ++y)
      for (int x = left; x < left + kGlyphWidth; ++x) pixels[static_cast<std::size_t>(y * *width + x)] = kWhite;
  }
  return EncodePng(*width, *height, pixels);
}

// The cell arithmetic has to match the picture's, or glyphs would be cut from the wrong place. 'A'
// is cell 33, column 1 of row 2, so its line reads "Char = 41, 11, 25, 8, 10, 0, 2", with the
// character code in hexadecimal.
std::string GlyphDescription() {
  std::string description = "[FONT]\nBitmap = grid.png\n";
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
    const int i = c - kFirstGlyph;
    const int left = (i % kGlyphsPerRow) * (kGlyphWidth + 2) + 1;
    const int top = (i / kGlyphsPerRow) * (kGlyphHeight + 2) + 1;
    char line[64];
    std::snprintf(line, sizeof line, "Char = %X, %d, %d, %d, %d, 0, 2\n", c, left, top, kGlyphWidth, kGlyphHeight);
    description += line;
  }
  return description;
}

// An animation of `frames` frames of width x height side by side, each of one colour,
// clear from the column `opaqueWidth` of each frame on; hot spot at the top-left corner.
CAnimation* CreatePictureAnimation(int width, int height, double colour, int frames, float fps, int opaqueWidth) {
  LLE* lle = GetLowLevelEngine();
  if (frames < 1) frames = 1;
  const lleTexture texture = lle->Texture_Create(width * frames, height);
  int pitch = 0;
  if (std::uint32_t* pixels = lle->Texture_Lock(texture, false, 0, 0, 0, 0, &pitch)) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width * frames; ++x) {
        // The remainder is the column within the frame: with width 10 and opaqueWidth 6, x = 15 is
        // column 5 and coloured, x = 17 is column 7 and clear.
        pixels[y * pitch + x] = x % width < opaqueWidth ? static_cast<std::uint32_t>(colour) : 0u;
      }
    }
    lle->Texture_Unlock(texture);
  }
  // The deleter looks the engine up when the last owner lets go, so an animation that outlives the
  // engine deletes only the handle object.
  TexturePtr shared(new lleTexture(texture), [](lleTexture* freed) {
    if (LLE* owner = GetLowLevelEngine()) owner->Texture_Free(*freed);
    delete freed;
  });
  auto* animation = new CAnimation(std::move(shared), frames, fps, 0.0f, 0.0f, static_cast<float>(width),
                                   static_cast<float>(height));
  animation->SetHotSpot(0.0f, 0.0f);
  return animation;
}

CAnimation* CreateSolidAnimation(int width, int height, double colour) {
  return CreatePictureAnimation(width, height, colour, 1, 0.0f, width);
}

void RegisterWidgetTestClasses(lua_State* L) {
  using namespace luabind;
  module(L)[def("CreatePictureAnimation", &CreatePictureAnimation),
            def("CreateSolidAnimation", &CreateSolidAnimation)];
}

}  // namespace

::testing::AssertionResult SameColour(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  // Ends at shift 16, so blue, green and red are compared and the alpha byte is not. With
  // tolerance 2, 0xFF against 0xFD passes and against 0xFC fails.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "colour 0x" << (actual & 0xFFFFFF) << ", expected 0x"
                                           << (expected & 0xFFFFFF);
    }
  }
  return ::testing::AssertionSuccess();
}

namespace {

std::vector<CScriptManager::RegistrarEntry> WidgetRegistrars(std::vector<CScriptManager::RegistrarEntry> extra) {
  std::vector<CScriptManager::RegistrarEntry> all = {{"CCheckBox", &CCheckBox::RegisterScriptApi},
                                                     {"CTextObject", &CTextObject::RegisterScriptApi},
                                                     {"CButtonObject", &CButtonObject::RegisterScriptApi},
                                                     {"widget test classes", &RegisterWidgetTestClasses}};
  all.insert(all.end(), extra.begin(), extra.end());
  return all;
}

}  // namespace

WidgetHarness::WidgetHarness(std::vector<CScriptManager::RegistrarEntry> extra)
    : ScreenHarness(WidgetRegistrars(std::move(extra))) {
  SetSharedResources(&resources);
  lle->System_SetStateBool(lleBoolState::TextureFilter, false);
  int width = 0;
  int height = 0;
  // The description names its picture without a folder, so both files go into the same one.
  WriteFile(dir / "fonts" / "grid.png", GlyphPicture(&width, &height));
  WriteFile(dir / "fonts" / "grid.fnt", GlyphDescription());
  fontPath_ = (dir / "fonts" / "grid.fnt").string();
  Run("FONT = '" + fontPath_ + "'");
  // The size is asked for at each present, so the copy and the bounds that `At` checks belong to
  // the same picture.
  System::GlContext::SetPresentHook([this] {
    System::Window* window = lle->System_GetStateHwnd(lleWindowState::Window);
    window->GetClientSize(shotWidth_, shotHeight_);
    pixels_ = System::ReadWindowPixels(*window, 0, 0, shotWidth_, shotHeight_);
  });
}

// The hook holds `this` and the shared pointer leads to the `resources` member, so both are
// cleared here, before the members and then the base class are destroyed.
WidgetHarness::~WidgetHarness() {
  System::GlContext::SetPresentHook(nullptr);
  SetSharedResources(nullptr);
}

// A failed ASSERT leaves only this function: the test goes on, and the pixels of the drawing
// before stay in place.
void WidgetHarness::Draw() {
  ASSERT_TRUE(lle->Gfx_BeginScene(nullptr));
  lle->Gfx_Clear(kBlack, nullptr);
  objects.Render();
  lle->Gfx_EndScene();
}

std::uint32_t WidgetHarness::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= shotWidth_ || y >= shotHeight_) return 0;
  return pixels_[static_cast<std::size_t>(y * shotWidth_ + x)];
}

namespace {

template <class Pixel>
std::string RunsOf(int count, Pixel pixel) {
  std::string runs;
  int start = -1;
  // Goes one step past the end, where nothing counts as lit, so that a run touching the edge is
  // closed too: with count 4 and pixels 2 and 3 lit, i = 4 adds "2-3".
  for (int i = 0; i <= count; ++i) {
    // The mask drops alpha, since the cleared background is 0xFF000000 and would otherwise count
    // as lit.
    const bool lit = i < count && (pixel(i) & 0xFFFFFFu) != 0;
    if (lit && start < 0) start = i;
    if (!lit && start >= 0) {
      runs += (runs.empty() ? "" : " ") + std::to_string(start) + "-" + std::to_string(i - 1);
      start = -1;
    }
  }
  return runs;
}

}  // namespace

std::string WidgetHarness::Runs(int y) const {
  return RunsOf(shotWidth_, [this, y](int x) { return At(x, y); });
}

std::string WidgetHarness::ColumnRuns(int x) const {
  return RunsOf(shotHeight_, [this, x](int y) { return At(x, y); });
}

}  // namespace Test
}  // namespace ORN
