/*
 * Replaces only the volume step of a sound track, using the Voice category.
 */
#include "Audio/VoiceSoundTrack.h"

#include "Audio/AudioManager.h"

namespace ORN {

void CVoiceSoundTrack::ApplyVolume() {
  ApplyCategoryVolume(Manager().GetEffectiveVolume(EVolumeCategory::Voice));
}

}  // namespace ORN
