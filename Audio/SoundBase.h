#pragma once
// A script sound handle: what a screen's script drives one loaded track through. The
// screen owns its handles, updates them every frame and pauses and resumes them with
// itself; the track stays the audio manager's. A handle knows its track by name and
// looks it up on every use, so a track that the scripts removed is never touched: the
// handle then acts as one without a track (does nothing, answers neutral values).
//
// What a handle adds to its track: a play that waits for the handle's next update, a
// suspension by the screen kept apart from the script's own pause, and a stop on
// deletion. Scripts hold handles that turn dead when the handle object is deleted.

#include <boost/noncopyable.hpp>
#include <string>

#include "Audio/AudioManager.h"
#include "Helpers/ObjectsTracker.h"
#include "Scripting/ScriptHandleTarget.h"

struct lua_State;

namespace ORN {

class CSoundBase : public CScriptHandleTarget, private CObjectsTracker<CSoundBase>, private boost::noncopyable {
 public:
  virtual ~CSoundBase() = default;

  // The screen resumes: a handle it suspended plays on.
  virtual void Resume();
  // The screen pauses: a handle whose track plays (or is about to) is suspended.
  virtual void Pause();
  // A pending play starts now.
  virtual void Play();
  virtual void Update(float dt) = 0;

  const std::string& GetName() const { return name_; }
  // The track plays or a play is pending; false without a track.
  bool IsPlaying() const;
  bool IsPlayPending() const { return playPending_; }
  bool IsSuspended() const { return suspended_; }
  // The track's settings; without a track the setters do nothing and the getters answer
  // 0 (volume, duration, position), 1 (fading rate) or false (fading).
  void SetVolume(float volume);
  float GetVolume() const;
  void TurnVolumeTo(float volume);
  void SetFadingRate(float rate);
  float GetFadingRate() const;
  // The track's own flag, shared with every handle of the track and the manager.
  void SetFading(bool fading);
  bool IsFading() const;
  float GetDuration() const;
  float GetPosition() const;
  void SetPosition(float seconds);

  static void RegisterScriptApi(lua_State* L);

 protected:
  // Reports a name that the list does not hold (with a device), once.
  CSoundBase(CAudioManager& manager, ETrackList list, const std::string& name);

  // The manager's track of the handle's name now, or null.
  CTrack* Track() const;
  // Forces a fade-out and stops the track, if it is still loaded.
  void FadeOutTrack() const;
  void SetPlayPending(bool pending) { playPending_ = pending; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }

 private:
  CAudioManager& manager_;
  ETrackList list_;
  std::string name_;
  bool playPending_ = false;
  bool suspended_ = false;
};

}  // namespace ORN
