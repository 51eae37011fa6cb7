#pragma once
// An effector animates up to seven numeric properties of one scene object, its parent, by
// key frames. For each property (EProperty) it keeps a track of keys (time, value); while
// it plays, it writes the value of the current time into the parent every frame. The
// parent owns it and updates it once per frame before its own update.
//
// Playing: "Play" sorts the keys, applies the start values and lets time run; `Update`
// advances the time by the frame time times the speed, forwards or backwards as the mode
// says (bit 0 backwards, bit 1 ping-pong, bit 2 loop), and at an end turns, loops or ends.
// An effector that ends stops and, unless `SetDestroysOnEnd(false)`, deletes itself.
// Between two keys a smooth track follows the straight line, a stepped one holds the
// value of the key passed last. A track moves by at most one key per update.
//
// Lifetime: applying a value may run script callbacks (the parent's change callback),
// which may destroy the parent or delete this effector. The parent never frees an
// effector while effector code of it runs (CObject::CEffectorsInUse): the effector is
// taken out of the list and marked discarded at once, its script handles turn dead, and
// it is deleted when the running code has returned. Every operation here that applies a
// value holds the parent's guard and stops as soon as the effector is discarded. Derived
// effectors that extend `Update` hold the guard too and check `IsDiscarded` after the
// base update.

#include <array>
#include <string>
#include <vector>

#include "Engine/Effectors/EffectorProperty.h"
#include "Helpers/ObjectsTracker.h"
#include "Scripting/ScriptHandleTarget.h"

class lleVector;
struct lua_State;

namespace ORN {

class CObject;

class CEffector : public CScriptHandleTarget, private CObjectsTracker<CEffector> {
 public:
  struct SKey {
    float time;
    float value;
  };

  struct SPropertyTrack {
    // In the order of addition until the next preparation, then by time.
    std::vector<SKey> keys_;
    // The key passed last: forwards, -1 before the first; backwards, the key count
    // before the last.
    int index_ = -1;
    // Interpolate between keys; otherwise hold the value of the key passed last.
    bool smooth_ = true;
  };

  // The play-mode bits.
  static constexpr int kBackwards = 1;
  static constexpr int kPingPong = 2;
  static constexpr int kLoop = 4;

  // The builders refuse larger key counts: beyond 2^24 neither the sample times nor the
  // curve parameters can still be told apart in floats.
  static constexpr unsigned kMaxBuilderKeys = 1u << 24;
  // Whether a key count is a number from 0 to kMaxBuilderKeys; reports it when not.
  static bool IsBuilderKeyCount(double count);

  // The parent must not be null; it owns the effector (CObject::CreateEffector).
  explicit CEffector(CObject* parent);
  CEffector(const CEffector&) = delete;
  CEffector& operator=(const CEffector&) = delete;

  // The virtual operations, in their fixed order.
  virtual ~CEffector();
  // Makes the seven empty tracks.
  virtual void Init();
  virtual void Update(float seconds);

  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetName() const { return name_; }
  CObject* GetParent() const { return parent_; }

  // EPositionsMode bits; takes effect with the next value applied.
  void SetPositionsMode(int mode) { positionsMode_ = mode; }
  int GetPositionsMode() const { return positionsMode_; }
  // The play-mode bits; a running effector changes direction on its next update.
  void SetMode(int mode) { mode_ = mode; }
  int GetMode() const { return mode_; }
  float GetSpeed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool IsDestroysOnEnd() const { return destroysOnEnd_; }
  void SetDestroysOnEnd(bool destroys) { destroysOnEnd_ = destroys; }
  bool IsSmoothMode(EProperty::enum_type property) const { return properties_[property].smooth_; }
  void SetSmoothMode(EProperty::enum_type property, bool smooth) { properties_[property].smooth_ = smooth; }

  // Keys. Adding a key first removes the track's key of exactly the same time; the total
  // time is the largest key time ever added (erasing keys does not lower it).
  void AddKey(EProperty::enum_type property, float time, float value);
  // keysCount + 1 keys on X and Y along the cubic Bezier curve p0 (start), p1, p2
  // (controls), p3 (end), evenly spaced in the curve parameter over the duration from
  // startTime.
  void AddInterpolatedPositionKeys(const lleVector& p0, const lleVector& p1, const lleVector& p2, const lleVector& p3,
                                   unsigned keysCount, float duration, float startTime);
  // Keys along a chain of Bezier curves through the points; the points that the chain
  // needs (thirds of a single stretch, a doubled middle point, joints halfway between
  // neighbours) are added to the caller's list.
  void AddInterpolatedPositionKeysEx(std::vector<lleVector>& points, unsigned keysCount, float duration,
                                     float startTime);
  // One oscillation from `from` to `to` and back over the period in keyCount keys, and
  // the mode "loop forwards".
  void AddHarmoniouslyChangingLoopPropertyKeys(EProperty::enum_type property, float from, float to, float period,
                                               float keyCount);
  void EraseKeys(EProperty::enum_type property);
  void EraseAllKeys();
  const SPropertyTrack& GetTrack(EProperty::enum_type property) const { return properties_[property]; }
  float GetTotalTime() const { return totalTime_; }

  // Playing.
  void Play();
  // As Play, with time starting to run after the delay.
  void PlayAt(float delay);
  void Stop() { stopped_ = true; }
  // Sorts the keys and lets time run from where it stands.
  void Resume();
  // Every track to its first key (in list order), time 0, stopped.
  void SetToStart();
  // Every track past its last key (in list order), time at the total, stopped.
  void SetToFinish();
  // Moves to the time and applies the values there, as the direction of play finds them.
  void Rewind(float time);
  bool IsStopped() const { return stopped_; }
  float GetTime() const { return time_; }
  // The start delay that remains.
  float GetDelay() const { return delay_; }
  bool IsDelayed() const { return delayed_; }

  // Takes the effector out of its parent's list and deletes it (after the code that runs
  // now, see above).
  void DestroySelf();
  // Set by the parent when it takes the effector out of its list; its handles are dead.
  void MarkDiscarded();
  bool IsDiscarded() const { return discarded_; }

  static void RegisterScriptApi(lua_State* L);

 protected:
  // Sorts each track by time and gives it a key at time 0 (see the source).
  void PrepareKeys();
  // Writes a value into the parent; no-op once discarded.
  void Apply(EProperty::enum_type property, float value);
  // Adds keys to a track as AddKey one after the other would, without a search per key.
  void AddKeys(EProperty::enum_type property, const std::vector<SKey>& keys);

  std::string name_;
  std::array<SPropertyTrack, EProperty::Count> properties_;
  CObject* parent_;
  float totalTime_ = 0.0f;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  float delay_ = 0.0f;
  int mode_ = 0;
  int positionsMode_ = EPositionsMode::Local;
  bool destroysOnEnd_ = true;
  bool delayed_ = false;
  // Set only during the update that Rewind runs.
  bool forceApply_ = false;
  bool stopped_ = true;

 private:
  void UpdateBackwards(float step);
  void UpdateForwards(float step);
  // Ends the play at the start or the end: the values there, stopped, and deleted unless
  // it should stay.
  void End(bool atStart);
  void RemoveKey(SPropertyTrack& track, float time);

  bool discarded_ = false;
};

}  // namespace ORN
