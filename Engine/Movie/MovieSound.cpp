#include "Engine/Movie/MovieSound.h"

#include <SFML/Audio/Music.hpp>
#include <cmath>

#include "Audio/AudioFileMusic.h"
#include "Audio/AudioPackedFileBuffer.h"
#include "Helpers/PathText.h"

namespace ORN {
namespace {

// Seconds the sound may run ahead of the clock before it is started again at the clock.
constexpr double kRestartAhead = 0.2;
// Seconds ahead from which the picture catches up with the sound.
constexpr double kCatchUpAhead = 0.05;

}  // namespace

CMovieSound::CMovieSound() = default;

CMovieSound::~CMovieSound() { Release(); }

bool CMovieSound::Load(const std::filesystem::path& path, bool notOnDisk, float gain, std::string* refusal) {
  Release();
  std::unique_ptr<sf::Music> music;
  refusal->clear();
  if (notOnDisk) {
    bytes_ = CAudioPackedFileBuffer::Load(path);
    if (bytes_->GetData()) music = OpenAudioBytes(bytes_->GetData(), bytes_->GetSize(), refusal);
  } else {
    music = OpenAudioFile(path, refusal);
  }
  if (!music) {
    Release();
    return false;
  }
  music->setLoop(false);
  music->setVolume(gain * 100.0f);  // the library's volume is the source's gain times 100
  duration_ = static_cast<float>(static_cast<double>(music->getDuration().asMicroseconds()) / 1000000.0);
  music_ = std::move(music);
  wasPlaying_ = false;
  playedOut_ = false;
  return true;
}

void CMovieSound::Release() {
  music_.reset();  // stops the stream and ends its thread
  if (bytes_) bytes_->Release();
  bytes_.reset();
  duration_ = 0.0f;
  wasPlaying_ = false;
  playedOut_ = false;
}

double CMovieSound::GetOffset() const {
  return music_ ? static_cast<double>(music_->getPlayingOffset().asMicroseconds()) / 1000000.0 : 0.0;
}

bool CMovieSound::IsPlaying() const { return music_ && music_->getStatus() == sf::SoundSource::Playing; }

bool CMovieSound::IsPaused() const { return music_ && music_->getStatus() == sf::SoundSource::Paused; }

float CMovieSound::GetGain() const { return music_ ? music_->getVolume() / 100.0f : 0.0f; }

double CMovieSound::KeepInStep(double clock, float delay) {
  if (!music_) return 0.0;
  const sf::SoundSource::Status status = music_->getStatus();
  if (status == sf::SoundSource::Stopped && wasPlaying_) playedOut_ = true;
  wasPlaying_ = status == sf::SoundSource::Playing;
  if (playedOut_) return 0.0;
  const double offset = GetOffset();
  const double ahead = offset - clock + static_cast<double>(delay);
  if (ahead > kRestartAhead || status != sf::SoundSource::Playing) {
    Align(clock, delay);
    return 0.0;
  }
  return ahead > kCatchUpAhead && offset > 0.0 ? ahead : 0.0;
}

void CMovieSound::Align(double clock, float delay) {
  const double place = clock - static_cast<double>(delay);
  if (!(place >= 0.0 && place <= static_cast<double>(duration_))) return;
  const sf::Time offset = sf::microseconds(static_cast<sf::Int64>(std::trunc(place * 1000000.0)));
  if (IsPlaying()) {
    music_->setPlayingOffset(offset);  // moved where it is; play() would start it again from 0
  } else {
    // The library leaves a stream that played to its end at its end, where a play finds
    // nothing: stopped (which rewinds it) and placed, it plays from the place.
    music_->stop();
    music_->setPlayingOffset(offset);
    music_->play();
  }
  wasPlaying_ = true;
}

void CMovieSound::Restart() {
  if (!music_) return;
  music_->stop();
  music_->play();
  wasPlaying_ = true;
  playedOut_ = false;
}

void CMovieSound::Pause() {
  if (IsPlaying()) music_->pause();
}

void CMovieSound::Resume() {
  if (IsPaused()) {
    music_->play();
    wasPlaying_ = true;
  }
}

}  // namespace ORN
