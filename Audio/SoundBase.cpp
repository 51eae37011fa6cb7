/*
 * Forwards a handle's calls to its track, which is looked up by list and name each time and never
 * stored, so a removed track simply makes the call do nothing or answer a neutral value. The
 * handle's own state is two flags: a play waiting to start and a suspension by the screen.
 */
#include "Audio/SoundBase.h"

#include "Audio/Track.h"

namespace ORN {

CSoundBase::CSoundBase(CAudioManager& manager, ETrackList list, const std::string& name)
    : manager_(manager), list_(list), name_(name) {
  manager_.FindTrack(list_, name_);  // the lookup reports a missing track
}

CTrack* CSoundBase::Track() const { return manager_.LookUpTrack(list_, name_); }

void CSoundBase::Resume() {
  CTrack* track = Track();
  // Only a suspension made by Pause is undone, so a handle that was silent when the screen paused
  // stays silent.
  if (!track || !suspended_) return;
  track->Resume();
  suspended_ = false;
}

void CSoundBase::Pause() {
  CTrack* track = Track();
  // A pending play counts as playing here and stays pending through the suspension.
  if (!track || !(track->IsPlaying() || playPending_)) return;
  track->Pause();
  suspended_ = true;
}

void CSoundBase::Play() {
  if (!playPending_) return;
  // Cleared before the lookup: a play whose track is gone is dropped, not kept for later.
  playPending_ = false;
  if (CTrack* track = Track()) track->Play();
}

void CSoundBase::FadeOutTrack() const {
  if (CTrack* track = Track()) {
    // With the flag on, Stop only begins the fade and the track's own ticks finish it, so the
    // handle may be deleted meanwhile. The flag stays on afterwards.
    track->SetFading(true);
    track->Stop();
  }
}

bool CSoundBase::IsPlaying() const {
  const CTrack* track = Track();
  return track && (track->IsPlaying() || playPending_);
}

void CSoundBase::SetVolume(float volume) {
  if (CTrack* track = Track()) track->SetTrackVolume(volume);
}

float CSoundBase::GetVolume() const {
  const CTrack* track = Track();
  // The glide's target, not the present level: right after TurnVolumeTo(0.2) this answers 0.2.
  return track ? track->GetVolumeTarget() : 0.0f;
}

void CSoundBase::TurnVolumeTo(float volume) {
  if (CTrack* track = Track()) track->TurnVolumeTo(volume);
}

void CSoundBase::SetFadingRate(float rate) {
  if (CTrack* track = Track()) track->SetFadingRate(rate);
}

float CSoundBase::GetFadingRate() const {
  const CTrack* track = Track();
  return track ? track->GetFadingRate() : 1.0f;
}

void CSoundBase::SetFading(bool fading) {
  if (CTrack* track = Track()) track->SetFading(fading);
}

bool CSoundBase::IsFading() const {
  const CTrack* track = Track();
  return track && track->IsFading();
}

float CSoundBase::GetDuration() const {
  const CTrack* track = Track();
  return track ? track->GetDuration() : 0.0f;
}

float CSoundBase::GetPosition() const {
  const CTrack* track = Track();
  return track ? track->GetPosition() : 0.0f;
}

void CSoundBase::SetPosition(float seconds) {
  if (CTrack* track = Track()) track->SetPosition(seconds);
}

}  // namespace ORN
