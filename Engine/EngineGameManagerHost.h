#pragma once
// The engine's side of the game manager: folders, build flags, the display-mode switch,
// the scripts' profile limit, the cursor mode and the audio manager's volume categories.

#include <memory>

#include "Management/Screens/GameManagerHost.h"

namespace ORN {

class CAudioVolumeCategories;
class CEngine;

class CEngineGameManagerHost : public IGameManagerHost {
 public:
  explicit CEngineGameManagerHost(CEngine& engine);
  ~CEngineGameManagerHost() override;

  std::filesystem::path GetSavesPath() const override;
  std::filesystem::path GetUserDataPath() const override;
  bool IsReleaseBuild() const override;
  bool AreCheatsForbidden() const override;
  void SetFullScreen(bool fullScreen) override;
  void SetCursorMode(int mode) override;
  int GetMaxProfilesCount() override;
  // The engine's audio manager (made before the game manager, deleted after it).
  IVolumeCategories* GetVolumeCategories() override;

 private:
  CEngine& engine_;
  std::unique_ptr<CAudioVolumeCategories> volumes_;
};

}  // namespace ORN
