#pragma once
// The engine's side of the game manager: folders, build flags, the display-mode switch,
// the scripts' profile limit, the cursor mode and the audio manager's volumes.

#include "Management/Screens/GameManagerHost.h"

namespace ORN {

class CEngine;

class CEngineGameManagerHost : public IGameManagerHost {
 public:
  explicit CEngineGameManagerHost(CEngine& engine) : engine_(engine) {}

  std::filesystem::path GetSavesPath() const override;
  std::filesystem::path GetUserDataPath() const override;
  bool IsReleaseBuild() const override;
  bool AreCheatsForbidden() const override;
  void SetFullScreen(bool fullScreen) override;
  void SetCursorMode(int mode) override;
  int GetMaxProfilesCount() override;
  // Null until the audio manager is part of the engine.
  IVolumeCategories* GetVolumeCategories() override { return nullptr; }

 private:
  CEngine& engine_;
};

}  // namespace ORN
