#pragma once
// "streaming_config.xml": how the game behaves under a streaming service (command-line
// switch "-streaming"): which options the player may touch, the frame rate, the splash
// screens and the log paths.

#include <string>
#include <vector>

#include "Engine/Config/CommonConfig.h"

namespace ORN {

struct SStreamingConfig : public SCommonConfig {
 public:
  SStreamingConfig();

  // A key missing from the file keeps its value; a file without the element
  // SplashScreens raises "No such node".
  void Load(const std::filesystem::path& path) override;

  const std::string& GetLogFilePath() const { return logFilePath_; }
  const std::string& GetCachedFilePath() const { return cachedFilePath_; }
  const std::vector<std::string>& GetSplashScreens() const { return splashScreens_; }
  int GetFPS() const { return fps_; }
  bool IsForceCustomCursor() const { return forceCustomCursor_; }
  bool IsLoggingEnabled() const { return loggingEnabled_; }
  bool IsOptionsMenuButtonEnabled() const { return optionsMenuButtonEnabled_; }
  bool IsSoundVolumeEnabled() const { return soundVolumeEnabled_; }
  bool IsMusicVolumeEnabled() const { return musicVolumeEnabled_; }
  bool IsVoiceVolumeEnabled() const { return voiceVolumeEnabled_; }
  bool IsUseCustomCursorEnabled() const { return useCustomCursorEnabled_; }
  bool IsFullScreenEnabled() const { return fullScreenEnabled_; }
  bool IsAspectRatioEnabled() const { return aspectRatioEnabled_; }
  bool IsChangeModeEnabled() const { return changeModeEnabled_; }
  bool IsExternalLinksEnabled() const { return externalLinksEnabled_; }

 private:
  std::string logFilePath_;
  std::string cachedFilePath_;
  std::vector<std::string> splashScreens_;
  int fps_;
  bool forceCustomCursor_;
  bool loggingEnabled_;
  bool optionsMenuButtonEnabled_;
  bool soundVolumeEnabled_;
  bool musicVolumeEnabled_;
  bool voiceVolumeEnabled_;
  bool useCustomCursorEnabled_;
  bool fullScreenEnabled_;
  bool aspectRatioEnabled_;
  bool changeModeEnabled_;
  bool externalLinksEnabled_;
};

}  // namespace ORN
