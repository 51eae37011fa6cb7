#pragma once
// A track: one named, loaded sound file, streamed from disk or from memory on the audio
// library's own thread, with the volume the engine layers over it: the track's own
// volume (which glides to a target), a fade-in / fade-out envelope, and the volume of
// its kind's category in the audio manager. The manager owns the tracks and ticks them
// every frame; the kinds differ in their category, whether they fade by default, and what
// happens after a play ends.

#include <boost/noncopyable.hpp>
#include <memory>
#include <string>

#include "Helpers/ObjectsTracker.h"

namespace sf {
class Music;
}

namespace ORN {

class CAudioManager;
class CAudioPackedFileBuffer;

class CTrack : private CObjectsTracker<CTrack>, private boost::noncopyable {
 public:
  // Takes the stream and the bytes it reads (null when it reads a file on disk).
  CTrack(CAudioManager& manager, const std::string& name, std::unique_ptr<sf::Music> music,
         std::unique_ptr<CAudioPackedFileBuffer> buffer);
  virtual ~CTrack();

  virtual void Play() = 0;
  // With fading: a fade-out begins and the update stops the stream at its end. Without:
  // the stream stops now. The pause state is kept either way.
  virtual void Stop();
  // Pauses the stream; a paused track is not ticked. A second call does nothing.
  virtual void Pause();
  // Plays again after a pause, the way the track was playing before it.
  virtual void Resume() { Play(); }

  // The manager's per-frame call: unless paused, the kind's update and then its volume.
  void Tick(float dt);

  // Whether the stream plays (or is about to: started and still streaming). False while
  // paused and once it has ended or been stopped.
  bool IsPlaying() const;
  // Seconds, from the stream's microseconds.
  float GetDuration() const;
  float GetPosition() const;
  // Moves the stream to the position, limited to the stream's length. A playing stream
  // plays on from there and a paused one stays paused there; a stopped or ended one
  // starts playing from there unless the track is paused.
  void SetPosition(float seconds);

  // volume_ and its target both become v, unlimited (the applied volume stays in 0..1).
  void SetTrackVolume(float v);
  // A glide of the track's own volume to v limited to 0..1.
  void TurnVolumeTo(float v);
  // At least 0.01.
  void SetFadingRate(float rate);

  const std::string& GetName() const { return name_; }
  float GetVolume() const { return volume_; }
  float GetVolumeTarget() const { return volumeTarget_; }
  float GetFadingRate() const { return fadingRate_; }
  float GetFadeLevel() const { return fadeLevel_; }
  float GetAppliedVolume() const { return appliedVolume_; }
  bool IsFading() const { return fading_; }
  void SetFading(bool fading) { fading_ = fading; }
  bool IsFadingIn() const { return fadingIn_; }
  bool IsFadingOut() const { return fadingOut_; }
  bool IsPaused() const { return paused_; }

  // Set by the manager when the track leaves its list; a removed track is never ticked
  // again, even when it is deleted only after the current update.
  void MarkRemoved() { removed_ = true; }
  bool IsRemoved() const { return removed_; }

 protected:
  // The kind's step of the tick; this base part glides the track's own volume.
  virtual void Update(float dt);
  // Gives the stream the volume of the track's category times its own volume and envelope.
  virtual void ApplyVolume() {}
  // Clears what the kind does after a play ends (a sound's repeat, a music's end report).
  virtual void ClearAfterPlay() {}

  // The start of every kind's play: the envelope, the volume, the loop switch of a fresh
  // start (loop) and the stream's play.
  void BeginPlay(bool loop);
  // One step of the fade-in or fade-out envelope.
  void StepFade(float dt);
  void ApplyCategoryVolume(float categoryVolume);
  // Limits v to 0..1 and gives it to the stream when it differs from the last one given.
  void SetVolume(float v);
  // fadeLevel_ = v limited to the envelope's range.
  void ClampVolume(float v);
  // Pauses, then stops the stream (waits for its streaming thread to end).
  void StopStream();
  // Plays a paused stream on, a stopped one from its beginning (or from where a seek put it).
  void PlayStream();
  void SetLooping(bool loop);
  void SetPausedFlag(bool paused) { paused_ = paused; }
  CAudioManager& Manager() const { return manager_; }

 private:
  static constexpr float kMinVolume = 0.001f;
  static constexpr float kMaxVolume = 0.999f;
  static constexpr float kVolumeScale = 100.0f;

  CAudioManager& manager_;
  std::string name_;
  std::unique_ptr<CAudioPackedFileBuffer> packedFileBuffer_;
  std::unique_ptr<sf::Music> music_;  // after the bytes: destroyed before them
  float fadeLevel_ = kMaxVolume;
  float volume_ = 1.0f;
  float volumeTarget_ = 1.0f;
  float appliedVolume_ = 1.0f;
  float fadingRate_ = 1.0f;
  bool fading_ = false;
  bool fadingIn_ = false;
  bool fadingOut_ = false;
  bool paused_ = false;
  bool removed_ = false;
  bool placedWhileStopped_ = false;
};

}  // namespace ORN
