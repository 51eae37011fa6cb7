#pragma once
// What the two movie objects share: the clip's and the sound's paths (checked when the
// object is made), the flags and the end action that scripts set, the sound file kept in
// step with the picture, and the sprite that draws the picture's texture centred on the
// object's screen place, turned, scaled and faded with it. Each kind supplies its own
// playback: `CMovieObject` through the video kit's decoding thread, `CMovieObjectOld`
// decoding on the main thread with a clock of its own. Scripts see both with the same
// methods.
//
// The end of a clip that does not loop: the object is destroyed (by default) or stopped,
// then the end action is called with the object. A stopped movie keeps its last picture.

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Movie/MovieSound.h"
#include "Engine/Object/Object.h"
#include "lle/lleTypes.h"

class lleSprite;

namespace ORN {

class CLuaRef;
struct SScriptHandler;

class CMovieObjectBase : public CObject {
 public:
  ~CMovieObjectBase() override;
  // Children first; then a playing movie's sound pauses or resumes with the object.
  void OnPauseChanged() override;
  void Render() override;

  // Playback, as each kind does it.
  virtual void PlayMovie() = 0;
  virtual void StopMovie() = 0;
  virtual void SetVideoSpeed(float speed) = 0;
  virtual float GetVideoSpeed() = 0;
  virtual double GetDuration() = 0;
  // The duration at the clock's speed; endless at a speed of 0.
  virtual double GetPlayingTime() = 0;
  virtual float GetCurrentTime() = 0;
  virtual void SetCurrentTime(float seconds) = 0;
  // Only while playing: to the last frame, or to the first.
  virtual void Rewind(bool toEnd) = 0;
  virtual unsigned GetFrameWidth() = 0;
  virtual unsigned GetFrameHeight() = 0;

  bool IsPlaying() const { return playing_; }
  void SetCyclic(bool cyclic) { cyclic_ = cyclic; }
  bool IsCyclic() const { return cyclic_; }
  std::string GetVideoPath() const;
  std::string GetSoundPath() const;
  // The clip time at which the sound's start is heard.
  void SetSoundDelay(float seconds) { soundDelay_ = seconds; }
  float GetSoundDelay() const { return soundDelay_; }
  bool IsDestroysOnEnd() const { return destroysOnEnd_; }
  void SetDestroysOnEnd(bool destroys) { destroysOnEnd_ = destroys; }
  // The global Lua function, or the method of the Lua object, called with the movie at
  // the end; replaces the one before.
  void SetEndAction(lua_State* L, const std::string& functionName);
  void SetEndAction(lua_State* L, const std::string& functionName, const CLuaRef& object);

  // For inspection.
  const CMovieSound& GetSound() const { return sound_; }
  lleTexture GetTexture() const { return texture_; }

 protected:
  // Reports a video file, or a sound file when there is a sound path, that exists
  // neither on disk nor in a pack; the object is made anyway.
  CMovieObjectBase(const std::filesystem::path& videoPath, const std::filesystem::path& soundPath, bool hasAlpha);

  // How the sound's gain follows the volume categories Sound and Music (each its target
  // times its ratio): the louder of the two, or their mean.
  enum class ESoundGain { Louder, Mean };
  // Opens the sound file for a playback, at a gain fixed now. Without a sound path or a
  // sound device the movie plays silently; so it does when the file cannot be opened or its
  // format is refused, and the log says why.
  void LoadSound(ESoundGain rule);
  // A new texture of the picture's size and a sprite over it with its hot spot at the
  // centre. An empty size makes neither.
  void CreateSprite(unsigned width, unsigned height);
  void ReleaseResources();
  // The object's update with no time passing (effectors, then Update): what a jump or
  // a start shows at once.
  void UpdateNow();
  // The end of a clip that does not loop: destroyed, or else stopped; then the end action.
  void FinishPlayback();

  std::filesystem::path videoPath_;
  std::filesystem::path soundPath_;
  bool hasAlpha_;
  bool videoNotOnDisk_;
  bool soundNotOnDisk_ = false;
  bool playing_ = false;
  bool cyclic_ = false;
  bool destroysOnEnd_ = true;
  float soundDelay_ = 0.0f;
  CMovieSound sound_;
  std::unique_ptr<lleSprite> sprite_;
  lleTexture texture_ = nullptr;

 private:
  void CallEndAction();

  std::unique_ptr<SScriptHandler> endAction_;
};

}  // namespace ORN
