/*
 * Steps particle systems by hand against a fake engine that records the quads drawn and the random
 * ranges asked for. A test fills a description, in memory or as the bytes of a resource, builds a
 * system from it, fires it and calls Update with chosen times, so births, ages and positions can
 * be worked out beforehand. The fake answers a draw with the low end of its range unless
 * seededRandom is set. A new system stays idle until Fire or FireAt, and a particle is born at age
 * 0 without being moved in that update, so the tests of motion need two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "lle/lleParticleSystem.h"
#include "lle/lleSprite.h"
#include "tests/lle/ParticleDescriptionFile.h"
#include "tests/support/FakeLLE.h"

namespace {

using ORN::Test::DescriptionFile;
using ORN::Test::FakeLLE;
using ORN::Test::ScopedStandIn;

// Long-lived particles flying right at 100 pixels a second, 10 a second, no randomness in
// the ranges.
lleParticleSystemInfo Steady() {
  // Both ends of each range are equal, so the fake's answer and a real draw would agree. Over the
  // life of 10 seconds the size grows by (3 - 1) / 10 = 0.2 a second, the spin falls by 0.2 and
  // each colour component by 0.1. The sprite is left to the tests that draw.
  lleParticleSystemInfo info;
  info.nEmissionRate = 10;
  info.fSystemLifetime = -1;
  info.fParticleLifeMin = info.fParticleLifeMax = 10;
  info.fDirection = 1.5707964f;
  info.fSpeedMin = info.fSpeedMax = 100;
  info.fGravityMin = info.fGravityMax = 50;
  info.fSizeStart = 1;
  info.fSizeEnd = 3;
  info.fSpinStart = 2;
  info.fSpinEnd = 0;
  info.colorStart = {1, 1, 1, 1};
  info.colorEnd = {0, 0, 0, 0};
  return info;
}

class Particles : public ::testing::Test {
 protected:
  Particles() { sprite.SetHotSpot(8, 8); }

  // Births of each update.
  std::vector<int> Births(lleParticleSystem& system, const std::vector<float>& deltas) {
    // A birth is seen as a rise in the number alive, so a death in the same update would hide one.
    // That holds for Steady's particles, which live 10 seconds, longer than the runs measured
    // here.
    std::vector<int> births;
    for (const float delta : deltas) {
      const int before = system.GetParticlesAlive();
      system.Update(delta);
      births.push_back(system.GetParticlesAlive() - before);
    }
    return births;
  }

  // The order of these members matters: the fake has to be installed before the sprite is made,
  // and members are destroyed in reverse, so the sprite lets go of its reference while the fake
  // still stands.
  FakeLLE lle;
  ScopedStandIn standIn{&lle};
  lleSprite sprite{nullptr, 0, 0, 16, 16};
};

TEST_F(Particles, TheFileIsReadFieldByFieldAtItsOffsets) {
  DescriptionFile file;
  file.Int(0, static_cast<std::int32_t>(0xDEADBEEF)).Int(4, 123456).Byte(28, 1).Byte(29, 0xFF).Byte(31, 0xFF);
  // Each float holds its own offset plus a half, 12.5 at offset 12 for instance, so two swapped
  // fields or a shifted read give a wrong number. Offset 28 is left out because the flag's byte is
  // there.
  for (std::size_t offset = 8; offset < 128; offset += 4) {
    if (offset != 28) file.Float(offset, static_cast<float>(offset) + 0.5f);
  }
  lle.resources["sparks.psi"] = file.Bytes() + "extra bytes are ignored";
  lleParticleSystem system("sparks.psi", &sprite);
  ASSERT_TRUE(system.IsDescriptionLoaded());
  const lleParticleSystemInfo& info = system.GetInfo();
  EXPECT_EQ(info.sprite, &sprite);
  EXPECT_EQ(info.nEmissionRate, 123456);
  EXPECT_TRUE(info.bRelativeDirection);
  const std::pair<float, std::size_t> fields[] = {
      {info.fSystemLifetime, 8},
      {info.fParticleLifeMin, 12},
      {info.fParticleLifeMax, 16},
      {info.fDirection, 20},
      {info.fSpread, 24},
      {info.fSpeedMin, 32},
      {info.fSpeedMax, 36},
      {info.fGravityMin, 40},
      {info.fGravityMax, 44},
      {info.fRadialAccelerationMin, 48},
      {info.fRadialAccelerationMax, 52},
      {info.fTangentialAccelerationMin, 56},
      {info.fTangentialAccelerationMax, 60},
      {info.fSizeStart, 64},
      {info.fSizeEnd, 68},
      {info.fSizeVariation, 72},
      {info.fSpinStart, 76},
      {info.fSpinEnd, 80},
      {info.fSpinVariation, 84},
      {info.colorStart.r, 88},
      {info.colorStart.g, 92},
      {info.colorStart.b, 96},
      {info.colorStart.a, 100},
      {info.colorEnd.r, 104},
      {info.colorEnd.g, 108},
      {info.colorEnd.b, 112},
      {info.colorEnd.a, 116},
      {info.fColorVariation, 120},
      {info.fAlphaVariation, 124},
  };
  for (const auto& field : fields) EXPECT_EQ(field.first, static_cast<float>(field.second) + 0.5f) << field.second;

  // Only the flag's own byte counts, not its padding.
  lle.resources["flag.psi"] = DescriptionFile().Byte(29, 0xFF).Byte(30, 0xFF).Byte(31, 0xFF).Bytes();
  EXPECT_FALSE(lleParticleSystem("flag.psi", &sprite).GetInfo().bRelativeDirection);

  // A negative rate stays negative.
  lle.resources["negative.psi"] = DescriptionFile().Int(4, -7).Bytes();
  EXPECT_EQ(lleParticleSystem("negative.psi", &sprite).GetInfo().nEmissionRate, -7);
}

TEST_F(Particles, AShortOrMissingFileIsRefusedAndEmitsNothing) {
  DescriptionFile file;
  file.Int(4, 100).Float(8, -1).Float(12, 5).Float(16, 5);
  // One byte less than the 128 of a full description. Its fields would emit 100 particles a second
  // without end, so a rate of 0 shows that a refused file leaves none of its values behind.
  lle.resources["short.psi"] = file.Bytes().substr(0, 127);
  for (const char* name : {"short.psi", "missing.psi"}) {
    lleParticleSystem system(name, &sprite);
    EXPECT_FALSE(system.IsDescriptionLoaded()) << name;
    EXPECT_EQ(system.GetInfo().nEmissionRate, 0) << name;
    EXPECT_EQ(system.GetInfo().sprite, &sprite) << name;
    system.Fire();
    system.Update(1.0f);
    system.Render();
    EXPECT_EQ(system.GetParticlesAlive(), 0) << name;
  }
  EXPECT_TRUE(lle.quads.empty());
}

TEST_F(Particles, GarbageNeverHangsNorCrashes) {
  lle.seededRandom = true;
  lle.Random_Seed(7);
  std::vector<std::string> files;
  files.push_back(std::string(128, '\xFF'));  // every float no number, rate -1
  DescriptionFile huge;
  huge.Int(4, 2147483647).Float(8, std::numeric_limits<float>::infinity()).Float(12, 1e30f).Float(16, 1e38f);
  // The signs alternate, which makes the ranges wider than a float can hold: the speed runs from
  // -3e38 at offset 32 to 3e38 at offset 36, and the difference of 6e38 overflows to infinity.
  for (std::size_t offset = 20; offset < 128; offset += 4) huge.Float(offset, offset % 8 ? 3e38f : -3e38f);
  files.push_back(huge.Bytes());
  DescriptionFile zeroLife;
  // A million a second is about 16667 births in each update of 1/60 s, far beyond the pool, for
  // particles without any life.
  zeroLife.Int(4, 1000000).Float(8, -1).Float(88, 0.5f).Float(100, 1);
  files.push_back(zeroLife.Bytes());
  std::string noise(128, '\0');
  // Seeded above, so the noise is the same bytes in each run and a failure can be repeated.
  for (char& c : noise) c = static_cast<char>(lle.Random_Int(0, 255));
  files.push_back(noise);

  for (std::size_t i = 0; i < files.size(); ++i) {
    lle.resources["garbage.psi"] = files[i];
    lleParticleSystem system("garbage.psi", &sprite);
    system.SetTracking(true);
    system.FireAt(100, 100);
    for (int frame = 0; frame < 120; ++frame) {
      system.MoveTo(100.0f + frame, 100.0f);
      // A comparison with NaN is false, so such a step slips past ordinary range checks. The 69
      // frames after it show whether it has spoilt the age or the count for good.
      system.Update(frame == 50 ? std::numeric_limits<float>::quiet_NaN() : 1.0f / 60);
      system.Render();
      system.RenderScaled(0.5f);
      // The fake keeps what it records, so both lists are emptied to stop them growing through 120
      // frames of up to 500 particles.
      lle.quads.clear();
      lle.randomRanges.clear();
      ASSERT_GE(system.GetParticlesAlive(), 0) << "file " << i;
      ASSERT_LE(system.GetParticlesAlive(), lleParticleSystem::kMaxParticles) << "file " << i;
    }
    lleRect box;
    system.GetBoundingBox(box);
    system.Stop(true);
    EXPECT_EQ(system.GetParticlesAlive(), 0);
  }
}

TEST_F(Particles, TheResidueCarriesFractionsOfParticles) {
  lleParticleSystemInfo info = Steady();
  info.sprite = &sprite;
  lleParticleSystem system(info);
  system.Fire();
  // Each update owes 10 * 0.03 = 0.3 of a particle. The sum goes 0.3, 0.6, 0.9, 1.2: one is born
  // in the fourth update and 0.2 stays over, then 0.5, 0.8, 1.1 gives the next in the seventh.
  // Dropping the remainder would emit nothing at all at this step.
  EXPECT_EQ(Births(system, {0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f}),
            (std::vector<int>{0, 0, 0, 1, 0, 0, 1}));
}

TEST_F(Particles, EmissionLastsTheSystemLifetime) {
  lleParticleSystemInfo info = Steady();
  lleParticleSystem endless(info);
  EXPECT_EQ(endless.GetAge(), lleParticleSystem::kStopped);
  EXPECT_EQ(Births(endless, {1}), std::vector<int>{0});  // built stopped
  endless.Fire();
  EXPECT_EQ(Births(endless, {1, 1, 1}), (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(endless.GetAge(), lleParticleSystem::kEndless);
  endless.Stop();
  EXPECT_EQ(Births(endless, {1}), std::vector<int>{0});
  EXPECT_EQ(endless.GetParticlesAlive(), 30);  // they play out

  info.fSystemLifetime = 2;
  lleParticleSystem timed(info);
  timed.Fire();
  EXPECT_EQ(timed.GetAge(), 0.0f);
  EXPECT_EQ(Births(timed, {0.5f, 0.5f, 0.5f}), (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(timed.GetAge(), 1.5f);
  // The system stops before it emits in the update that completes its lifetime. That is why 15
  // particles are alive below and not 20.
  EXPECT_EQ(Births(timed, {0.5f, 0.5f}), (std::vector<int>{0, 0}));  // the age reached 2 in the first
  EXPECT_EQ(timed.GetAge(), lleParticleSystem::kStopped);
  EXPECT_EQ(timed.GetParticlesAlive(), 15);

  // With true the living particles go at once, whereas the plain Stop above left 30 of them to
  // play out.
  timed.Stop(true);
  EXPECT_EQ(timed.GetParticlesAlive(), 0);
}

TEST_F(Particles, ThePoolHoldsFiveHundredAndDropsTheRest) {
  lleParticleSystemInfo info = Steady();
  info.nEmissionRate = 1000;
  lleParticleSystem system(info);
  system.Fire();
  // 1000 * 0.6 = 600 births are due and 500 find room. The next update owes 500 more, but with
  // lives of 10 seconds no place has come free.
  system.Update(0.6f);
  EXPECT_EQ(system.GetParticlesAlive(), 500);
  system.Update(0.5f);
  EXPECT_EQ(system.GetParticlesAlive(), 500);
}

TEST_F(Particles, DeadParticlesLeaveThePoolPacked) {
  lle.seededRandom = true;
  lle.Random_Seed(99);
  lleParticleSystemInfo info = Steady();
  info.nEmissionRate = 300;
  info.fParticleLifeMin = 0.05f;
  info.fParticleLifeMax = 1.0f;
  lleParticleSystem system(info);
  system.Fire();
  for (int frame = 0; frame < 100; ++frame) {
    system.Update(1.0f / 30);
    // The living particles must fill the indices from 0 up to the count without a gap. A dead one
    // left among them, or a survivor lost while the gap is closed, would show up here or in the
    // totals below.
    for (int i = 0; i < system.GetParticlesAlive(); ++i) {
      ASSERT_LT(system.GetParticle(i).age, system.GetParticle(i).terminalAge) << "frame " << frame;
    }
  }
  // After 100 frames, 3.3 seconds, births and deaths balance. With a mean life of about 0.525 s
  // that is some 157 alive, and 300 would need each one to live the full second.
  EXPECT_GT(system.GetParticlesAlive(), 100);
  EXPECT_LT(system.GetParticlesAlive(), 300);
}

TEST_F(Particles, EachBirthDrawsItsRandomNumbersInOrder) {
  lleParticleSystemInfo info;
  info.nEmissionRate = 1;
  info.fSystemLifetime = -1;
  info.fParticleLifeMin = 1;
  info.fParticleLifeMax = 2;
  info.fSpread = 0.5f;
  info.fSpeedMin = 3;
  info.fSpeedMax = 4;
  info.fGravityMin = 5;
  info.fGravityMax = 6;
  info.fRadialAccelerationMin = 7;
  info.fRadialAccelerationMax = 8;
  info.fTangentialAccelerationMin = 9;
  info.fTangentialAccelerationMax = 10;
  info.fSizeStart = 11;
  info.fSizeEnd = 13;
  info.fSizeVariation = 0.5f;
  info.fSpinStart = 14;
  info.fSpinEnd = 18;
  info.fSpinVariation = 0.25f;
  info.colorStart = {0.1f, 0.2f, 0.3f, 0.4f};
  info.colorEnd = {0.5f, 0.6f, 0.7f, 0.8f};
  info.fColorVariation = 0.5f;
  info.fAlphaVariation = 0.25f;
  lleParticleSystem system(info);
  system.Fire();
  system.Update(1.0f);
  // The varied values start at the start value and reach part of the way to the end value. Size:
  // 11 + (13 - 11) * 0.5 = 12. Spin: 14 + (18 - 14) * 0.25 = 15. Red: 0.1 + (0.5 - 0.1) * 0.5 =
  // 0.3. Alpha has its own variation: 0.4 + (0.8 - 0.4) * 0.25 = 0.5.
  const std::vector<std::pair<float, float>> expected = {
      {1, 2},   {0, 1},   {-2, 2},        {-2, 2},        {0, 0.5f},      {3, 4},     {5, 6},    {7, 8},
      {9, 10},  {11, 12}, {14, 15},       {0.1f, 0.3f},   {0.2f, 0.4f},   {0.3f, 0.5f}, {0.4f, 0.5f},
  };
  // Number and order both count: with a seeded generator one draw added or moved would change the
  // particles that follow.
  ASSERT_EQ(lle.randomRanges.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(lle.randomRanges[i].first, expected[i].first, 1e-6f) << "draw " << i;
    EXPECT_NEAR(lle.randomRanges[i].second, expected[i].second, 1e-6f) << "draw " << i;
  }
}

TEST_F(Particles, BirthAndMotion) {
  // The fake's random numbers are the minimum of each range.
  lleParticleSystemInfo info = Steady();
  lleParticleSystem system(info);
  system.FireAt(100, 100);
  system.Update(0.1f);
  ASSERT_EQ(system.GetParticlesAlive(), 1);
  // A reference into the pool, so the checks after the second update read the same particle as it
  // has moved on.
  const lleParticle& p = system.GetParticle(0);
  EXPECT_EQ(p.location, lleVector(98, 98));  // the jitter is -2 on both axes
  EXPECT_NEAR(p.motion.x, 100, 1e-4f);       // direction pi/2: to the right
  EXPECT_NEAR(p.motion.y, 0, 1e-4f);
  EXPECT_EQ(p.terminalAge, 10.0f);
  EXPECT_FLOAT_EQ(p.sizeDelta, 0.2f);
  EXPECT_FLOAT_EQ(p.spinDelta, -0.2f);
  EXPECT_FLOAT_EQ(p.colorDelta.a, -0.1f);

  // The motion changes before the location does: gravity first makes the vertical speed 50 * 0.1 =
  // 5, and that speed then moves the particle by 0.5 to 98.5. In the other order it would still be
  // at 98.
  system.Update(0.1f);
  EXPECT_FLOAT_EQ(p.age, 0.1f);
  EXPECT_NEAR(p.motion.y, 5, 1e-4f);  // gravity 50 for 0.1 s
  EXPECT_NEAR(p.location.x, 108, 1e-3f);
  EXPECT_NEAR(p.location.y, 98.5f, 1e-3f);
  EXPECT_FLOAT_EQ(p.size, 1.02f);
  EXPECT_FLOAT_EQ(p.spin, 1.98f);
  EXPECT_FLOAT_EQ(p.color.r, 0.99f);
  EXPECT_EQ(system.GetPreviousLocation(), system.GetLocation());
}

TEST_F(Particles, RadialAndTangentialAccelerationFollowTheRadius) {
  lleParticleSystemInfo info = Steady();
  info.fGravityMin = info.fGravityMax = 0;
  info.fRadialAccelerationMin = info.fRadialAccelerationMax = 10;
  info.fTangentialAccelerationMin = info.fTangentialAccelerationMax = 20;
  lleParticleSystem system(info);
  system.FireAt(100, 100);
  system.Update(0.1f);
  system.Update(0.1f);
  // The radius from the system to (98, 98) is (-1, -1) / sqrt 2.
  const float r = 0.70710678f;
  // The tangent is the radius turned a quarter, (r, -r) here. So x gains 0.1 * (-7.07 + 14.14) =
  // 0.71 and y gains 0.1 * (-7.07 - 14.14) = -2.12.
  EXPECT_NEAR(system.GetParticle(0).motion.x, 100 + 0.1f * (10 * -r - 20 * -r), 0.01f);
  EXPECT_NEAR(system.GetParticle(0).motion.y, 0.1f * (10 * -r + 20 * -r), 0.01f);

  // A particle exactly at the system's position is not accelerated.
  lleParticleSystem centred(info);
  centred.FireAt(100, 100);
  centred.Update(0.1f);
  // Puts the system on the particle's birthplace, so the radius has no length and no direction can
  // be made from it.
  centred.MoveTo(98, 98);
  centred.Update(0.1f);
  EXPECT_EQ(centred.GetParticle(0).motion, lleVector(100, 0));
}

TEST_F(Particles, NewParticlesSpreadAlongThePathAndMayFollowIt) {
  lle.seededRandom = true;
  lle.Random_Seed(3);
  lleParticleSystemInfo info = Steady();
  info.nEmissionRate = 100;
  lleParticleSystem system(info);
  system.MoveTo(5, 6);  // stopped: no trail from the origin
  system.Fire();
  system.Update(0.5f);
  ASSERT_EQ(system.GetParticlesAlive(), 50);
  for (int i = 0; i < 50; ++i) {
    EXPECT_LE(std::fabs(system.GetParticle(i).location.x - 5), 2.0f);
    EXPECT_LE(std::fabs(system.GetParticle(i).location.y - 6), 2.0f);
  }

  // Running, a move leaves a trail from the old point to the new one.
  system.MoveTo(105, 6);
  EXPECT_EQ(system.GetPreviousLocation(), lleVector(5, 6));
  system.Update(0.5f);
  float least = 1e9f, most = -1e9f;
  // The first 50 are still alive, so the new births take the indices from 50 on. These have not
  // moved yet, and their places show the trail itself, spread between x = 5 and x = 105.
  for (int i = 50; i < 100; ++i) {
    least = std::fmin(least, system.GetParticle(i).location.x);
    most = std::fmax(most, system.GetParticle(i).location.x);
  }
  EXPECT_LT(least, 40);
  EXPECT_GT(most, 70);

  // FireAt restarts elsewhere without a trail.
  system.FireAt(500, 500);
  EXPECT_EQ(system.GetPreviousLocation(), lleVector(500, 500));
  EXPECT_EQ(system.GetAge(), lleParticleSystem::kEndless);

  // Relative direction: moving right, direction 0 emits backwards.
  lle.seededRandom = false;
  info.nEmissionRate = 10;
  info.fDirection = 0;
  info.bRelativeDirection = true;
  lleParticleSystem relative(info);
  relative.FireAt(0, 0);
  relative.MoveTo(10, 0);
  relative.Update(0.1f);
  ASSERT_EQ(relative.GetParticlesAlive(), 1);
  EXPECT_NEAR(relative.GetParticle(0).motion.x, -100, 1e-3f);
  EXPECT_NEAR(relative.GetParticle(0).motion.y, 0, 1e-3f);
}

TEST_F(Particles, DrawingStampsTheSpritePerParticle) {
  lleParticleSystemInfo info = Steady();
  info.sprite = &sprite;
  info.fSizeStart = info.fSizeEnd = 2;
  info.fSpinStart = info.fSpinEnd = 0;
  lleParticleSystem system(info);
  system.FireAt(100, 100);
  system.Update(0.1f);
  system.Update(0.1f);
  ASSERT_EQ(system.GetParticlesAlive(), 2);
  system.SetDrawTransform(10, 20, 0.5f);
  system.Render();
  ASSERT_EQ(lle.quads.size(), 2u);
  // (108, 98.5) * 0.5 + (10, 20), the 16-pixel sprite at size 2 * 0.5 about its centre.
  EXPECT_NEAR(lle.quads[0].v[0].x, 56, 1e-3f);
  EXPECT_NEAR(lle.quads[0].v[0].y, 61.25f, 1e-3f);
  EXPECT_NEAR(lle.quads[0].v[2].x, 72, 1e-3f);
  EXPECT_NEAR(lle.quads[0].v[2].y, 77.25f, 1e-3f);
  EXPECT_EQ(lle.quads[0].v[0].col, 0xFCFCFCFCu);  // 0.99 of each component
  EXPECT_EQ(lle.quads[1].v[3].col, 0xFFFFFFFFu);  // just born

  // Spin times age turns the sprite.
  info.fSpinStart = info.fSpinEnd = 1;
  lleParticleSystem spinning(info);
  spinning.FireAt(100, 100);
  spinning.Update(0.1f);
  spinning.Update(0.1f);
  lle.quads.clear();
  spinning.Render();
  lleSprite reference(sprite);
  // Drawn last, so it is the quad at the back of the list. Its angle is spin 1 times age 0.1,
  // which the first particle must match corner by corner.
  reference.RenderEx(spinning.GetParticle(0).location.x, spinning.GetParticle(0).location.y, 0.1f, 2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(lle.quads[0].v[i].x, lle.quads.back().v[i].x) << i;
    EXPECT_FLOAT_EQ(lle.quads[0].v[i].y, lle.quads.back().v[i].y) << i;
  }
}

TEST_F(Particles, ColoursAndTheSpriteColourAfterwards) {
  const std::uint32_t corners[4] = {0x80123456u, 0x11111111u, 0x22222222u, 0x33333333u};
  for (int i = 0; i < 4; ++i) sprite.SetCornerColor(i, corners[i]);
  lleParticleSystemInfo info = Steady();
  info.sprite = &sprite;
  info.colorStart.r = -1;  // keep the sprite's colour, take the alpha
  lleParticleSystem system(info);
  system.FireAt(0, 0);
  system.Update(0.1f);
  system.Update(0.1f);
  system.Render();
  // The alpha is the particle's, 0.99 * 255 cut to 252 or 0xFC, in place of the sprite's 0x80. The
  // rest comes from corner 0.
  EXPECT_EQ(lle.quads[0].v[0].col, 0xFC123456u);
  system.RenderScaled(0.5f);
  // Two particles were drawn before, so index 2 is the first quad of this call. The scale halves
  // the alpha to 0x7E, and corner 2 shows the colour of corner 0, not its own.
  EXPECT_EQ(lle.quads[2].v[2].col, 0x7E123456u);
  // Drawing borrows the sprite's colours and has to put them back, as the sprite may be in use
  // elsewhere.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.GetColor(i), corners[i]) << i;

  info.colorStart = {1, 1, 1, 1};
  lleParticleSystem tinted(info);
  tinted.FireAt(0, 0);
  tinted.Update(0.1f);
  lle.quads.clear();
  tinted.RenderScaled(0.5f);
  EXPECT_EQ(lle.quads[0].v[1].col, 0x7FFFFFFFu);

  // Without a sprite nothing is drawn.
  info.sprite = nullptr;
  lleParticleSystem bare(info);
  bare.FireAt(0, 0);
  bare.Update(1);
  lle.quads.clear();
  bare.Render();
  EXPECT_TRUE(lle.quads.empty());
}

TEST(ParticleColor, ComponentsBecomeBytes) {
  // Components are cut, not rounded: 0.5 * 255 = 127.5 becomes 0x7F. Alpha takes the highest byte,
  // then red, green and blue.
  EXPECT_EQ(lleColorToARGB({1, 0.5f, 0, 1}), 0xFFFF7F00u);
  EXPECT_EQ(lleColorToARGB({0, 0, 0, 0}), 0u);
  EXPECT_EQ(lleColorToARGB({0.2f, 0.4f, 0.6f, 0.8f}), 0xCC336699u);
  // Out of range, each component stays inside its own byte.
  EXPECT_EQ(lleColorToARGB({2, -1, 0.5f, 1.5f}), 0xFFFF007Fu);
  EXPECT_EQ(lleColorToARGB({std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}), 0xFF000000u);
}

TEST_F(Particles, TheBoundingBoxTracksTheParticles) {
  lleParticleSystemInfo info = Steady();
  lleParticleSystem system(info);
  lleRect box(1, 1, 2, 2);
  // Tracking is still off, so the rectangle passed in with an extent comes back marked as holding
  // nothing.
  EXPECT_TRUE(system.GetBoundingBox(box).clean);
  system.SetTracking(true);
  system.FireAt(100, 100);
  system.Update(0.1f);
  system.Update(0.1f);
  system.SetDrawTransform(0, 0, 2);
  system.GetBoundingBox(box);
  EXPECT_FALSE(box.clean);
  // The box spans the particles' locations, without the size of a sprite, and the draw transform
  // is applied when it is asked for.
  EXPECT_NEAR(box.x1, 196, 1e-3f);  // (98, 98) and (108, 98.5), times 2
  EXPECT_NEAR(box.y1, 196, 1e-3f);
  EXPECT_NEAR(box.x2, 216, 1e-3f);
  EXPECT_NEAR(box.y2, 197, 1e-3f);
  system.Stop(false);
  EXPECT_FALSE(system.GetBoundingBox(box).clean);
  system.Stop(true);
  EXPECT_TRUE(system.GetBoundingBox(box).clean);
}

TEST_F(Particles, CopiesTakeThePoolAndTheirOwnReference) {
  {
    lleParticleSystem system(Steady());
    system.FireAt(100, 100);
    system.Update(0.5f);
    lleParticleSystem copy(system);
    EXPECT_EQ(copy.GetParticlesAlive(), 5);
    EXPECT_EQ(copy.GetParticle(4).location, system.GetParticle(4).location);
    copy.Update(0.5f);
    EXPECT_EQ(copy.GetParticlesAlive(), 10);
    EXPECT_EQ(system.GetParticlesAlive(), 5);
    // Assignment must replace the copy's ten particles by the five of its source, and leave the
    // number of engine references as it was.
    copy = system;
    EXPECT_EQ(copy.GetParticlesAlive(), 5);
    EXPECT_EQ(lleStandInReferences(), 3);  // with the fixture's sprite
  }
  // The two systems have gone with the block, each giving back one reference. The fixture's sprite
  // still holds the third.
  EXPECT_EQ(lle.releases, 2);
}

}  // namespace
