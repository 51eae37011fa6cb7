// Effectors: the values they write after fixed update steps in every play mode, how keys
// are ordered and how they start at time 0, the values each property writes, rewinding,
// and the end of an effector (stopping, or deleting itself).

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Effectors/Effector.h"
#include "lle/lleVector.h"
#include "tests/Engine/ObjectTestSupport.h"

namespace {

using ORN::CEffector;
using ORN::CObject;
using ORN::EProperty;

struct SKeyIn {
  EProperty::enum_type property;
  float time;
  float value;
};

class Effectors : public ORN::Test::ObjectTest {
 protected:
  // The returned pointer is good only while the object still lists the effector. By default an
  // effector deletes itself at its end, so tests that use it afterwards call
  // SetDestroysOnEnd(false) first.
  CEffector* MakeEffector(CObject* object, const std::vector<SKeyIn>& keys) {
    CEffector* effector = object->CreateEffector();
    for (const SKeyIn& key : keys) effector->AddKey(key.property, key.time, key.value);
    return effector;
  }
  // Compares the address without reading the effector, so it can be asked about one that may
  // already have deleted itself. It looks at the front of the list only, which fits objects with
  // one effector.
  static bool Has(const CObject* object, const CEffector* effector) {
    return !object->GetEffectors().empty() && object->GetEffectors().front() == effector;
  }
};

// X after "Play" (or "PlayAt"), then after each update step.
struct SPlayCase {
  const char* name;
  std::vector<SKeyIn> keys;
  int mode;
  std::vector<float> steps;
  // One entry more than steps: the first is X right after the start, before an update has run.
  std::vector<float> expected;
  bool deletedAtEnd;
  bool smooth = true;
  float speed = 1.0f;
  float delay = -1.0f;  // below 0: "Play"
};

TEST_F(Effectors, ValuesAfterFixedStepsInEveryMode) {
  const std::vector<SKeyIn> line = {{EProperty::X, 0, 0}, {EProperty::X, 1, 10}};
  // In the row with the 2.5 step, a track moves on by one key an update: X is written as 10, then
  // 20, and only then interpolated between keys 2 and 3 as 25. The zero steps supply those updates
  // without moving time. In the delay row 0.3 is short of 0.5; the second update brings the wait
  // to 0.6 and its full 0.3 counts, so X is 3, not 1. In ping-pong the third update passes the end
  // and turns there, holding 10.
  const std::vector<SPlayCase> cases = {
      {"a track that starts later holds its first value from 0",
       {{EProperty::X, 1, 10}, {EProperty::X, 2, 20}}, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {10, 10, 10, 15, 20, 20}, true},
      {"a stepped track jumps at the key",
       {{EProperty::X, 1, 10}, {EProperty::X, 2, 20}}, 0, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {10, 10, 10, 10, 20, 20}, true,
       false},
      {"keys before 0 give way to one on their line", {{EProperty::X, -1, 0}, {EProperty::X, 1, 10}}, 0,
       {0.5f, 0.5f, 0.5f}, {5, 7.5f, 10, 10}, true},
      {"a single key is applied at once and kept to its time", {{EProperty::X, 3, 7}}, 0, {1, 1, 1, 1},
       {7, 7, 7, 7, 7}, true},
      {"backwards once", line, 1, {0.5f, 0.5f, 0.5f}, {10, 5, 0, 0}, true},
      {"ping-pong: forwards, backwards, ends at the start", line, 2, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
       {0, 5, 10, 10, 5, 0, 0}, true},
      {"loop forwards jumps back to 0", line, 4, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 5, 10, 0, 5}, false},
      {"loop backwards jumps to the end", line, 5, {0.5f, 0.5f, 0.5f, 0.5f}, {10, 5, 0, 10, 5}, false},
      {"swinging never ends", line, 6, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0, 5, 10, 10, 5, 0, 0, 5}, false},
      {"a step past three keys catches up one key an update",
       {{EProperty::X, 0, 0}, {EProperty::X, 1, 10}, {EProperty::X, 2, 20}, {EProperty::X, 3, 30}, {EProperty::X, 4, 40}},
       0, {2.5f, 0, 0, 0}, {0, 10, 20, 25, 25}, false},
      {"the speed scales the frame time", line, 0, {0.25f, 0.25f}, {0, 5, 10}, false, true, 2.0f},
      {"a start delay holds the time, then the whole frame time counts", line, 0, {0.3f, 0.3f, 0.3f}, {0, 0, 3, 6},
       false, true, 1.0f, 0.5f},
      {"an update exactly at the end is not past it", line, 0, {1, 0.001f}, {0, 10, 10}, true},
  };
  for (const SPlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    CObject* object = Make("o");
    // No row expects -1, so an effector that fails to write X at the start shows up even where the
    // first value is 0.
    object->SetX(-1);
    CEffector* effector = MakeEffector(object, c.keys);
    effector->SetMode(c.mode);
    effector->SetSpeed(c.speed);
    effector->SetSmoothMode(EProperty::X, c.smooth);
    if (c.delay >= 0) {
      effector->PlayAt(c.delay);
    } else {
      effector->Play();
    }
    std::vector<float> seen = {object->GetX()};
    for (float step : c.steps) {
      object->UpdateEffectors(step);
      seen.push_back(object->GetX());
    }
    ASSERT_EQ(seen.size(), c.expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-4f) << "value " << i;
    // Asks the object, since the effector itself is gone by now in the rows that end.
    EXPECT_EQ(object->GetEffectors().empty(), c.deletedAtEnd);
    object->Destroy();
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Effectors, BackwardsOncePingPongLeavesTheModeForwardsForTheNextPlay) {
  CObject* object = Make("o");
  CEffector* effector = MakeEffector(object, {{EProperty::X, 0, 0}, {EProperty::X, 1, 10}});
  effector->SetDestroysOnEnd(false);
  effector->SetMode(3);
  effector->Play();
  EXPECT_EQ(object->GetX(), 10);
  // The steps give 5, then 0, then one past the start, which ends the run: X stays 0 and the mode
  // changes from 3 to 2.
  for (int i = 0; i < 3; ++i) object->UpdateEffectors(0.5f);
  EXPECT_EQ(object->GetX(), 0);
  EXPECT_TRUE(effector->IsStopped());
  EXPECT_EQ(effector->GetMode(), 2);
  ASSERT_TRUE(Has(object, effector));
  effector->Play();
  object->UpdateEffectors(0.5f);
  EXPECT_EQ(object->GetX(), 5);  // forwards now
}

TEST_F(Effectors, TheEndsStayWhereTheyAre) {
  // The total time is the largest key time ever added: erasing keys does not shorten it.
  CObject* object = Make("o");
  CEffector* effector = MakeEffector(object, {{EProperty::X, 5, 50}});
  effector->EraseAllKeys();
  effector->AddKey(EProperty::X, 0, 0);
  effector->AddKey(EProperty::X, 2, 20);
  effector->Play();
  // Time goes to 2, 4 and 6 against a total of 5 left by the erased key. At 4 X holds its last key
  // and the effector is still listed; the step to 6 passes the total and removes it.
  object->UpdateEffectors(2);
  object->UpdateEffectors(2);
  EXPECT_EQ(object->GetX(), 20);
  EXPECT_TRUE(Has(object, effector));
  object->UpdateEffectors(2);
  EXPECT_TRUE(object->GetEffectors().empty());

  // Ending with tracks still catching up leaves every track at its last key.
  CObject* other = Make("other");
  // X has three segments and Y one, so after the step to 2.5 X lags at key 1 while Y is already in
  // its last segment. The end has to settle both.
  CEffector* kept = MakeEffector(other, {{EProperty::X, 0, 0}, {EProperty::X, 1, 10}, {EProperty::X, 2, 20},
                                         {EProperty::X, 3, 30}, {EProperty::Y, 0, 0}, {EProperty::Y, 3, 3}});
  kept->SetDestroysOnEnd(false);
  kept->Play();
  other->UpdateEffectors(2.5f);
  EXPECT_EQ(other->GetX(), 10);
  other->UpdateEffectors(10);
  EXPECT_EQ(other->GetX(), 30);
  EXPECT_EQ(other->GetY(), 3);
  EXPECT_TRUE(kept->IsStopped());
  other->UpdateEffectors(1);
  EXPECT_EQ(other->GetX(), 30);
  // Stop holds time and values; Resume goes on from there.
  kept->SetToStart();
  kept->Resume();
  other->UpdateEffectors(1.5f);
  kept->Stop();
  // This second must not count: the time stays 1.5. After Resume the zero step reads X between
  // keys 1 and 2 as 15; at 2.5 it would have passed key 2 and written 20.
  other->UpdateEffectors(1);
  EXPECT_EQ(other->GetX(), 10);  // one key an update: the index reached key 1
  kept->Resume();
  other->UpdateEffectors(0);
  EXPECT_EQ(other->GetX(), 15);
  EXPECT_EQ(failures, 0);
}

TEST_F(Effectors, PlayOrdersTheKeysAndStartsEachTrackAtZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase {
    const char* name;
    std::vector<std::pair<float, float>> added;
    std::vector<std::pair<float, float>> prepared;
  };
  // The line through (-1, 0) and (1, 10) is 5 at time 0, so the negative key turns into (0, 5).
  // Where a key at 0 exists, its 7 is kept and both negative ones go. With time 1 added twice the
  // later value 3 stays, and the new key at 0 takes that 3.
  const std::vector<SCase> cases = {
      {"a key at 0 is added with the first value", {{2, 20}, {1, 10}}, {{0, 10}, {1, 10}, {2, 20}}},
      {"negative keys become one key at 0 on their line", {{1, 10}, {-1, 0}}, {{0, 5}, {1, 10}}},
      {"negative keys before a key at 0 go", {{-2, 0}, {-1, 5}, {0, 7}, {1, 1}}, {{0, 7}, {1, 1}}},
      {"a track of negative keys only is sorted", {{-0.5f, 1}, {-1, 0}}, {{-1, 0}, {-0.5f, 1}}},
      {"a single later key stays alone", {{3, 7}}, {{3, 7}}},
      {"a key of the same time replaces the earlier", {{1, 2}, {2, 1}, {1, 3}}, {{0, 3}, {1, 3}, {2, 1}}},
      {"a key without a time goes last", {{nan, 1}, {1, 2}}, {{0, 2}, {1, 2}, {nan, 1}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CObject* object = Make("o");
    CEffector* effector = object->CreateEffector();
    effector->SetDestroysOnEnd(false);
    for (const auto& key : c.added) effector->AddKey(EProperty::Angle, key.first, key.second);
    effector->Play();
    const auto& keys = effector->GetTrack(EProperty::Angle).keys_;
    ASSERT_EQ(keys.size(), c.prepared.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (std::isnan(c.prepared[i].first)) {
        EXPECT_TRUE(std::isnan(keys[i].time));
      } else {
        EXPECT_EQ(keys[i].time, c.prepared[i].first) << i;
      }
      EXPECT_FLOAT_EQ(keys[i].value, c.prepared[i].second) << i;
    }
    // Many updates with such keys end the effector normally.
    for (int i = 0; i < 10; ++i) object->UpdateEffectors(0.5f);
    // Ten half-second steps make 5 s, past the latest key time of 3. The key whose time is NaN
    // must not spoil the total time, or its row would not end here.
    EXPECT_TRUE(effector->IsStopped());
    object->Destroy();
  }
}

// A kind that counts the change notifications the effector sends.
class CCountingObject : public CObject {
 public:
  // Counts, then passes the call on, so the object still reacts as a plain CObject would. The
  // other two overrides do the same.
  void OnPositionChanged() override {
    ++positions;
    CObject::OnPositionChanged();
  }
  void OnAngleChanged() override {
    ++angles;
    CObject::OnAngleChanged();
  }
  void OnScaleChanged() override {
    ++scales;
    CObject::OnScaleChanged();
  }
  int positions = 0;
  int angles = 0;
  int scales = 0;
};

TEST_F(Effectors, EachPropertyWritesItsFieldAndNotifiesOnlyOnChange) {
  auto* object = new CCountingObject();
  manager.AddObject(object);
  // Scale sets both axes, then ScaleX and ScaleY overwrite one each, so the tracks must be applied
  // in this order to end at 3 and 4.
  CEffector* effector = MakeEffector(object, {{EProperty::X, 0, 5},
                                              {EProperty::Y, 0, 6},
                                              {EProperty::Angle, 0, 30},
                                              {EProperty::Opacity, 0, 1.5f},
                                              {EProperty::Scale, 0, 2},
                                              {EProperty::ScaleX, 0, 3},
                                              {EProperty::ScaleY, 0, 4}});
  effector->Play();
  EXPECT_EQ(object->GetX(), 5);
  EXPECT_EQ(object->GetY(), 6);
  EXPECT_EQ(object->GetAngle(), 30);
  EXPECT_EQ(object->GetOpacity(), 1);  // clamped
  EXPECT_EQ(object->GetScaleX(), 3);
  EXPECT_EQ(object->GetScaleY(), 4);
  EXPECT_EQ(object->positions, 2);
  EXPECT_EQ(object->angles, 1);
  // The scale goes to (2, 2), (3, 2) and (3, 4): three changes.
  EXPECT_EQ(object->scales, 3);
  effector->Play();  // the same values again: only the scales change (2, 2, then 3, then 4)
  EXPECT_EQ(object->positions, 2);
  EXPECT_EQ(object->angles, 1);
  EXPECT_EQ(object->scales, 6);
  effector->AddKey(EProperty::Opacity, 0, -0.5f);
  effector->Play();
  EXPECT_EQ(object->GetOpacity(), 0);

  // Screen positions hold for the place on screen, whatever the parent does.
  CObject* parent = Make("parent");
  // With the parent at (100, 50) and scale 2, screen X 120 is local (120 - 100) / 2 = 10, the
  // value checked below.
  parent->SetXY(100, 50);
  parent->SetScale(2);
  CObject* child = Make("child", parent);
  CEffector* screen = MakeEffector(child, {{EProperty::X, 0, 120}, {EProperty::Y, 0, 70}});
  screen->SetPositionsMode(ORN::EPositionsMode::Screen);
  screen->Play();
  EXPECT_FLOAT_EQ(child->GetScreenX(), 120);
  EXPECT_FLOAT_EQ(child->GetScreenY(), 70);
  EXPECT_FLOAT_EQ(child->GetX(), 10);
  EXPECT_EQ(failures, 0);
}

TEST_F(Effectors, RewindAppliesTheValuesAtTheTimeInEitherDirection) {
  struct SCase {
    const char* name;
    int mode;
    float time;
    float x;  // -1: untouched
    float y;
    float delay = -1.0f;
  };
  // Y has its one key at 3. Forwards at 1.5 that key is still ahead, so Y stays -1; backwards it
  // has been passed, so Y is 7. The time is a place on the tracks in both directions, not a
  // distance from the end: time 1 gives X 10 backwards as well.
  const std::vector<SCase> cases = {
      {"between two keys", 0, 1.5f, 5, -1},
      {"between two keys, backwards", 1, 1.5f, 5, 7},
      {"at a key", 0, 1, 10, -1},
      {"at a key, backwards", 1, 1, 10, 7},
      {"before the first key", 0, -1, -1, -1},
      {"past the end", 0, 5, 0, 7},
      {"at the end, backwards", 1, 2, 0, 7},
      {"a running start delay applies nothing", 0, 1.5f, -1, -1, 1.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CObject* object = Make("o");
    CEffector* effector = MakeEffector(
        object, {{EProperty::X, 0, 0}, {EProperty::X, 1, 10}, {EProperty::X, 2, 0}, {EProperty::Y, 3, 7}});
    effector->SetDestroysOnEnd(false);
    effector->SetMode(c.mode);
    if (c.delay >= 0) effector->PlayAt(c.delay);
    const bool stopped = effector->IsStopped();
    // Comes after PlayAt, which writes start values of its own, so a -1 below means that Rewind
    // wrote nothing.
    object->SetXY(-1, -1);
    effector->Rewind(c.time);
    EXPECT_FLOAT_EQ(object->GetX(), c.x);
    EXPECT_FLOAT_EQ(object->GetY(), c.y);
    EXPECT_EQ(effector->GetTime(), std::min(c.time, 3.0f));  // past the end it ends there
    EXPECT_EQ(effector->IsStopped(), stopped);
    object->Destroy();
  }
  // From a rewound place, playing goes on from there.
  CObject* object = Make("o");
  CEffector* effector = MakeEffector(object, {{EProperty::X, 0, 0}, {EProperty::X, 1, 10}, {EProperty::X, 2, 0}});
  effector->SetMode(1);
  // Time now runs down from 1.5, and 1.25 gives 7.5 on one side of the peak. The next step reaches
  // 0.75, but passing key 1 takes up that update and writes 10. The zero step then reads 0.75 on
  // the other side, again 7.5.
  effector->Rewind(1.5f);
  effector->Resume();
  object->UpdateEffectors(0.25f);
  EXPECT_FLOAT_EQ(object->GetX(), 7.5f);
  object->UpdateEffectors(0.5f);
  EXPECT_FLOAT_EQ(object->GetX(), 10);  // key 1 passed
  object->UpdateEffectors(0);
  EXPECT_FLOAT_EQ(object->GetX(), 7.5f);
  EXPECT_EQ(failures, 0);
}

TEST_F(Effectors, TheOscillationBuilder) {
  CObject* object = Make("o");
  CEffector* effector = object->CreateEffector();
  effector->SetMode(3);
  // Period 2 over 4 keys puts them 0.5 apart, from the low 0 to the high 1 at half the period and
  // back. There is no key at 2, where the next round would repeat the 0 of the start.
  effector->AddHarmoniouslyChangingLoopPropertyKeys(EProperty::Opacity, 0, 1, 2, 4);
  const auto& keys = effector->GetTrack(EProperty::Opacity).keys_;
  ASSERT_EQ(keys.size(), 4u);
  const float times[] = {0, 0.5f, 1, 1.5f};
  const float values[] = {0, 0.5f, 1, 0.5f};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(keys[i].time, times[i]);
    EXPECT_NEAR(keys[i].value, values[i], 1e-6f);
  }
  EXPECT_EQ(effector->GetMode(), 4);
  EXPECT_EQ(failures, 0);

  struct SBad {
    float period;
    float count;
    std::size_t keys;
    const char* report;
  };
  // The first two rows are reported but still run: four keys at time 0 replace one another and
  // leave one, and a count of 1 adds its single key. The other counts add nothing. The count is a
  // float, and 16777218 is the next one above 16777216.
  const std::vector<SBad> bad = {
      {0, 4, 1, "0 - change time period should be greater then 0."},  // all at time 0
      {2, 1, 1, "1 - key count should be greater then 1."},
      {2, 1e30f, 0, "1.00000002e+30 - key count should be from 0 to 16777216."},
      {2, std::numeric_limits<float>::infinity(), 0, "inf - key count should be from 0 to 16777216."},
      {2, 16777218, 0, "16777218 - key count should be from 0 to 16777216."},
      {2, std::numeric_limits<float>::quiet_NaN(), 0, "nan - key count should be greater then 1."},
  };
  for (const SBad& b : bad) {
    SCOPED_TRACE(b.report);
    CEffector* other = object->CreateEffector();
    other->AddHarmoniouslyChangingLoopPropertyKeys(EProperty::Angle, 0, 1, b.period, b.count);
    EXPECT_EQ(other->GetTrack(EProperty::Angle).keys_.size(), b.keys);
    EXPECT_EQ(other->GetMode(), 4);
    EXPECT_TRUE(Reported(b.report)) << Log();
  }
}

TEST_F(Effectors, TheCurveBuilders) {
  CObject* object = Make("o");
  // A straight curve: evenly spaced keys on the line.
  CEffector* effector = object->CreateEffector();
  // A count of 3 means three intervals and so four keys, the start included: times 1, 2, 3, 4 with
  // X 0, 10, 20, 30. The spacing is even because the inner points lie at thirds of the line.
  effector->AddInterpolatedPositionKeys(lleVector(0, 0), lleVector(10, 20), lleVector(20, 40), lleVector(30, 60), 3, 3,
                                        1);
  const auto& xs = effector->GetTrack(EProperty::X).keys_;
  const auto& ys = effector->GetTrack(EProperty::Y).keys_;
  ASSERT_EQ(xs.size(), 4u);
  ASSERT_EQ(ys.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(xs[i].time, 1.0f + i, 1e-5f);
    EXPECT_NEAR(xs[i].value, 10.0f * i, 1e-4f);
    EXPECT_NEAR(ys[i].value, 20.0f * i, 1e-4f);
  }
  EXPECT_NEAR(effector->GetTotalTime(), 4, 1e-5f);
  EXPECT_EQ(effector->GetTrack(EProperty::Angle).keys_.size(), 0u);

  // A curve of no duration: every key has one time, so the last one (the end) is kept,
  // also over a key that was there before.
  CEffector* still = object->CreateEffector();
  // Added out of order and not played, so the sorted track below does not depend on Play.
  still->AddKey(EProperty::X, 2, -5);
  still->AddKey(EProperty::X, 1, -1);
  still->AddInterpolatedPositionKeys(lleVector(0, 0), lleVector(1, 1), lleVector(2, 2), lleVector(9, 9), 4, 0, 2);
  const auto& stillKeys = still->GetTrack(EProperty::X).keys_;
  ASSERT_EQ(stillKeys.size(), 2u);
  EXPECT_EQ(stillKeys[0].time, 1);
  EXPECT_EQ(stillKeys[1].time, 2);
  EXPECT_NEAR(stillKeys[1].value, 9, 1e-4f);

  // No key count: a reported check, and one key at the start.
  CEffector* single = object->CreateEffector();
  single->AddInterpolatedPositionKeys(lleVector(4, 5), lleVector(), lleVector(), lleVector(9, 9), 0, 3, 2);
  ASSERT_EQ(single->GetTrack(EProperty::X).keys_.size(), 1u);
  EXPECT_EQ(single->GetTrack(EProperty::X).keys_[0].time, 2);
  EXPECT_EQ(single->GetTrack(EProperty::X).keys_[0].value, 4);
  EXPECT_TRUE(Reported("Assertion failed: (keysCount > 0) ")) << Log();

  // Chains: the points they add stay in the list.
  struct SChain {
    std::vector<lleVector> points;
    std::vector<lleVector> after;
    std::size_t keys;  // with 2 keys a segment
  };
  // Two points get inner points at thirds, three repeat the middle one, and longer lists gain a
  // midpoint where two curves join, as 3 between 2 and 4. Neighbouring curves share the key at
  // their joint: 7 points make 2 curves and 2 * 2 + 1 = 5 keys.
  const std::vector<SChain> chains = {
      {{{0, 0}, {30, 0}}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 3},
      {{{0, 0}, {5, 5}, {10, 0}}, {{0, 0}, {5, 5}, {5, 5}, {10, 0}}, 3},
      {{{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 6}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, 5},
      {{{0, 0}, {1, 0}, {2, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}},
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}},
       7},
  };
  for (const SChain& chain : chains) {
    SCOPED_TRACE(chain.points.size());
    CEffector* path = object->CreateEffector();
    std::vector<lleVector> points = chain.points;
    // The 6 s cover the whole chain, not one curve, so it starts at 1 and ends at 7 whatever the
    // number of points.
    path->AddInterpolatedPositionKeysEx(points, 2, 6, 1);
    EXPECT_EQ(points, chain.after);
    const auto& keys = path->GetTrack(EProperty::X).keys_;
    ASSERT_EQ(keys.size(), chain.keys);
    EXPECT_EQ(keys.front().time, 1);
    EXPECT_NEAR(keys.back().time, 7, 1e-5f);
    EXPECT_NEAR(keys.back().value, chain.after.back().x, 1e-4f);
  }
  std::vector<lleVector> one = {{1, 1}};
  CEffector* none = object->CreateEffector();
  // One point makes no curve: the call reports it, leaves the list as it was and adds no key.
  none->AddInterpolatedPositionKeysEx(one, 2, 6, 1);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_TRUE(none->GetTrack(EProperty::X).keys_.empty());
  EXPECT_TRUE(Reported("You should pass 2 or more track points to this function."));
}

TEST_F(Effectors, BuildersMakeManyKeys) {
  // Far more keys than a search per key could add in the test's time.
  const unsigned count = 1u << 18;
  CObject* object = Make("o");
  CEffector* effector = object->CreateEffector();
  effector->AddHarmoniouslyChangingLoopPropertyKeys(EProperty::Angle, 0, 1, 1, count);
  ASSERT_EQ(effector->GetTrack(EProperty::Angle).keys_.size(), count);
  EXPECT_FLOAT_EQ(effector->GetTrack(EProperty::Angle).keys_.back().time, static_cast<float>(count - 1) / count);
  effector->AddInterpolatedPositionKeys(lleVector(0, 0), lleVector(0, 0), lleVector(1, 1), lleVector(1, 1), count, 2,
                                        0);
  // The same curve again replaces every key.
  effector->AddInterpolatedPositionKeys(lleVector(0, 0), lleVector(0, 0), lleVector(1, 1), lleVector(1, 1), count, 2,
                                        0);
  EXPECT_EQ(effector->GetTrack(EProperty::X).keys_.size(), count + 1);
  std::vector<lleVector> points(400, lleVector(1, 2));
  effector->AddInterpolatedPositionKeysEx(points, 400, 10, 0);
  // The 400 points are two ends and 398 inner ones, two for each of 199 curves. The 198 joints
  // between the curves are added, 598 in all.
  EXPECT_EQ(points.size(), 400u + 199u - 1u);
  EXPECT_EQ(failures, 0);
}

}  // namespace
