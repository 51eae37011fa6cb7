// The effector's key builders: an oscillation between two values, and paths along one
// cubic Bezier curve or a chain of them. They compute all their keys first and add them
// in one pass (AddKeys), so that building many keys costs no search per key.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Effectors/Effector.h"
#include "Log/ErrorReport.h"
#include "lle/lleVector.h"

namespace ORN {

namespace {

// A number as "%.9g" prints it.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", 9, value);
  return text;
}

using Keys = std::vector<CEffector::SKey>;

// keysCount + 1 samples of the curve, evenly spaced in its parameter (accumulated in
// float), as keys of the X and Y tracks.
void SampleBezier(const lleVector& p0, const lleVector& p1, const lleVector& p2, const lleVector& p3,
                  unsigned keysCount, float duration, float startTime, Keys& xs, Keys& ys) {
  const float step = keysCount > 0 ? 1.0f / static_cast<float>(keysCount) : 0.0f;
  float u = 0.0f;
  for (std::uint64_t i = 0; i <= keysCount; ++i) {
    const float w = 1.0f - u;
    const float b0 = w * w * w;
    const float b1 = 3.0f * u * w * w;
    const float b2 = 3.0f * u * u * w;
    const float b3 = u * u * u;
    const float time = u * duration + startTime;
    xs.push_back({time, b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x});
    ys.push_back({time, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
    u += step;
  }
}

// The points of a chain of curves through an even number (six or more) of points: the
// segments share their joints, and each joint between two listed points is their
// midpoint, so the chain has no kink there. Segment s uses the points 3s to 3s + 3.
std::vector<lleVector> ChainPoints(const std::vector<lleVector>& points) {
  const std::size_t count = points.size();
  std::vector<lleVector> chain;
  chain.reserve(count + count / 2);
  for (std::size_t i = 0; i < count; ++i) {
    chain.push_back(points[i]);
    if (i >= 2 && i % 2 == 0 && i + 4 <= count) chain.push_back((points[i] + points[i + 1]) * 0.5f);
  }
  return chain;
}

}  // namespace

bool CEffector::IsBuilderKeyCount(double count) {
  if (count >= 0.0 && count <= kMaxBuilderKeys) return true;
  ORN_REPORT_ERROR(NumberText(count) + " - key count should be from 0 to " + std::to_string(kMaxBuilderKeys) + ".");
  return false;
}

// Adds the keys as many AddKey calls in a row would: a key replaces an earlier one of
// exactly the same time, whether it was in the track before or came earlier in the
// list (a track never holds two keys of one time, so the later key is the one kept).
void CEffector::AddKeys(EProperty::enum_type property, const Keys& keys) {
  std::vector<std::pair<float, std::size_t>> times;  // (time, position in `keys`), sorted
  times.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!std::isnan(keys[i].time)) times.emplace_back(keys[i].time, i);
  }
  std::sort(times.begin(), times.end());
  std::vector<bool> replaced(keys.size(), false);
  for (std::size_t i = 0; i + 1 < times.size(); ++i) {
    if (times[i].first == times[i + 1].first) replaced[times[i].second] = true;
  }
  std::vector<SKey>& track = properties_[property].keys_;
  if (!times.empty()) {
    const auto byTime = [](const std::pair<float, std::size_t>& entry, float time) { return entry.first < time; };
    track.erase(std::remove_if(track.begin(), track.end(),
                               [&](const SKey& key) {
                                 const auto found = std::lower_bound(times.begin(), times.end(), key.time, byTime);
                                 return found != times.end() && found->first == key.time;
                               }),
                track.end());
  }
  track.reserve(track.size() + keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (replaced[i]) continue;
    track.push_back(keys[i]);
    if (keys[i].time > totalTime_) totalTime_ = keys[i].time;
  }
}

void CEffector::AddHarmoniouslyChangingLoopPropertyKeys(EProperty::enum_type property, float from, float to,
                                                        float period, float keyCount) {
  if (!(period > 0.0f)) ORN_REPORT_ERROR(NumberText(period) + " - change time period should be greater then 0.");
  if (!(keyCount > 1.0f)) ORN_REPORT_ERROR(NumberText(keyCount) + " - key count should be greater then 1.");
  // The counter below is an integer (a float one stops growing at 2^24), and the count
  // has a limit.
  if (!(keyCount > 1.0f) || IsBuilderKeyCount(keyCount)) {
    const float half = (to - from) * 0.5f;
    const float middle = from + half;
    Keys keys;
    for (std::uint32_t i = 0; static_cast<double>(i) < keyCount; ++i) {
      const float phase = static_cast<float>(i) / keyCount;
      keys.push_back({period * phase, middle + half * std::sin(2.0f * 3.1415927f * phase - 1.5707964f)});
    }
    AddKeys(property, keys);
  }
  mode_ = kLoop;
}

void CEffector::AddInterpolatedPositionKeys(const lleVector& p0, const lleVector& p1, const lleVector& p2,
                                            const lleVector& p3, unsigned keysCount, float duration,
                                            float startTime) {
  ORN_ASSERT(keysCount > 0, "");
  if (!IsBuilderKeyCount(keysCount)) return;
  Keys xs;
  Keys ys;
  SampleBezier(p0, p1, p2, p3, keysCount, duration, startTime, xs, ys);
  AddKeys(EProperty::X, xs);
  AddKeys(EProperty::Y, ys);
}

void CEffector::AddInterpolatedPositionKeysEx(std::vector<lleVector>& points, unsigned keysCount, float duration,
                                              float startTime) {
  if (points.size() < 2) {
    ORN_REPORT_ERROR("You should pass 2 or more track points to this function.");
    return;
  }
  if (!IsBuilderKeyCount(keysCount)) return;
  if (points.size() == 2) {
    const lleVector start = points[0];
    const lleVector stretch = points[1] - points[0];
    points.insert(points.begin() + 1, {start + stretch / 3.0f, start + stretch * 2.0f / 3.0f});
  } else if (points.size() % 2 == 1) {
    const std::size_t middle = points.size() / 2;
    const lleVector copy = points[middle];
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(middle), copy);
  }
  if (points.size() == 4) {
    AddInterpolatedPositionKeys(points[0], points[1], points[2], points[3], keysCount, duration, startTime);
    return;
  }
  points = ChainPoints(points);
  ORN_ASSERT(keysCount > 0, "");
  const std::size_t segments = (points.size() - 1) / 3;
  const float segmentDuration = duration / static_cast<float>(segments);
  Keys xs;
  Keys ys;
  for (std::size_t s = 0; s < segments; ++s) {
    SampleBezier(points[3 * s], points[3 * s + 1], points[3 * s + 2], points[3 * s + 3], keysCount, segmentDuration,
                 startTime + segmentDuration * static_cast<float>(s), xs, ys);
  }
  AddKeys(EProperty::X, xs);
  AddKeys(EProperty::Y, ys);
}

}  // namespace ORN
