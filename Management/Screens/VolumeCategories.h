#pragma once
// The audio manager's four volume categories as the game manager binds them to the
// current player: an immediate setter and a gliding one per category, and the target
// that the category is heading for.

#include "Audio/VolumeCategory.h"

namespace ORN {

class IVolumeCategories {
 public:
  virtual ~IVolumeCategories() = default;
  // Clamped to 0..1; the category's current volume and its target at once.
  virtual void SetVolume(EVolumeCategory category, float volume) = 0;
  // Clamped to 0..1; the target only, so the category glides there.
  virtual void TurnVolumeTo(EVolumeCategory category, float volume) = 0;
  virtual float GetVolumeTarget(EVolumeCategory category) const = 0;
};

}  // namespace ORN
