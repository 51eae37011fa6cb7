#pragma once
// A voice track: a sound track scaled by the Voice category.

#include "Audio/SoundTrack.h"

namespace ORN {

class CVoiceSoundTrack : public CSoundTrack {
 public:
  using CSoundTrack::CSoundTrack;

 protected:
  void ApplyVolume() override;
};

}  // namespace ORN
