/*
 * Passes script calls to the named track at once, while a pending play waits for an Update that
 * finds the handle not suspended and the track loaded.
 */
#include "Audio/Music.h"

#include "Audio/Track.h"

namespace ORN {

CMusic::CMusic(CAudioManager& manager, const std::string& name) : CSoundBase(manager, ETrackList::Music, name) {}

CMusic::~CMusic() { FadeOutTrack(); }

void CMusic::Update(float) {
  if (!IsSuspended() && IsPlayPending() && Track()) Play();
}

void CMusic::PlayMusic(bool fading) {
  if (CTrack* track = Track()) {
    track->SetFading(fading);
    track->Play();
  }
}

void CMusic::StopMusic(bool fading) {
  if (CTrack* track = Track()) {
    // Set before Stop, which branches on it: on starts a fade-out, off cuts the stream now.
    track->SetFading(fading);
    track->Stop();
  }
}

void CMusic::PauseMusic() {
  if (CTrack* track = Track()) track->Pause();
}

}  // namespace ORN
