#pragma once

#include "Management/Screens/Difficulty.h"

namespace ORN {

// One player's settings, kept in the profile and applied when the player becomes current.
struct SPlayerSettings {
  EDifficulty::enum_type difficulty_ = EDifficulty::None;
  // Category volumes as the player last set them (not clamped).
  float soundVolume_ = 0.5f;
  float voiceVolume_ = 0.5f;
  float musicVolume_ = 0.5f;
  bool fullScreen_ = true;
  bool customCursor_ = true;
  bool aspectRatio_ = false;  // letterboxing
};

}  // namespace ORN
