#pragma once
// A sound-effect track: scaled by the Sound category, no fading unless asked, and with
// its own repeat (a cyclic sound starts again each time it ends).

#include "Audio/Track.h"

namespace ORN {

class CSoundTrack : public CTrack {
 public:
  using CTrack::CTrack;

  void Play() override { Play(false); }
  void Play(bool cyclic);
  // A cyclic sound stays cyclic.
  void Resume() override { Play(cyclic_); }
  bool IsCyclic() const { return cyclic_; }

 protected:
  void Update(float dt) override;
  void ApplyVolume() override;
  void ClearAfterPlay() override { cyclic_ = false; }

 private:
  bool cyclic_ = false;
};

}  // namespace ORN
