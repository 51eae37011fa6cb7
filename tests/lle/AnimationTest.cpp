#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "lle/lleAnimation.h"
#include "tests/support/FakeLLE.h"

namespace {

using ORN::Test::FakeLLE;
using ORN::Test::ScopedStandIn;

class Animation : public ::testing::Test {
 protected:
  Animation() { texture = lle.AddTexture(1, 256, 256, 256, 128); }

  // The pixel position of the frame shown: the top-left texture coordinate times the
  // surface size.
  std::pair<float, float> Shown(lleAnimation& animation) {
    // Rendering appends a quad to the fake's list, so the last entry belongs to this call. The
    // factor 256 fits the fixture's texture only; the result means nothing for an animation
    // without a texture.
    animation.Render(0, 0);
    const lleVertex& topLeft = lle.quads.back().v[0];
    return {topLeft.tx * 256.0f, topLeft.ty * 256.0f};
  }

  FakeLLE lle;
  ScopedStandIn standIn{&lle};
  lleTexture texture = nullptr;
};

TEST_F(Animation, FramesRunToTheImageEdgeThenRowByRowFromTheLeft) {
  // The first frame starts at x 128, so two frames of 64 fit before the edge at 256. Frame 2 then
  // drops one row to y 32 and starts at x 0, not back at 128. Later rows hold four frames, so
  // frame 6 opens the row at y 64.
  lleAnimation animation(texture, 8, 10, 128, 0, 64, 32);
  const struct {
    int frame;
    float x, y;
  } cases[] = {{0, 128, 0}, {1, 192, 0}, {2, 0, 32}, {3, 64, 32}, {5, 192, 32}, {6, 0, 64}, {7, 64, 64}};
  for (const auto& c : cases) {
    animation.SetFrame(c.frame);
    EXPECT_EQ(animation.GetFrame(), c.frame);
    const auto shown = Shown(animation);
    EXPECT_FLOAT_EQ(shown.first, c.x) << "frame " << c.frame;
    EXPECT_FLOAT_EQ(shown.second, c.y) << "frame " << c.frame;
  }
  // Any number is wrapped into range.
  animation.SetFrame(-1);
  EXPECT_EQ(animation.GetFrame(), 7);
  animation.SetFrame(8);
  EXPECT_EQ(animation.GetFrame(), 0);
  // With eight frames, -17 is one short of -16, a whole number of cycles, so it lands on 7 just as
  // -1 does.
  animation.SetFrame(-17);
  EXPECT_EQ(animation.GetFrame(), 7);
  // The rectangle stays that of frame 0.
  float x = 0, y = 0, w = 0, h = 0;
  animation.GetTextureRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 128.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(w, 64.0f);
  EXPECT_EQ(h, 32.0f);
}

TEST_F(Animation, FramesKeepTheFlips) {
  lleAnimation animation(texture, 4, 10, 0, 0, 64, 32);
  animation.SetFlip(true, false, false);
  animation.SetFrame(1);
  animation.Render(0, 0);
  // Frame 1 spans x 64 to 128. Flipped horizontally, the left corner takes the right edge's
  // coordinate and the right corner the left's.
  EXPECT_FLOAT_EQ(lle.quads.back().v[0].tx * 256.0f, 128.0f);
  EXPECT_FLOAT_EQ(lle.quads.back().v[1].tx * 256.0f, 64.0f);
}

TEST_F(Animation, EveryPlayModeStepsThroughItsFrames) {
  struct Case {
    int mode;
    std::vector<int> frames;  // after Play, then after each update of one frame time
    bool playingAtEnd;
  };
  // In modes 0 to 7 the values add up: 1 starts at the last frame and runs backwards, 2 turns
  // round at the far end, 4 repeats instead of stopping. Mode 6 is thus 0, 1, 2, 1, 0 and on
  // again. The first two entries of each row match because the first update counts no time.
  const Case cases[] = {
      {0, {0, 0, 1, 2, 2, 2, 2, 2}, false},
      {1, {2, 2, 1, 0, 0, 0, 0, 0}, false},
      {2, {0, 0, 1, 2, 1, 0, 0, 0}, false},
      {3, {2, 2, 1, 0, 1, 2, 2, 2}, false},
      {4, {0, 0, 1, 2, 0, 1, 2, 0}, true},
      {5, {2, 2, 1, 0, 2, 1, 0, 2}, true},
      {6, {0, 0, 1, 2, 1, 0, 1, 2}, true},
      {7, {2, 2, 1, 0, 1, 2, 1, 0}, true},
      {9, {2, 2, 1, 0, 2, 1, 0, 2}, true},  // other values continue at both ends
  };
  for (const Case& c : cases) {
    lleAnimation animation(texture, 3, 4, 0, 0, 32, 32);
    animation.SetMode(c.mode);
    animation.Play();
    std::vector<int> seen{animation.GetFrame()};
    for (std::size_t i = 1; i < c.frames.size(); ++i) {
      animation.Update(0.25f);  // the first one after Play counts no time
      seen.push_back(animation.GetFrame());
    }
    EXPECT_EQ(seen, c.frames) << "mode " << c.mode;
    EXPECT_EQ(animation.IsPlaying(), c.playingAtEnd) << "mode " << c.mode;
  }
}

TEST_F(Animation, LongDeltasTakeSeveralFramesButNotTheFirstAfterPlay) {
  lleAnimation animation(texture, 5, 4, 0, 0, 32, 32);
  animation.Play();
  animation.Update(100.0f);
  EXPECT_EQ(animation.GetFrame(), 0);
  animation.Update(0.75f);
  EXPECT_EQ(animation.GetFrame(), 3);
  // Half a frame time changes nothing by itself, but it is kept, and the second half completes the
  // step to frame 4.
  animation.Update(0.125f);
  EXPECT_EQ(animation.GetFrame(), 3);
  animation.Update(0.125f);
  EXPECT_EQ(animation.GetFrame(), 4);

  // Stopped, Resume carries on from the frame shown; Play starts over.
  animation.Stop();
  animation.Update(1.0f);
  EXPECT_EQ(animation.GetFrame(), 4);
  animation.Resume();
  // Unlike after Play, the first update after Resume counts in full: one frame time moves from 4,
  // the last frame, round to 0.
  animation.Update(0.25f);
  EXPECT_EQ(animation.GetFrame(), 0);
  animation.SetFrame(3);
  animation.Play();
  EXPECT_EQ(animation.GetFrame(), 0);
}

TEST_F(Animation, ModeAndRewindJumpWithoutTouchingThePlayState) {
  lleAnimation animation(texture, 5, 4, 0, 0, 32, 32);
  EXPECT_EQ(animation.GetMode(), 4);
  EXPECT_FALSE(animation.IsPlaying());
  animation.SetMode(5);
  EXPECT_EQ(animation.GetFrame(), 4);
  EXPECT_FALSE(animation.IsPlaying());
  // The argument alone picks the end: false gives the first frame even though mode 5 runs
  // backwards.
  animation.Rewind(false);
  EXPECT_EQ(animation.GetFrame(), 0);
  animation.Rewind(true);
  EXPECT_EQ(animation.GetFrame(), 4);
  animation.SetFrames(2);  // the count only: the frame shown stays
  EXPECT_EQ(animation.GetFrames(), 2);
  EXPECT_EQ(animation.GetFrame(), 4);
}

TEST_F(Animation, SpeedZeroOrBelowNeverChangesTheFrame) {
  lleAnimation animation(texture, 3, 0, 0, 0, 32, 32);
  EXPECT_EQ(animation.GetSpeed(), 0.0f);
  animation.Play();
  animation.Update(0.0f);
  animation.Update(1000.0f);
  EXPECT_EQ(animation.GetFrame(), 0);
  EXPECT_TRUE(animation.IsPlaying());

  animation.SetSpeed(-5);
  EXPECT_FLOAT_EQ(animation.GetSpeed(), -5.0f);
  animation.Update(1000.0f);  // would loop for ever if it ran
  EXPECT_EQ(animation.GetFrame(), 0);

  animation.SetSpeed(std::numeric_limits<float>::quiet_NaN());
  animation.Update(1.0f);
  EXPECT_EQ(animation.GetFrame(), 0);

  // Play is not called again, so the animation has been playing throughout and this update is
  // counted, giving one step.
  animation.SetSpeed(4);
  EXPECT_FLOAT_EQ(animation.GetSpeed(), 4.0f);
  animation.Update(0.25f);
  EXPECT_EQ(animation.GetFrame(), 1);
}

TEST_F(Animation, HugeOrBrokenDeltasEndAtTheFrameOfWholeCycles) {
  struct Case {
    int mode;
    int frame;  // after 4,000,000 steps of 0.25 s
    bool playing;
  };
  // Loop: 4,000,000 mod 3 = 1. Ping-pong loop repeats every 4: frame 0. Once: the end.
  const Case cases[] = {{4, 1, true}, {6, 0, true}, {0, 2, false}, {3, 2, false}};
  for (const Case& c : cases) {
    lleAnimation animation(texture, 3, 4, 0, 0, 32, 32);
    animation.SetMode(c.mode);
    animation.Play();
    animation.Update(0.0f);
    animation.Update(1.0e6f);
    EXPECT_EQ(animation.GetFrame(), c.frame) << "mode " << c.mode;
    EXPECT_EQ(animation.IsPlaying(), c.playing) << "mode " << c.mode;
  }

  lleAnimation animation(texture, 3, 4, 0, 0, 32, 32);
  animation.Play();
  animation.Update(0.0f);
  animation.Update(std::numeric_limits<float>::infinity());
  animation.Update(std::numeric_limits<float>::quiet_NaN());
  animation.Update(3.0e38f);
  // After such deltas no particular frame is promised, just one within range. The frame is read
  // again below as the base for the normal steps.
  EXPECT_GE(animation.GetFrame(), 0);
  EXPECT_LT(animation.GetFrame(), 3);
  // Time is kept sane: normal deltas go on stepping one frame per frame time.
  const int before = animation.GetFrame();
  animation.Update(0.25f);
  animation.Update(0.25f);
  EXPECT_EQ(animation.GetFrame(), (before + 2) % 3);
}

TEST_F(Animation, WithoutTextureOrFramesTheLayoutHasOneFrame) {
  lleAnimation bare(nullptr, 4, 4, 8, 16, 32, 32);
  bare.SetFrame(3);
  EXPECT_EQ(bare.GetFrame(), 3);
  bare.Render(0, 0);
  // Without a texture the coordinates stay in pixels, unscaled. Frame 3 still shows the
  // rectangle's own corner at 8, 16, although the frame number goes on stepping through all four.
  EXPECT_FLOAT_EQ(lle.quads.back().v[0].tx, 8.0f);
  EXPECT_FLOAT_EQ(lle.quads.back().v[0].ty, 16.0f);
  bare.Play();
  bare.Update(0.0f);
  bare.Update(0.5f);
  EXPECT_EQ(bare.GetFrame(), 2);

  for (const int frames : {0, -3}) {
    lleAnimation none(texture, frames, 4, 0, 0, 32, 32);
    none.SetFrame(5);
    EXPECT_EQ(none.GetFrame(), 0);
    for (const int mode : {0, 1, 2, 3, 4, 5, 6, 7}) {
      none.SetMode(mode);
      none.Play();
      none.Update(0.0f);
      none.Update(10.0f);
      EXPECT_EQ(none.GetFrame(), 0) << "frames " << frames << ", mode " << mode;
    }
  }

  // Frames narrower than a pixel or wider than the image.
  lleAnimation thin(texture, 4, 4, 0, 0, 0.5f, 32);
  // Nothing is asserted for this one: the call just has to return with a frame width that would
  // truncate to 0 pixels.
  thin.SetFrame(3);
  lleAnimation wide(texture, 4, 4, 0, 0, 1000, 32);
  wide.SetFrame(3);
  wide.Render(0, 0);
  EXPECT_EQ(lle.quads.back().v[0].tx, 0.0f);
}

TEST_F(Animation, ANewRectangleAppliesTheCurrentFrameButScrollingDoesNot) {
  lleAnimation animation(texture, 4, 4, 0, 0, 32, 32);
  animation.SetFrame(1);
  animation.SetTextureRect(0, 64, 16, 16);
  // Frame 1 lies one new width to the right of the new corner: 0 + 16. Exact comparison works
  // because dividing by 256, a power of two, loses nothing here.
  EXPECT_EQ(Shown(animation), std::make_pair(16.0f, 64.0f));
  EXPECT_EQ(animation.GetWidth(), 16.0f);

  animation.ChangeTextureRect(8, 0);
  // The shift is applied to the rectangle's corner at 0, 64, not to frame 1's place, which would
  // have given x 24. The frame number is left as it was.
  EXPECT_EQ(Shown(animation), std::make_pair(8.0f, 64.0f));
  EXPECT_EQ(animation.GetFrame(), 1);
}

TEST_F(Animation, CopiesKeepEverythingAndHoldTheirOwnReference) {
  {
    lleAnimation animation(texture, 4, 8, 0, 0, 32, 32);
    animation.SetMode(6);
    animation.Play();
    animation.Update(0);
    animation.Update(0.125f);
    animation.SetHotSpot(3, 4);
    lleAnimation copy(animation);
    EXPECT_EQ(copy.GetFrame(), 1);
    EXPECT_EQ(copy.GetMode(), 6);
    EXPECT_FLOAT_EQ(copy.GetSpeed(), 8.0f);
    EXPECT_TRUE(copy.IsPlaying());
    EXPECT_EQ(copy.GetHotX(), 3.0f);
    // Half of the copy's next step, at 0.125 s a frame, would not show; a whole one takes it to
    // frame 2 while the source stays at 1.
    copy.Update(0.125f);
    EXPECT_EQ(copy.GetFrame(), 2);
    EXPECT_EQ(animation.GetFrame(), 1);
    EXPECT_EQ(lleStandInReferences(), 2);
  }
  // Checked after the block closes, when both animations are destroyed and each has given back its
  // own reference.
  EXPECT_EQ(lle.releases, 2);
}

}  // namespace
