#pragma once
// The key-frame effector that every layer of a composition owns (see "Engine/AE/AELayer.h").
// Besides the seven property tracks of an effector it carries the layer's life time and
// visible segment on its own time line: once a life time is set, the layer is visible
// exactly while the effector's time lies in the segment. It never deletes itself at its
// end: the layer keeps it for its whole life.

#include "Engine/Effectors/Effector.h"

namespace ORN {

class CAELayer;

class CAEEffector : public CEffector {
 public:
  // The layer owns the effector.
  explicit CAEEffector(CAELayer* layer);
  ~CAEEffector() override;
  // The base update, then the visible segment.
  void Update(float seconds) override;
  // Shows the layer while the time lies in the segment, hides it otherwise; nothing before
  // the first SetLifeTime.
  virtual void UpdateVisibleSegment();

  // The life time [start, end] (swapped when given the other way round); the visible
  // segment becomes the same, and the total time grows to the end when it is shorter.
  void SetLifeTime(float start, float end);
  // Narrows the segment: each end that lies outside the life time keeps its old value.
  void SetVisibleSegment(float start, float end);
  float GetLifeStart() const { return lifeStart_; }
  float GetLifeEnd() const { return lifeEnd_; }
  float GetSegmentStart() const { return segmentStart_; }
  float GetSegmentEnd() const { return segmentEnd_; }
  bool IsSegmentSet() const { return segmentSet_; }

  // Lets time run from where it stands (the composition's rewinds start its layers so).
  void Run() { stopped_ = false; }
  // Puts the keys in time order, as playing does (a rewind to an edge plays the layer).
  void SortKeys() { PrepareKeys(); }
  // The total time grows to `seconds` when it is shorter.
  void ExtendTotalTime(float seconds);

  static void RegisterScriptApi(lua_State* L);

 private:
  CAELayer* layer_;
  float lifeStart_ = 0.0f;
  float lifeEnd_ = 0.0f;
  float segmentStart_ = 0.0f;
  float segmentEnd_ = 0.0f;
  bool segmentSet_ = false;
};

}  // namespace ORN
