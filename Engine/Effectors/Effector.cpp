/*
 * Plays key tracks into the parent object. Play puts the keys in order and sets the start state;
 * Update then moves the time and passes to UpdateForwards or UpdateBackwards, which compute each
 * track's value from the keys around its index and write it through Apply. The time, the mode bits
 * and the track indices have to agree, so SetToStart, SetToFinish and Rewind set time and indices
 * together. Apply may run code that discards the effector, so its callers check `discarded_` right
 * after it.
 */
#include "Engine/Effectors/Effector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Object/Object.h"
#include "Log/ErrorReport.h"

namespace ORN {

namespace {

// Also the order of writing: Scale comes before ScaleX and ScaleY, so when they write in the same
// pass, the single axis wins over the uniform scale.
constexpr EProperty::enum_type kProperties[] = {EProperty::X,     EProperty::Y,      EProperty::Angle,
                                                EProperty::Opacity, EProperty::Scale, EProperty::ScaleX,
                                                EProperty::ScaleY};

// Ascending time; keys without a number for a time go last.
bool EarlierKey(const CEffector::SKey& a, const CEffector::SKey& b) {
  // A plain `<` would make NaN equivalent to every time, which breaks the strict weak ordering the
  // sort requires.
  return a.time < b.time || (!std::isnan(a.time) && std::isnan(b.time));
}

}  // namespace

bool CheckEffectorProperty(int property) {
  if (property >= EProperty::X && property < EProperty::Count) return true;
  ORN_REPORT_ERROR("No such effector property - " + std::to_string(property));
  return false;
}

CEffector::CEffector(CObject* parent) : parent_(parent) { ORN_ASSERT(parent_, ""); }

CEffector::~CEffector() = default;

void CEffector::Init() {
  for (SPropertyTrack& track : properties_) track = SPropertyTrack();
}

void CEffector::MarkDiscarded() {
  discarded_ = true;
  InvalidateScriptHandles();
}

void CEffector::DestroySelf() {
  // Deletion goes through the parent, which owns the effector; once discarded, a second request
  // does nothing.
  if (parent_ && !discarded_) parent_->DestroyEffector(this);
}

// Values.

void CEffector::Apply(EProperty::enum_type property, float value) {
  if (discarded_ || !parent_) return;
  CObject& object = *parent_;
  const bool screenPositions = (positionsMode_ & EPositionsMode::Screen) != 0;
  switch (property) {
    case EProperty::X:
      if (screenPositions) {
        // A screen position is set as a pair, so the other axis is read back and passed along
        // unchanged.
        object.SetScreenXY(value, object.GetScreenY());
      } else {
        const bool changed = object.x_ != value;
        object.x_ = value;
        // The callback comes after the write, so it sees the new value, and last, because it may
        // destroy the object. An unchanged value, as on a stepped track between keys, causes no
        // call.
        if (changed) object.OnPositionChanged();
      }
      break;
    case EProperty::Y:
      if (screenPositions) {
        object.SetScreenXY(object.GetScreenX(), value);
      } else {
        const bool changed = object.y_ != value;
        object.y_ = value;
        if (changed) object.OnPositionChanged();
      }
      break;
    case EProperty::Angle: {
      const bool changed = object.angle_ != value;
      object.angle_ = value;
      if (changed) object.OnAngleChanged();
      break;
    }
    case EProperty::Opacity:
      // Limited to 0..1, so 1.2 is stored as 1; opacity has no change callback.
      object.opacity_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
      break;
    case EProperty::Scale: {
      const bool changed = object.scaleX_ != value || object.scaleY_ != value;
      object.scaleX_ = value;
      object.scaleY_ = value;
      // Both axes are written before the single callback, which therefore sees no half-changed
      // scale.
      if (changed) object.OnScaleChanged();
      break;
    }
    case EProperty::ScaleX: {
      const bool changed = object.scaleX_ != value;
      object.scaleX_ = value;
      if (changed) object.OnScaleChanged();
      break;
    }
    case EProperty::ScaleY: {
      const bool changed = object.scaleY_ != value;
      object.scaleY_ = value;
      if (changed) object.OnScaleChanged();
      break;
    }
    case EProperty::Count:
      break;
  }
}

// Keys.

void CEffector::RemoveKey(SPropertyTrack& track, float time) {
  // Times are compared exactly. Removing one match is enough, as adding keeps the times in a track
  // unique.
  const auto found =
      std::find_if(track.keys_.begin(), track.keys_.end(), [time](const SKey& key) { return key.time == time; });
  if (found != track.keys_.end()) track.keys_.erase(found);
}

void CEffector::AddKey(EProperty::enum_type property, float time, float value) {
  SPropertyTrack& track = properties_[property];
  RemoveKey(track, time);
  track.keys_.push_back({time, value});
  if (time > totalTime_) totalTime_ = time;
}

void CEffector::EraseKeys(EProperty::enum_type property) {
  // The track keeps its smooth flag, unlike in Init, which replaces the whole track.
  properties_[property].keys_.clear();
  properties_[property].index_ = -1;
}

void CEffector::EraseAllKeys() {
  for (const EProperty::enum_type property : kProperties) EraseKeys(property);
}

// Puts every track in time order and makes it start at time 0: keys before 0 give way to
// one key at 0 on the line towards the first later key; a track of two or more keys that
// starts later gets a key at 0 holding its first value.
void CEffector::PrepareKeys() {
  for (SPropertyTrack& track : properties_) {
    std::vector<SKey>& keys = track.keys_;
    if (keys.empty()) continue;
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    if (keys.front().time < 0.0f) {
      const auto later = std::find_if(keys.begin(), keys.end(), [](const SKey& key) { return key.time >= 0.0f; });
      // With no key at or after 0 there is no segment to cut, and the track stays as it is.
      if (later == keys.end()) continue;
      if (later->time > 0.0f) {
        SKey& before = *(later - 1);
        // Keys (-1, 10) and (3, 30) give 10 + 20 * 1 / 4 = 15 at time 0; the key at -1 becomes
        // that key and earlier ones are dropped.
        before.value += (later->value - before.value) * (0.0f - before.time) / (later->time - before.time);
        before.time = 0.0f;
        keys.erase(keys.begin(), later - 1);
      } else {
        keys.erase(keys.begin(), later);
      }
    } else if (!(keys.front().time <= 0.0f) && keys.size() >= 2) {
      // Keys (2, 5) and (4, 9) get (0, 5) in front, so the value holds at 5 until time 2.
      // Preparing again adds nothing, since the track now starts at 0.
      const SKey first = {0.0f, keys.front().value};
      keys.insert(keys.begin(), first);
    }
  }
}

// Playing.

void CEffector::Play() {
  // The calls below hold guards of their own, but `discarded_` is read after they return, so the
  // effector must stay alive until the end of Play.
  const CObject::CEffectorsInUse inUse(parent_);
  PrepareKeys();
  if (mode_ & kBackwards) {
    SetToFinish();
  } else {
    SetToStart();
  }
  // SetToStart and SetToFinish both leave the effector stopped.
  if (!discarded_) stopped_ = false;
}

void CEffector::PlayAt(float delay) {
  delay_ = delay;
  // The start values are still applied at once by Play; only the time waits.
  delayed_ = true;
  Play();
}

void CEffector::Resume() {
  PrepareKeys();
  stopped_ = false;
}

void CEffector::SetToStart() {
  const CObject::CEffectorsInUse inUse(parent_);
  for (const EProperty::enum_type property : kProperties) {
    SPropertyTrack& track = properties_[property];
    track.index_ = -1;
    if (track.keys_.empty()) continue;
    Apply(property, track.keys_.front().value);
    if (discarded_) return;
  }
  time_ = 0.0f;
  stopped_ = true;
}

void CEffector::SetToFinish() {
  const CObject::CEffectorsInUse inUse(parent_);
  for (const EProperty::enum_type property : kProperties) {
    SPropertyTrack& track = properties_[property];
    // A track may end before the total time. With a total of 10 and a last key at 4, the index
    // stays at the key count until the time falls to 4.
    track.index_ = static_cast<int>(track.keys_.size());
    if (track.keys_.empty()) continue;
    Apply(property, track.keys_.back().value);
    if (discarded_) return;
  }
  time_ = totalTime_;
  stopped_ = true;
}

void CEffector::Rewind(float time) {
  const CObject::CEffectorsInUse inUse(parent_);
  PrepareKeys();
  time_ = time;
  // Each track's index names the key passed last in the direction of play, so that the
  // update applies the value on the segment around the time.
  const bool backwards = (mode_ & kBackwards) != 0;
  // With keys at 0, 2 and 4 and time 3, the index is 1 forwards and 2 backwards; both name the
  // segment from 2 to 4.
  for (SPropertyTrack& track : properties_) {
    const std::vector<SKey>& keys = track.keys_;
    const int count = static_cast<int>(keys.size());
    if (backwards) {
      track.index_ = count;
      while (track.index_ > 0 && keys[track.index_ - 1].time >= time_) --track.index_;
    } else {
      track.index_ = -1;
      while (track.index_ + 1 < count && keys[track.index_ + 1].time <= time_) ++track.index_;
    }
  }
  const bool wasStopped = stopped_;
  // Lets tracks standing at their end key write it too; a normal update skips them because the
  // value was written on reaching the key.
  forceApply_ = true;
  // Update returns at once when stopped, so the flag is cleared for this call and put back
  // afterwards.
  stopped_ = false;
  Update(0.0f);
  if (discarded_) return;
  stopped_ = wasStopped;
  forceApply_ = false;
}

void CEffector::Update(float seconds) {
  if (stopped_ || discarded_) return;
  const CObject::CEffectorsInUse inUse(parent_);
  if (delayed_) {
    // The delay counts plain seconds; the speed scales only the step. At speed 2, a frame of 0.5
    // takes 0.5 off the delay but moves the time by 1.
    delay_ -= seconds;
    if (delay_ > 0.0f) return;
    delayed_ = false;
  }
  const float step = seconds * speed_;
  if (mode_ & kBackwards) {
    UpdateBackwards(step);
  } else {
    UpdateForwards(step);
  }
}

void CEffector::End(bool atStart) {
  for (const EProperty::enum_type property : kProperties) {
    const std::vector<SKey>& keys = properties_[property].keys_;
    if (keys.empty()) continue;
    // Writes the end values directly, because a track that moves one key per update may still be
    // behind when the time runs out.
    Apply(property, atStart ? keys.front().value : keys.back().value);
    if (discarded_) return;
  }
  time_ = atStart ? 0.0f : totalTime_;
  stopped_ = true;
  // Comes last, as it discards this effector; the guard held by Update keeps it alive until the
  // callers return.
  if (destroysOnEnd_) DestroySelf();
}

// In both directions the values are read from copies of the keys: applying one may run a
// script that changes the tracks.

void CEffector::UpdateBackwards(float step) {
  time_ -= step;
  if (time_ < 0.0f) {
    // Back at the start, ping-pong with loop sets off forwards again; without loop it falls
    // through to End, giving one trip out and back.
    if (mode_ & kPingPong) {
      mode_ &= ~kBackwards;
      if (mode_ & kLoop) {
        SetToStart();
        if (!discarded_) stopped_ = false;
        return;
      }
    } else if (mode_ & kLoop) {
      SetToFinish();
      if (!discarded_) stopped_ = false;
      return;
    }
    End(true);
    return;
  }
  for (SPropertyTrack& track : properties_) {
    const int count = static_cast<int>(track.keys_.size());
    // The time has come down to the last key, so the track starts to move.
    if (count > 0 && track.index_ == count && track.keys_.back().time >= time_) track.index_ = count - 1;
  }
  for (const EProperty::enum_type property : kProperties) {
    const SPropertyTrack& track = properties_[property];
    const int count = static_cast<int>(track.keys_.size());
    const int i = track.index_;
    if (count == 0 || i >= count) continue;
    if (i <= 0) {
      if (forceApply_) Apply(property, track.keys_.front().value);
      if (discarded_) return;
      continue;
    }
    const SKey key = track.keys_[i];
    const SKey previous = track.keys_[i - 1];
    // From key (4, 20) to previous (2, 10) at time 3: 20 + (-10) * (-1) / (-2) = 15; a stepped
    // track gives 20. Unique key times keep the divisor from being zero.
    const float value = track.smooth_ ? key.value + (previous.value - key.value) * (time_ - key.time) /
                                                        (previous.time - key.time)
                                      : key.value;
    Apply(property, value);
    if (discarded_) return;
    if (previous.time >= time_) {
      properties_[property].index_ = i - 1;
      // The line may have run past the previous key, so that key's exact value is written last.
      Apply(property, previous.value);
      if (discarded_) return;
    }
  }
}

void CEffector::UpdateForwards(float step) {
  time_ += step;
  // A time equal to the total still plays; only a later one ends. Without keys the total is 0, so
  // the first positive step ends the play.
  if (time_ > totalTime_) {
    if (mode_ & kPingPong) {
      mode_ |= kBackwards;
      // Puts the indices and the time where backward play begins; the new direction moves from the
      // next update on.
      SetToFinish();
      if (!discarded_) stopped_ = false;
    } else if (mode_ & kLoop) {
      SetToStart();
      if (!discarded_) stopped_ = false;
    } else {
      End(false);
    }
    return;
  }
  for (SPropertyTrack& track : properties_) {
    if (!track.keys_.empty() && track.index_ < 0 && time_ >= track.keys_.front().time) track.index_ = 0;
  }
  for (const EProperty::enum_type property : kProperties) {
    const SPropertyTrack& track = properties_[property];
    const int count = static_cast<int>(track.keys_.size());
    const int i = track.index_;
    if (count == 0 || i < 0) continue;
    if (i >= count - 1) {
      if (forceApply_) {
        if (i != count - 1) {
          ReportFailedCheck("property.index_ == static_cast<int>(property.keys_.size()-1)", __FILE__, __LINE__, "");
        }
        Apply(property, track.keys_.back().value);
        if (discarded_) return;
      }
      continue;
    }
    const SKey key = track.keys_[i];
    const SKey next = track.keys_[i + 1];
    // Between keys (0, 0) and (2, 10) at time 0.5 a smooth track gives 2.5, a stepped one 0.
    const float value =
        track.smooth_ ? key.value + (next.value - key.value) * (time_ - key.time) / (next.time - key.time) : key.value;
    Apply(property, value);
    if (discarded_) return;
    if (time_ >= next.time) {
      // The index advances with the key's exact value, so later updates can skip a finished track.
      properties_[property].index_ = i + 1;
      Apply(property, next.value);
      if (discarded_) return;
    }
  }
}

}  // namespace ORN
