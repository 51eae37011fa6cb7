#pragma once
// What the game manager asks of the engine around it: the players' folders, the build's
// cheat rules, the display-mode switch, the cursor mode, the scripts' limit on profiles
// and the audio manager's volume categories. The engine provides the real one; tests
// provide their own.

#include <filesystem>

namespace ORN {

class IVolumeCategories;

class IGameManagerHost {
 public:
  virtual ~IGameManagerHost() = default;

  // The profiles' folder ("Players/" in the user's storage folder) and the storage folder.
  virtual std::filesystem::path GetSavesPath() const = 0;
  virtual std::filesystem::path GetUserDataPath() const = 0;
  virtual bool IsReleaseBuild() const = 0;
  virtual bool AreCheatsForbidden() const = 0;
  // Switches between window and full screen when the display allows it; the caller reads
  // the resulting mode from the low-level engine.
  virtual void SetFullScreen(bool fullScreen) = 0;
  // 1: the custom-drawn cursor; 2: the current cursor's system cursor.
  virtual void SetCursorMode(int mode) = 0;
  // The integer answered by the scripts' "GetMaxProfilesCount".
  virtual int GetMaxProfilesCount() = 0;
  // Null while there is no audio manager.
  virtual IVolumeCategories* GetVolumeCategories() = 0;
};

}  // namespace ORN
