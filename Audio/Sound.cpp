#include "Audio/Sound.h"

#include "Audio/Track.h"

namespace ORN {

CSound::CSound(CAudioManager& manager, const std::string& name) : CSoundBase(manager, ETrackList::Sounds, name) {}

CSound::~CSound() {
  if (CTrack* track = Track()) track->Stop();
}

void CSound::Resume() {
  if (stopped_ || paused_) return;
  CSoundBase::Resume();
}

void CSound::Update(float) {
  CTrack* track = Track();
  if (!track || IsSuspended() || paused_ || stopped_) return;
  if (IsPlayPending()) {
    Play();
    return;
  }
  // The run has ended (a paused track has not): again from the beginning. A fading track
  // goes on at its present level instead of fading in from silence.
  if (cyclic_ && !track->IsPlaying() && !track->IsPaused()) {
    if (track->IsFading()) track->Pause();
    track->Play();
  }
}

void CSound::RequestPlay(bool cyclic) {
  if (!Track()) return;
  SetPlayPending(true);
  stopped_ = false;
  paused_ = false;
  cyclic_ = cyclic;
}

void CSound::PlaySound() { RequestPlay(false); }
void CSound::PlaySoundCyclic() { RequestPlay(true); }

void CSound::StopSound() {
  CTrack* track = Track();
  if (!track) return;
  SetPlayPending(false);
  track->Stop();
  stopped_ = true;
}

void CSound::PauseSound() {
  CTrack* track = Track();
  if (!track) return;
  SetPlayPending(false);
  track->Pause();
  paused_ = true;
}

}  // namespace ORN
