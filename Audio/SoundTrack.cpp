#include "Audio/SoundTrack.h"

#include "Audio/AudioManager.h"

namespace ORN {

void CSoundTrack::Play(bool cyclic) {
  BeginPlay(false);
  cyclic_ = cyclic;
  SetPausedFlag(false);
}

void CSoundTrack::Update(float dt) {
  CTrack::Update(dt);
  if (cyclic_ && !IsPlaying()) Play(true);  // its run ended: again from the beginning
  if (IsFading()) StepFade(dt);
}

void CSoundTrack::ApplyVolume() { ApplyCategoryVolume(Manager().GetEffectiveVolume(EVolumeCategory::Sound)); }

}  // namespace ORN
