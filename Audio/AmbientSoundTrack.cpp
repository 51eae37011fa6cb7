/*
 * Multiplies two category volumes, so effective volumes of 0.5 and 0.8 scale the loop by 0.4.
 */
#include "Audio/AmbientSoundTrack.h"

#include "Audio/AudioManager.h"

namespace ORN {

void CAmbientSoundTrack::ApplyVolume() {
  const CAudioManager& manager = Manager();
  ApplyCategoryVolume(manager.GetEffectiveVolume(EVolumeCategory::Sound) *
                      manager.GetEffectiveVolume(EVolumeCategory::Ambient));
}

}  // namespace ORN
