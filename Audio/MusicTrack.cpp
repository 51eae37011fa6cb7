#include "Audio/MusicTrack.h"

#include "Audio/AudioManager.h"
#include "Audio/AudioPackedFileBuffer.h"

#include <SFML/Audio/Music.hpp>

namespace ORN {

CMusicTrack::CMusicTrack(CAudioManager& manager, const std::string& name, std::unique_ptr<sf::Music> music,
                         std::unique_ptr<CAudioPackedFileBuffer> buffer)
    : CTrack(manager, name, std::move(music), std::move(buffer)) {
  SetFading(true);
}

void CMusicTrack::Play() {
  BeginPlay(true);
  SetPausedFlag(false);
}

void CMusicTrack::Update(float dt) {
  CTrack::Update(dt);
  if (notifyFinished_ && !IsPlaying()) {
    // Cleared before the report: the callback may play this very track again.
    notifyFinished_ = false;
    Manager().NotifyMusicFinished(GetName());
    if (IsRemoved()) return;  // the callback removed it
  }
  if (IsFading()) StepFade(dt);
}

void CMusicTrack::ApplyVolume() { ApplyCategoryVolume(Manager().GetEffectiveVolume(EVolumeCategory::Music)); }

}  // namespace ORN
