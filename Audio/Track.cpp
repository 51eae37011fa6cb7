#include "Audio/Track.h"

#include <SFML/Audio/Music.hpp>
#include <algorithm>
#include <cmath>

#include "Audio/AudioManager.h"
#include "Audio/AudioPackedFileBuffer.h"
#include "Audio/VolumeMath.h"

namespace ORN {

CTrack::CTrack(CAudioManager& manager, const std::string& name, std::unique_ptr<sf::Music> music,
               std::unique_ptr<CAudioPackedFileBuffer> buffer)
    : manager_(manager), name_(name), packedFileBuffer_(std::move(buffer)), music_(std::move(music)) {
  appliedVolume_ = music_->getVolume() / kVolumeScale;
}

CTrack::~CTrack() {
  music_.reset();  // stops the stream and ends its thread before its bytes go
  if (packedFileBuffer_) packedFileBuffer_->Release();
}

void CTrack::Tick(float dt) {
  if (paused_ || removed_) return;
  Update(dt);
  if (!removed_) ApplyVolume();
}

void CTrack::Update(float dt) {
  if (volumeTarget_ != volume_) volume_ = MoveTowards(volume_, volumeTarget_, fadingRate_ * dt);
}

void CTrack::BeginPlay(bool loop) {
  const bool resuming = paused_;
  if (!resuming) {
    fadingIn_ = true;
    fadingOut_ = false;
  }
  if (fading_) {
    if (IsPlaying()) return;
    if (!resuming) {
      ClampVolume(kMinVolume);  // a fade-in from silence
      ApplyVolume();
      if (loop) SetLooping(true);
    }
  } else {
    ClampVolume(kMaxVolume);
    ApplyVolume();
    // A resumed stream keeps the loop switch it had, so a music that reports its end
    // still does after a pause.
    if (loop && !resuming) SetLooping(true);
  }
  if (!IsPlaying()) PlayStream();
}

void CTrack::PlayStream() {
  // The library leaves a stream that reached its end at its end, and would play nothing:
  // a stopped stream starts from the beginning, unless a seek placed it since.
  if (music_->getStatus() == sf::SoundSource::Stopped && !placedWhileStopped_) music_->stop();
  placedWhileStopped_ = false;
  music_->play();
}

void CTrack::Stop() {
  if (fading_) {
    fadingIn_ = false;
    fadingOut_ = true;
    return;
  }
  ClampVolume(kMinVolume);
  StopStream();
  ClearAfterPlay();
}

void CTrack::Pause() {
  if (paused_) return;
  paused_ = true;
  music_->pause();
}

void CTrack::StepFade(float dt) {
  const float step = manager_.GetVolumeFadingRate() * fadingRate_ * dt;
  float level = fadeLevel_;
  if (fadingIn_) {
    if (level < kMaxVolume) {
      level = std::min(level + step, kMaxVolume);
      ClampVolume(level);
    }
    if (level >= kMaxVolume) fadingIn_ = false;
  }
  if (fadingOut_) {
    if (level > kMinVolume) {
      level = std::max(level - step, kMinVolume);
      ClampVolume(level);
    }
    if (level <= kMinVolume) {
      StopStream();
      fadingOut_ = false;
      ClearAfterPlay();
    }
  }
}

void CTrack::ApplyCategoryVolume(float categoryVolume) {
  SetVolume(QuantiseVolume(categoryVolume * volume_ * fadeLevel_));
}

void CTrack::SetVolume(float v) {
  v = ClampVolumeToUnit(v);
  if (v == appliedVolume_) return;
  appliedVolume_ = v;
  music_->setVolume(v * kVolumeScale);
}

void CTrack::ClampVolume(float v) { fadeLevel_ = std::clamp(v, kMinVolume, kMaxVolume); }

void CTrack::StopStream() {
  music_->pause();
  music_->stop();
}

void CTrack::SetLooping(bool loop) { music_->setLoop(loop); }

bool CTrack::IsPlaying() const { return music_->getStatus() == sf::SoundSource::Playing; }

float CTrack::GetDuration() const {
  return static_cast<float>(static_cast<double>(music_->getDuration().asMicroseconds()) / 1000000.0);
}

float CTrack::GetPosition() const {
  return static_cast<float>(static_cast<double>(music_->getPlayingOffset().asMicroseconds()) / 1000000.0);
}

void CTrack::SetPosition(float seconds) {
  // Outside the stream (or not a number) the decoder's seek is not defined: the ends.
  const sf::Int64 length = music_->getDuration().asMicroseconds();
  sf::Int64 offset = 0;
  if (seconds > 0.0f) {
    const double wanted = std::trunc(static_cast<double>(seconds) * 1000000.0);
    offset = wanted >= static_cast<double>(length) ? length : static_cast<sf::Int64>(wanted);
  }
  const bool stopped = music_->getStatus() == sf::SoundSource::Stopped;
  music_->setPlayingOffset(sf::microseconds(offset));
  if (!stopped) return;
  // The library leaves a stopped stream stopped at the new place. The track plays from
  // there, at full envelope unless it fades in; a paused track starts there when played.
  placedWhileStopped_ = true;
  if (paused_) return;
  fadingOut_ = false;
  if (!fading_) ClampVolume(kMaxVolume);
  else if (fadeLevel_ <= kMinVolume) fadingIn_ = true;
  ApplyVolume();
  PlayStream();
}

void CTrack::SetTrackVolume(float v) { volume_ = volumeTarget_ = v; }

void CTrack::TurnVolumeTo(float v) { volumeTarget_ = ClampVolumeToUnit(v); }

void CTrack::SetFadingRate(float rate) { fadingRate_ = rate >= 0.01f ? rate : 0.01f; }

}  // namespace ORN
