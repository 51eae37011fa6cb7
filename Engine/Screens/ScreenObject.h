#pragma once
// A screen: a widget that is the root of a tree of scene objects. It owns the sound,
// ambient-sound and music handles its scripts create, and a timer for timed callbacks of
// native screen code; it fades its own opacity in and out, pauses and resumes its
// children, sounds and timer with the focus, and can destroy itself at the end of a
// fade-out. It is also a button listener with empty handlers, so that buttons can be
// given a screen as their listener.
//
// Fades: `Show` (and "ScreenShow") starts a fade-in from the present opacity, showing and
// resuming the screen and its contents; "ScreenHide" starts a fade-out that pauses the
// contents and, at opacity 0, hides and pauses the screen; `ScreenDestroy` does the same
// and destroys the screen at opacity 0. The opacity moves by the fade speed multiplier
// per second (one second for a full fade by default).
//
// Focus: the screen manager moves the focus between screens through the object manager's
// focus stack; losing it ends the hover of the screen's widgets and pauses the screen (and
// so its children, sounds and timer) unless the screen is closing; gaining it resumes
// them, and the widgets under the mouse take the hover again by their own tracking.
//
// Destruction: `Destroy` deletes the sound handles and then calls the destroy callback
// (the screen manager's, which takes the screen off its stack). The object manager deletes
// the screen on its next update.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Widgets/WidgetObject.h"

struct lua_State;

namespace ORN {

class CAmbientSound;
class CMusic;
class CSound;
class CTimer;

class CScreenObject : public CWidgetObject, public IButtonListener {
 public:
  using DestroyCallback = std::function<void(CScreenObject*)>;

  explicit CScreenObject(const std::string& name);
  ~CScreenObject() override;

  // The fade-in start.
  void Show() override;
  // Un-pauses the screen, then its timer.
  void OnGainFocus() override;
  // Unless the screen is closing: ends its widgets' hover, pauses its timer, then the
  // screen.
  void OnLostFocus() override;
  // The children first; then the sounds and ambient sounds pause or resume with the
  // screen (music is left alone).
  void OnPauseChanged() override;
  // The object's destruction, the sound handles deleted, then the destroy callback.
  void Destroy() override;
  // The widget's update, the fades, the sound handles, then the timer.
  void Update(float seconds, SMouseHitContext& context) override;

  // The screen's own virtual operations.
  // The screen manager took the screen off its stack. Empty here.
  virtual void OnScreenRemoved();
  // The fade-out that ends in destruction.
  virtual void ScreenDestroy();

  // The fade-in start of this class (a derived screen's `Show` is not run).
  void ScreenShow();
  // The fade-out without destruction.
  void ScreenHide();
  bool IsDestroy() const { return destroy_; }
  bool IsFadingIn() const { return fadingIn_; }
  bool IsFadingOut() const { return fadingOut_; }
  float GetFadeSpeedMultiplier() const { return fadeSpeedMultiplier_; }
  void SetFadeSpeedMultiplier(float multiplier) { fadeSpeedMultiplier_ = multiplier; }

  // Called with the screen at the end of `Destroy`; set by the screen manager.
  void SetDestroyCallback(DestroyCallback callback) { onDestroyed_ = std::move(callback); }
  bool HasDestroyCallback() const { return static_cast<bool>(onDestroyed_); }

  // The timer of native screen code: ticked in the screen's update, paused with the screen.
  CTimer* GetTimer() const { return timer_.get(); }

  // Sound handles for the screen's scripts, owned by the screen (see "Audio/SoundBase.h").
  // A new handle for the track name, even when the list holds one of that name already;
  // null (reported) without an audio manager.
  CSound* CreateSound(const std::string& name);
  CAmbientSound* CreateAmbientSound(const std::string& name);
  CMusic* CreateMusic(const std::string& name);
  // The first handle of exactly that name; null (reported) when there is none.
  CSound* GetSound(const std::string& name) const;
  CAmbientSound* GetAmbientSound(const std::string& name) const;
  CMusic* GetMusic(const std::string& name) const;
  bool HasSound(const std::string& name) const;
  bool HasAmbientSound(const std::string& name) const;
  bool HasMusic(const std::string& name) const;
  // Deletes the handle when it is one of the list's; nothing otherwise.
  void DestroySound(CSound* sound);
  void DestroyAmbientSound(CAmbientSound* sound);
  void DestroyMusic(CMusic* music);
  // Deletes every handle of the list.
  void DestroySounds();
  void DestroyAmbientSounds();
  void DestroyMusics();

  static void RegisterScriptApi(lua_State* L);

 private:
  void StartFadeIn();
  void StartFadeOut();
  // Pauses or resumes every child.
  void StopChildren();
  void GoChildren();
  // The handles pause or resume with the screen: sounds and ambient sounds, and music
  // when asked.
  void PauseSoundHandles(bool withMusic);
  void ResumeSoundHandles(bool withMusic);
  void UpdateSoundHandles(float seconds);
  void DeleteSoundHandles();

  std::vector<CSound*> sounds_;
  std::vector<CAmbientSound*> ambientSounds_;
  std::vector<CMusic*> musics_;
  DestroyCallback onDestroyed_;
  std::unique_ptr<CTimer> timer_;
  float fadeSpeedMultiplier_ = 1.0f;
  bool fadingOut_ = false;
  bool fadingIn_ = false;
  bool destroy_ = false;
};

}  // namespace ORN
