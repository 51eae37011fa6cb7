// A particle burst drawn for real from a description file on disk: every pixel shows the
// sum of the particles that cover it, added to the background.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lle/lleParticleSystem.h"
#include "lle/lleSprite.h"
#include "tests/lle/DrawingWindow.h"
#include "tests/lle/ParticleDescriptionFile.h"
#include "tests/support/TempDir.h"

namespace {

using ORN::Test::kBlack;
using ORN::Test::kWhite;
using ORN::Test::SameColour;

class ParticleDrawing : public ORN::Test::DrawingWindow {
 protected:
  void SetUp() override {
    DrawingWindow::SetUp();
    Start();
  }
};

// 400 particles a second for ever, each living 5 seconds, thrown every way at 20 to 80
// pixels a second, pulled down a little, turning at 1.5 radians a second, 1.5 times the
// sprite's size, a dim orange that added up brightens where particles overlap.
std::string BurstDescription() {
  ORN::Test::DescriptionFile file;
  file.Int(0, 0x12345678)  // the writer's sprite slot: ignored
      .Int(4, 400)
      .Float(8, -1)
      .Float(12, 5)
      .Float(16, 5)
      .Float(20, 0)
      .Float(24, 6.2831855f)
      .Float(32, 20)
      .Float(36, 80)
      .Float(40, 30)
      .Float(44, 30)
      .Float(64, 1.5f)
      .Float(68, 1.5f)
      .Float(76, 1.5f)
      .Float(80, 1.5f);
  const float colour[4] = {0.2f, 0.1f, 0.05f, 1.0f};
  for (int i = 0; i < 4; ++i) file.Float(88 + 4 * i, colour[i]).Float(104 + 4 * i, colour[i]);
  return file.Bytes();
}

TEST_F(ParticleDrawing, ABurstLightsThePixelsUnderItsParticlesAddedTogether) {
  ORN::Test::WriteFile(dir / "burst.psi", BurstDescription());
  // The particle image: a white 4 x 4 square turned about its centre, drawn additively.
  lleTexture texture = MakeTexture(4, 4, std::vector<std::uint32_t>(16, kWhite));
  lleSprite sprite(texture, 0, 0, 4, 4);
  sprite.SetHotSpot(2, 2);
  sprite.SetBlendMode(0);
  sprite.SetAllColors(0xFF123456);

  lle->Random_Seed(20240613);
  lleParticleSystem burst((dir / "burst.psi").string(), &sprite);
  ASSERT_TRUE(burst.IsDescriptionLoaded());
  burst.FireAt(160, 120);
  for (int i = 0; i < 4; ++i) burst.Update(0.05f);
  ASSERT_EQ(burst.GetParticlesAlive(), 80);
  Frame([&] { burst.Render(); });
  EXPECT_EQ(sprite.GetColor(0), 0xFF123456u) << "the sprite's colour is given back";

  // Each particle's square on the screen, as the system drew it: centred on its place,
  // turned by spin times age, 4 x size pixels wide. A pixel whose centre lies within a
  // hair of a square's edge may go either way and is skipped.
  constexpr float kHair = 0.05f;
  struct Square {
    float x, y, cos, sin, half;
  };
  std::vector<Square> squares;
  for (int i = 0; i < burst.GetParticlesAlive(); ++i) {
    const lleParticle& p = burst.GetParticle(i);
    const float angle = p.spin * p.age;
    squares.push_back({p.location.x, p.location.y, std::cos(angle), std::sin(angle), 2.0f * p.size});
  }
  int lit = 0, dark = 0, overlapped = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      int covering = 0;
      bool onEdge = false;
      for (const Square& s : squares) {
        const float dx = px + 0.5f - s.x, dy = py + 0.5f - s.y;
        const float u = dx * s.cos + dy * s.sin;
        const float v = -dx * s.sin + dy * s.cos;
        const float distance = std::min(s.half - std::fabs(u), s.half - std::fabs(v));
        if (std::fabs(distance) < kHair) onEdge = true;
        if (distance > 0) ++covering;
      }
      if (onEdge) continue;
      // 0.2, 0.1 and 0.05 of full brightness per particle, added up to white at most.
      const auto channel = [covering](int one) { return static_cast<std::uint32_t>(std::min(255, one * covering)); };
      const std::uint32_t expected = 0xFF000000u | channel(51) << 16 | channel(25) << 8 | channel(12);
      ASSERT_TRUE(SameColour(At(px, py), expected)) << "at " << px << "," << py << ", under " << covering;
      (covering > 0 ? lit : dark) += 1;
      overlapped += covering > 1;
    }
  }
  EXPECT_GT(lit, 250);
  EXPECT_GT(overlapped, 50) << "the burst should overlap somewhere for the sums to show";
  EXPECT_GT(dark, 60000);

  // Stopped and killed, the burst draws nothing.
  burst.Stop(true);
  Frame([&] { burst.Render(); });
  EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return !SameColour(p, kBlack); }), 0);
  lle->Texture_Free(texture);
}

}  // namespace
