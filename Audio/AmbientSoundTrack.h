#pragma once
// An ambient loop: a music track (fading, looping) scaled by both the Sound and the
// Ambient categories.

#include "Audio/MusicTrack.h"

namespace ORN {

class CAmbientSoundTrack : public CMusicTrack {
 public:
  using CMusicTrack::CMusicTrack;

 protected:
  void ApplyVolume() override;
};

}  // namespace ORN
