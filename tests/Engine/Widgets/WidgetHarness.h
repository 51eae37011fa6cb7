#pragma once
// The screen harness with drawing and the widget kinds: the text object, the button and
// the check box are registered as the engine registers them, a resource manager gives the
// fonts, each `Draw` renders the object manager's scene and reads the window's pixels
// back, and scripts can make plain animations and a bitmap font of known glyph widths.
//
// The test font "grid.fnt": every character from " " to "~" is 8 pixels wide and 10
// high, with 2 pixels after it, so every character advances 10 pixels and every line is
// 10 high; the glyphs are solid white blocks (the space is clear).

#include <cstdint>
#include <string>
#include <vector>

#include "Management/ResourceManagement/ResourceManager.h"
#include "tests/Engine/Screens/ScreenHarness.h"

namespace ORN {
namespace Test {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;

class WidgetHarness : public ScreenHarness {
 protected:
  static constexpr float kAdvance = 10.0f;
  static constexpr float kLineHeight = 10.0f;

  // The widget kinds are registered before the extra registrars.
  explicit WidgetHarness(std::vector<CScriptManager::RegistrarEntry> extra = {});
  ~WidgetHarness() override;

  // The full path of the test font, for "CreateTextObject" and "SetFont".
  std::string FontPath() const { return fontPath_; }
  // Renders the scene (cleared to black) and keeps its pixels.
  void Draw();
  // A pixel of the last drawing, 0xAARRGGBB (alpha as the window keeps it).
  std::uint32_t At(int x, int y) const;
  // The columns of the row y whose pixel differs from black: "first-last" runs, e.g.
  // "100-107 110-117".
  std::string Runs(int y) const;
  // The same down the column x.
  std::string ColumnRuns(int x) const;

  CResourceManager resources;

 private:
  std::string fontPath_;
  std::vector<std::uint32_t> pixels_;
  int shotWidth_ = 0;
  int shotHeight_ = 0;
};

// Channels within a tolerance, alpha ignored.
::testing::AssertionResult SameColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 2);

}  // namespace Test
}  // namespace ORN
