#pragma once
// A frames effector drives the frames of the animation that a game object draws by keys,
// each saying which frame to show at which time, instead of the animation's own frame
// rate. Between two keys it steps the animation one frame at a time towards the next
// key's frame, spreading the steps evenly over the time between the keys; at the first
// and the last key it stops, turns back or starts again, as its mode says:
//
//   mode   at the last key, forwards   at the first key, backwards
//   0, 1   stop                        stop
//   2      turn back                   stop
//   3      stop                        turn back
//   4      start again                 stop
//   5      stop                        start again (from the last key)
//   6, 7   turn back                   turn back
//
// (bit 0 plays backwards, from the last key and the animation's last frame). A stop is
// final: the effector pauses itself, and "Play" answers false from then on.
//
// It is a scene object of its own, never drawn, attached as a child to the game object
// whose animation it drives, so that it is destroyed with it. It keeps no pointer to the
// animation: it asks the game object each time (the game object may replace it).
// Key frames outside the animation's frames are taken as its first or last frame.

#include <map>

#include "Engine/Object/Object.h"

namespace ORN {

class CAnimation;
class CGameObject;

class CFramesEffector : public CObject {
 public:
  CFramesEffector();
  ~CFramesEffector() override;
  void Update(float seconds, SMouseHitContext& context) override;

  // Its own virtual operations.
  virtual void SetMode(int mode);
  // A key of exactly the same time is replaced. Times that are not numbers are refused.
  virtual void SetKey(float time, int frame);
  // Starts playing; false when it cannot play (no keys, no game object with an
  // animation, or finished).
  virtual bool Play();

  // Attaches to the game object as a child, stops the animation's own playback and shows
  // its first frame (its last when playing backwards).
  void AttachToGameObject(CGameObject* gameObject);
  // The driven animation: that of the game object the effector is attached to.
  CAnimation* GetAnimation() const;

  int GetMode() const { return mode_; }
  bool IsPlaying() const { return playing_; }
  bool IsFinished() const { return finished_; }
  const std::map<float, int>& GetKeys() const { return frameKeys_; }

  // What one update may step at most; beyond it the rest of the gathered time is dropped.
  static constexpr int kMaxStepsPerUpdate = 1000000;

  // "CreateFramesEffector": a new effector registered with the object manager.
  static CFramesEffector* Create();
  static void RegisterScriptApi(lua_State* L);

 private:
  using Keys = std::map<float, int>;
  enum class EEndAction { Stop, TurnBack, Restart };

  // The key's frame within the animation's frames.
  static int TargetFrame(const CAnimation& animation, int frame);
  // What the mode does at the far key of the current direction.
  EEndAction EndAction() const;
  // The time of one step and its direction from the key left behind to the one
  // approached.
  void TimeStretch(Keys::const_iterator from, Keys::const_iterator to, const CAnimation& animation);
  // Moves to the next key in the current direction; false (and stopped) with one key.
  bool Advance(const CAnimation& animation);
  // The final stop.
  void Finish();
  // The first frame in the current direction: the last one backwards, else 0.
  void ShowStartFrame(CAnimation& animation) const;

  Keys frameKeys_;
  Keys::const_iterator currentKey_;
  int mode_ = 0;
  int direction_ = 0;
  int frameStep_ = 0;
  float elapsed_ = -1.0f;
  float frameTime_ = 0.0f;
  bool restart_ = false;
  bool playing_ = false;
  bool finished_ = false;
  bool stepLimitReported_ = false;
};

}  // namespace ORN
