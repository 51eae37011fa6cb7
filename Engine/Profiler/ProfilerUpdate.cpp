// Folding the period's values into the profile data.

#include "Engine/Profiler/Profiler.h"
#include "Engine/Profiler/ProfilerState.h"

namespace ORN {
namespace Profiler {
namespace {

float Damped(float average, float current, float damping) {
  return current + damping * (average - current);
}

void Average(ProfilerData& data, float damping) {
  data.entryCountAverage_ =
      Damped(data.entryCountAverage_, static_cast<float>(data.entryCount_), damping);
  data.selfTicksAverage_ = Damped(data.selfTicksAverage_, static_cast<float>(data.selfTicks_), damping);
  data.childTicksAverage_ =
      Damped(data.childTicksAverage_, static_cast<float>(data.childTicks_), damping);
}

void ClearCurrent(ProfilerData& data) {
  data.entryCount_ = 0;
  data.selfTicks_ = 0;
  data.childTicks_ = 0;
}

// Folds the node, then its siblings. A zone being folded further up the same path is a
// recursion: the inner node's own time is already inside the outer node's child time,
// so it is taken out of the zone's child time once more rather than counted twice.
void FoldNodes(ProfilerNode* node, float damping) {
  for (; node; node = node->nextSibling_) {
    ProfilerZone& zone = *node->zone_;
    ProfilerData& data = node->data_;
    data.entryCount_ = node->lastEntryCount_;
    data.selfTicks_ = node->lastSelfTicks_;
    data.childTicks_ = 0;
    zone.data_.entryCount_ += node->lastEntryCount_;
    zone.data_.selfTicks_ += node->lastSelfTicks_;
    node->lastEntryCount_ = 0;
    node->lastSelfTicks_ = 0;

    if (zone.state_ == ProfilerZone::kFolding) {
      zone.data_.childTicks_ -= data.selfTicks_;
      FoldNodes(node->firstChild_, damping);
    } else {
      zone.state_ = ProfilerZone::kFolding;
      FoldNodes(node->firstChild_, damping);
      zone.data_.childTicks_ += data.childTicks_;
      zone.state_ = ProfilerZone::kInUse;
    }

    Average(data, damping);
    if (node->entryLevel_ != 0) node->parent_->data_.childTicks_ += data.selfTicks_ + data.childTicks_;
  }
}

}  // namespace

void Update(float damping) {
  ProfilerState& s = g_state;
  AddSelfTicks(s);
  for (ProfilerZone* zone = &s.rootZone_; zone; zone = zone->next_) ClearCurrent(zone->data_);
  if (s.firstUpdate_) {
    s.firstUpdate_ = false;
    damping = 0.0f;
  }
  FoldNodes(&s.rootNode_, damping);
  for (ProfilerZone* zone = &s.rootZone_; zone; zone = zone->next_) Average(zone->data_, damping);
}

}  // namespace Profiler
}  // namespace ORN
