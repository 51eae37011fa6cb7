/*
 * Forwards volume calls for a category to the audio manager, which holds all the state. Setting
 * and turning choose the manager's method by category, while the target is read from the manager's
 * own category record.
 */
#include "Engine/AudioVolumeCategories.h"

#include "Audio/AudioManager.h"

namespace ORN {

// There is no default branch: a value outside the four categories changes nothing. A new category
// needs a case here and in `TurnVolumeTo`.
void CAudioVolumeCategories::SetVolume(EVolumeCategory category, float volume) {
  switch (category) {
    case EVolumeCategory::Sound: audio_.SetSoundVolume(volume); break;
    case EVolumeCategory::Voice: audio_.SetVoiceSoundVolume(volume); break;
    case EVolumeCategory::Music: audio_.SetMusicVolume(volume); break;
    case EVolumeCategory::Ambient: audio_.SetAmbientSoundVolume(volume); break;
  }
}

void CAudioVolumeCategories::TurnVolumeTo(EVolumeCategory category, float volume) {
  switch (category) {
    case EVolumeCategory::Sound: audio_.TurnSoundVolumeTo(volume); break;
    case EVolumeCategory::Voice: audio_.TurnVoiceSoundVolumeTo(volume); break;
    case EVolumeCategory::Music: audio_.TurnMusicVolumeTo(volume); break;
    case EVolumeCategory::Ambient: audio_.TurnAmbientSoundVolumeTo(volume); break;
  }
}

float CAudioVolumeCategories::GetVolumeTarget(EVolumeCategory category) const {
  return audio_.GetCategory(category).target;
}

}  // namespace ORN
