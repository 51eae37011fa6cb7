#pragma once
// The handle of an ambient loop: its script starts the loop at the handle's next update,
// pauses or stops it; deleting the handle fades the loop out.

#include "Audio/SoundBase.h"

namespace ORN {

class CAmbientSound : public CSoundBase {
 public:
  CAmbientSound(CAudioManager& manager, const std::string& name);
  ~CAmbientSound() override;

  void Update(float dt) override;

  // Script operations; fading: the loop fades in when it starts and out before it stops.
  void PlayAmbientSound(bool fading);
  void StopAmbientSound(bool fading);
  void PauseAmbientSound();

  static void RegisterScriptApi(lua_State* L);
};

}  // namespace ORN
