/*
 * Walks an animation's frame number through a map of keys sorted by time. Play picks the first key
 * to approach and works out how long one step takes; Update then gathers seconds, spends them in
 * whole steps and, on reaching a key, asks EndAction what to do at the far end or lets Advance
 * choose the next key. The key being approached, the direction and the step time describe one
 * stretch together, so code that changes one has to keep the others in line. An effector has to be
 * attached and given a key before Play can succeed.
 */
#include "Engine/Effectors/FramesEffector.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "Engine/Animation/Animation.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/ObjectManager.h"
#include "Log/ErrorReport.h"

namespace ORN {

// This relies on frameKeys_ being declared before currentKey_: members are built in declaration
// order, and end() needs a constructed map.
CFramesEffector::CFramesEffector() : currentKey_(frameKeys_.end()) {
  visible_ = false;
  active_ = true;
  hidden_ = false;
  paused_ = false;
  OnVisibilityChanged();
}

CFramesEffector::~CFramesEffector() {
  frameKeys_.clear();
  currentKey_ = frameKeys_.end();
}

// Without an object manager the effector is still returned, but nothing has registered it.
CFramesEffector* CFramesEffector::Create() {
  auto* effector = new CFramesEffector();
  if (CObjectManager* manager = CObjectManager::Instance()) manager->AddObject(effector);
  return effector;
}

// The cast gives null both for an effector without a parent and for a parent that is not a game
// object, so callers need only one test.
CAnimation* CFramesEffector::GetAnimation() const {
  const auto* gameObject = dynamic_cast<const CGameObject*>(parent_);
  return gameObject ? gameObject->GetAnimation() : nullptr;
}

void CFramesEffector::ShowStartFrame(CAnimation& animation) const {
  // Backwards, 12 frames give frame 11. The lower limit of 1 makes an animation without frames
  // give 0 and not -1.
  animation.SetFrame((mode_ & 1) ? std::max(animation.GetFrames(), 1) - 1 : 0);
}

int CFramesEffector::TargetFrame(const CAnimation& animation, int frame) {
  // An animation without frames shows one.
  const int last = std::max(animation.GetFrames(), 1) - 1;
  // With 10 frames, a key frame of 25 becomes 9 and one of -3 becomes 0. std::clamp needs its
  // lower bound not to exceed the upper, which holds because last is at least 0.
  return std::clamp(frame, 0, last);
}

void CFramesEffector::AttachToGameObject(CGameObject* gameObject) {
  if (!gameObject) {
    ORN_REPORT_ERROR("A frames effector needs a game object to attach to - " + GetFullName());
    return;
  }
  AttachTo(gameObject);
  if (parent_ != gameObject) return;  // refused, and reported
  CAnimation* animation = gameObject->GetAnimation();
  if (!animation) {
    ORN_REPORT_ERROR("Frames effector attached to a game object without an animation - " + gameObject->GetFullName());
    return;
  }
  animation->Stop();
  ShowStartFrame(*animation);
}

// Before attaching, only the mode and direction are stored, and AttachToGameObject shows the
// matching start frame later. Once attached, the animation jumps to that frame at once.
void CFramesEffector::SetMode(int mode) {
  mode_ = mode;
  direction_ = (mode & 1) ? -1 : 1;
  if (CAnimation* animation = GetAnimation()) ShowStartFrame(*animation);
}

void CFramesEffector::SetKey(float time, int frame) {
  // NaN compares false with everything, so as a key it would break the ordering the map depends
  // on.
  if (std::isnan(time)) {
    ORN_REPORT_ERROR("A frames effector key needs a time - " + GetFullName());
    return;
  }
  // A frame outside the range is not corrected here. The key keeps the given number and
  // TargetFrame limits it at each use, so the limit follows whichever animation is there at that
  // time.
  if (const CAnimation* animation = GetAnimation()) {
    if (!(frame < animation->GetFrames())) ReportFailedCheck("frame < anim_->GetFrames()", __FILE__, __LINE__, "");
    if (frame < 0) ReportFailedCheck("frame >= 0", __FILE__, __LINE__, "");
  } else {
    ReportFailedCheck("anim_", __FILE__, __LINE__, "");
  }
  // Inserting into a map leaves its iterators valid, so currentKey_ survives a key added during
  // play.
  frameKeys_[time] = frame;
}

bool CFramesEffector::Play() {
  // A second call during play changes nothing and answers true. Finish leaves playing_ set, so a
  // finished effector also ends here, with false.
  if (playing_) return !finished_;
  CAnimation* animation = GetAnimation();
  if (frameKeys_.empty() || !animation) return false;
  const bool backwards = (mode_ & 1) != 0;
  direction_ = backwards ? -1 : 1;
  currentKey_ = backwards ? std::prev(frameKeys_.end()) : frameKeys_.begin();
  ShowStartFrame(*animation);
  // The first stretch runs from time 0 to the key's time, in either direction.
  const int df = TargetFrame(*animation, currentKey_->second) - animation->GetFrame();
  const float keyTime = currentKey_->first;
  if (df != 0) {
    frameTime_ = std::fabs(keyTime / static_cast<float>(df));
    frameStep_ = df > 0 ? 1 : -1;
  } else {
    // With no frame to cross, the stretch is a single wait. Backwards with keys at 1 s and 4 s it
    // lasts 3 s; a lone key at 4 s waits 4 s.
    const bool fromPrevious = backwards && frameKeys_.size() >= 2;
    frameTime_ = std::fabs(fromPrevious ? keyTime - std::prev(currentKey_)->first : keyTime);
    frameStep_ = 0;
  }
  // This marks a fresh start. Update compares it for exact equality, so both places must use the
  // same value.
  elapsed_ = -1.0f;
  playing_ = true;
  finished_ = false;
  Go();
  return true;
}

CFramesEffector::EEndAction CFramesEffector::EndAction() const {
  const bool forwards = direction_ > 0;
  // The whole number is compared, not its bits: a mode such as 9 still plays backwards because of
  // bit 0, but stops at both ends.
  switch (mode_) {
    case 2:
      return forwards ? EEndAction::TurnBack : EEndAction::Stop;
    case 3:
      return forwards ? EEndAction::Stop : EEndAction::TurnBack;
    case 4:
      return forwards ? EEndAction::Restart : EEndAction::Stop;
    case 5:
      return forwards ? EEndAction::Stop : EEndAction::Restart;
    case 6:
    case 7:
      return EEndAction::TurnBack;
    default:
      return EEndAction::Stop;
  }
}

void CFramesEffector::TimeStretch(Keys::const_iterator from, Keys::const_iterator to, const CAnimation& animation) {
  // From frame 2 at 1 s to frame 10 at 3 s, df is 8 and dt is 2, so a step takes 0.25 s. Backwards
  // both differences are negative and the result is the same. Equal frames make the whole gap one
  // wait.
  const int df = TargetFrame(animation, to->second) - TargetFrame(animation, from->second);
  const float dt = to->first - from->first;
  if (df != 0) {
    frameTime_ = std::fabs(dt / static_cast<float>(df));
    frameStep_ = df > 0 ? 1 : -1;
  } else {
    frameTime_ = std::fabs(dt);
    frameStep_ = 0;
  }
}

bool CFramesEffector::Advance(const CAnimation& animation) {
  // A single key has no neighbour to move to. With two or more, Update has already turned
  // direction_ round at an end key, so the step below stays inside the map.
  if (frameKeys_.size() < 2) {
    Finish();
    return false;
  }
  const Keys::const_iterator from = currentKey_;
  currentKey_ = direction_ > 0 ? std::next(currentKey_) : std::prev(currentKey_);
  TimeStretch(from, currentKey_, animation);
  return true;
}

void CFramesEffector::Finish() {
  finished_ = true;
  Stop();
}

void CFramesEffector::Update(float seconds, SMouseHitContext&) {
  if (!playing_ || finished_) return;
  // The restart waits for the next update so that the far key's frame stays visible until then.
  // Clearing playing_ is needed because Play would otherwise return early without choosing a key.
  if (restart_) {
    restart_ = false;
    playing_ = false;
    if (!Play()) return;
  }
  CAnimation* animation = GetAnimation();
  if (!animation) return;
  if (elapsed_ == -1.0f) {
    elapsed_ = 0.0f;  // the first update after a start gathers no time
  } else {
    elapsed_ += seconds;
  }
  // Each step takes one frame time and moves the frame one towards the key's frame. At
  // a stop or a restart the update ends: the frame stays on the key.
  int steps = 0;
  // With a step time of 0.1 s, an update of 0.35 s makes three steps and carries about 0.05 s
  // over. The remainder also carries past a key, where Advance sets a new step time for the rest
  // of the loop.
  while (elapsed_ >= frameTime_) {
    if (++steps > kMaxStepsPerUpdate) {
      // Keys so close in time that their steps take no time in a mode that never ends.
      if (!stepLimitReported_) {
        ORN_REPORT_ERROR("Frames effector keys too close in time to step through - " + GetFullName());
        stepLimitReported_ = true;
      }
      elapsed_ = 0.0f;
      return;
    }
    elapsed_ -= frameTime_;
    const int target = TargetFrame(*animation, currentKey_->second);
    const int frame = animation->GetFrame();
    // The direction is taken afresh from the frame now shown, so the walk still reaches the key if
    // something else has moved the frame.
    frameStep_ = target > frame ? 1 : (target < frame ? -1 : 0);
    animation->SetFrame(frame + frameStep_);
    if (animation->GetFrame() != target) continue;
    const bool farKey =
        direction_ > 0 ? std::next(currentKey_) == frameKeys_.end() : currentKey_ == frameKeys_.begin();
    if (farKey) {
      switch (EndAction()) {
        case EEndAction::Stop:
          Finish();
          return;
        case EEndAction::Restart:
          restart_ = true;
          return;
        case EEndAction::TurnBack:
          // After the turn, Advance goes to the neighbouring key, so the end key is not visited
          // twice: three keys run 1, 2, 3, 2, 1.
          direction_ = -direction_;
          break;
      }
    }
    if (!Advance(*animation)) return;
  }
}

}  // namespace ORN
