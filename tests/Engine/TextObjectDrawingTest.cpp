// Text objects on the recording low-level engine: whatever the sizes of the text and of
// its background, every corner handed down is a finite number.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Widgets/TextObject.h"
#include "Font/Font.h"
#include "tests/support/FakeLLE.h"

namespace {

TEST(TextObjectDrawing, AdaptiveBackgroundsNeverStretchWithoutLimit) {
  ORN::Test::FakeLLE lle;
  ORN::Test::ScopedStandIn standIn{&lle};
  ORN::SetLowLevelEngine(&lle);
  const lleTexture texture = lle.AddTexture(1, 64, 64, 64, 64);
  const std::string description = "[FONT]\nChar = 41, 0, 0, 8, 10, 0, 2\n";
  const struct {
    float backgroundWidth;
    float backgroundHeight;
    float textScale;
  } cases[] = {
      {0, 4, 1}, {4, 0, 1}, {0, 0, 1},  // a background of no size
      {0, 0, 0}, {4, 4, 0},             // a text that measures nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.backgroundWidth) + " x " + std::to_string(c.backgroundHeight) + " at " +
                 std::to_string(c.textScale));
    lle.quads.clear();
    {
      auto font = std::make_shared<ORN::CFont>("font", description.data(), description.size(), texture);
      ORN::CTextObject text("text");
      text.SetFont(font);
      text.SetTextRaw("AA");
      text.SetTextScale(c.textScale);
      auto* background = new ORN::CAnimation(std::make_shared<lleTexture>(texture), 1, 0.0f, 0, 0,
                                             c.backgroundWidth, c.backgroundHeight);
      background->SetHotSpot(2, 2);
      text.SetBackgroundAnimation(background);
      text.Render();
    }
    ASSERT_FALSE(lle.quads.empty());
    for (const lleQuad& quad : lle.quads) {
      for (const lleVertex& vertex : quad.v) {
        EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y)) << vertex.x << ", " << vertex.y;
      }
    }
  }
  ORN::SetLowLevelEngine(nullptr);
}

}  // namespace
