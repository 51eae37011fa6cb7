/*
 * Restarts a widget sound by name, stopping it first so that quick repeats begin again.
 */
#include "Engine/Widgets/WidgetSound.h"

#include "Audio/AudioManager.h"

namespace ORN {

void PlayWidgetSound(const std::string& name) {
  CAudioManager* audio = CAudioManager::Instance();
  if (!audio) return;
  audio->StopSound(name);
  audio->PlaySound(name, false);
}

}  // namespace ORN
