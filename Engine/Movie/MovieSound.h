#pragma once
// The sound file of a movie: an audio-library stream, opened from the disk or from the
// file's bytes read out of the packs, that follows the movie's clock. The sound's offset
// 0 belongs at the clock time `delay`.
//
// Keeping in step: a sound more than 0.2 s ahead of the clock, or one that is not
// playing, is started at the clock's place when the clock lies within the sound; a sound
// between 0.05 and 0.2 s ahead asks the picture to catch up with it. A sound that played
// to its end stays quiet until the movie jumps (a seek or a loop): the clock may not have
// reached its end yet, and starting it there again would repeat its last moment.

#include <filesystem>
#include <memory>
#include <string>

namespace sf {
class Music;
}

namespace ORN {

class CAudioPackedFileBuffer;

class CMovieSound {
 public:
  CMovieSound();
  ~CMovieSound();
  CMovieSound(const CMovieSound&) = delete;
  CMovieSound& operator=(const CMovieSound&) = delete;

  // Releases any stream, then opens the file (from the packs when it is not on disk) at
  // the gain, not looping. False, with nothing kept, when the file cannot be opened; when
  // its format is refused, `refusal` tells why (Audio/AudioFileMusic.h).
  bool Load(const std::filesystem::path& path, bool notOnDisk, float gain, std::string* refusal);
  // The stream stops and goes before the bytes it reads.
  void Release();
  bool Exists() const { return music_ != nullptr; }

  float GetDuration() const { return duration_; }
  // The playing offset in seconds.
  double GetOffset() const;
  bool IsPlaying() const;
  bool IsPaused() const;
  float GetGain() const;

  // Called once an update with the clock's time: starts or moves the sound as above.
  // The answer is how far the picture should jump ahead to meet the sound; 0 for none.
  double KeepInStep(double clock, float delay);
  // The movie jumped: a sound that played to its end may start again.
  void Rejoin() { playedOut_ = false; }
  // From the start again (a loop).
  void Restart();
  // The audio library's own pause and resume, so that the stream goes on where it was.
  void Pause();
  void Resume();

 private:
  void Align(double clock, float delay);

  std::unique_ptr<sf::Music> music_;
  std::unique_ptr<CAudioPackedFileBuffer> bytes_;  // outlives the stream that reads it
  float duration_ = 0.0f;
  bool wasPlaying_ = false;  // at the last look
  bool playedOut_ = false;
};

}  // namespace ORN
