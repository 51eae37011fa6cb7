#pragma once
// The audio manager's volume categories through the calls the game manager makes of them.

#include "Management/Screens/VolumeCategories.h"

namespace ORN {

class CAudioManager;

class CAudioVolumeCategories : public IVolumeCategories {
 public:
  explicit CAudioVolumeCategories(CAudioManager& audio) : audio_(audio) {}
  void SetVolume(EVolumeCategory category, float volume) override;
  void TurnVolumeTo(EVolumeCategory category, float volume) override;
  float GetVolumeTarget(EVolumeCategory category) const override;

 private:
  CAudioManager& audio_;
};

}  // namespace ORN
