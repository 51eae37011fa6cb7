#pragma once
// The handle of a sound-effect or voice track. Its script plays, repeats, pauses and
// stops the sound; a play starts at the handle's next update, and the repeat lives in
// the handle (the track itself plays each run once).

#include "Audio/SoundBase.h"

namespace ORN {

class CSound : public CSoundBase {
 public:
  CSound(CAudioManager& manager, const std::string& name);
  // Stops the track (fading out only when its fading is on).
  ~CSound() override;

  // Only a sound the script still wants playing comes back with its screen.
  void Resume() override;
  void Update(float dt) override;

  // Script operations.
  void PlaySound();
  void PlaySoundCyclic();
  void StopSound();
  void PauseSound();
  void SetCyclic(bool cyclic) { cyclic_ = cyclic; }
  bool IsCyclic() const { return cyclic_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  void RequestPlay(bool cyclic);

  bool cyclic_ = false;
  bool stopped_ = true;
  bool paused_ = true;
};

}  // namespace ORN
