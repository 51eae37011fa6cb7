/*
 * Turns a handle's requests into track operations. A start only sets the pending flag and the
 * fading; a later Update calls Play once the handle is not suspended and its track is found.
 */
#include "Audio/AmbientSound.h"

#include "Audio/Track.h"

namespace ORN {

CAmbientSound::CAmbientSound(CAudioManager& manager, const std::string& name)
    : CSoundBase(manager, ETrackList::Ambient, name) {}

CAmbientSound::~CAmbientSound() { FadeOutTrack(); }

void CAmbientSound::Update(float) {
  if (!IsSuspended() && IsPlayPending() && Track()) Play();
}

void CAmbientSound::PlayAmbientSound(bool fading) {
  if (CTrack* track = Track()) {
    SetPlayPending(true);
    track->SetFading(fading);
  }
}

void CAmbientSound::StopAmbientSound(bool fading) {
  if (CTrack* track = Track()) {
    // Clearing the flag first keeps a start requested before this stop from playing at the next
    // Update.
    SetPlayPending(false);
    track->SetFading(fading);
    track->Stop();
  }
}

void CAmbientSound::PauseAmbientSound() {
  if (CTrack* track = Track()) {
    SetPlayPending(false);
    track->Pause();
  }
}

}  // namespace ORN
