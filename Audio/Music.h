#pragma once
// The handle of a music track: its script plays (looping), pauses and stops the music at
// once; deleting the handle fades the music out.

#include "Audio/SoundBase.h"

namespace ORN {

class CMusic : public CSoundBase {
 public:
  CMusic(CAudioManager& manager, const std::string& name);
  ~CMusic() override;

  void Update(float dt) override;

  // Script operations; fading: the track fades in when it starts and out before it stops.
  void PlayMusic(bool fading);
  void StopMusic(bool fading);
  void PauseMusic();

  static void RegisterScriptApi(lua_State* L);
};

}  // namespace ORN
