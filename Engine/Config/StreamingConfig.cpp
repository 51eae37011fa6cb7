/*
 * Fills the streaming settings from XML over defaults that leave the options enabled. `Load` reads
 * the file into the shared tree and copies the values out at once, before another record can
 * replace that tree.
 */
#include "Engine/Config/StreamingConfig.h"

namespace ORN {
namespace {

const std::string kRoot = "StreamingServiceConfiguration.";
// Built from `kRoot`, so it must stay below it: constants in one source file are initialised in
// order.
const std::string kInterface = kRoot + "UserInterfaceConfiguration.";

}  // namespace

SStreamingConfig::SStreamingConfig()
    : SCommonConfig(kXml),
      fps_(60),
      forceCustomCursor_(false),
      loggingEnabled_(true),
      optionsMenuButtonEnabled_(true),
      soundVolumeEnabled_(true),
      musicVolumeEnabled_(true),
      voiceVolumeEnabled_(true),
      useCustomCursorEnabled_(true),
      fullScreenEnabled_(true),
      aspectRatioEnabled_(true),
      changeModeEnabled_(true),
      externalLinksEnabled_(true) {}

void SStreamingConfig::Load(const std::filesystem::path& path) {
  SCommonConfig::Load(path);
  optionsMenuButtonEnabled_ = GetBool(kInterface + "OptionsMenuButtonEnabled", optionsMenuButtonEnabled_);
  soundVolumeEnabled_ = GetBool(kInterface + "SoundVolumeEnabled", soundVolumeEnabled_);
  musicVolumeEnabled_ = GetBool(kInterface + "MusicVolumeEnabled", musicVolumeEnabled_);
  voiceVolumeEnabled_ = GetBool(kInterface + "VoiceVolumeEnabled", voiceVolumeEnabled_);
  useCustomCursorEnabled_ = GetBool(kInterface + "UseCustomCursorEnabled", useCustomCursorEnabled_);
  fullScreenEnabled_ = GetBool(kInterface + "FullScreenEnabled", fullScreenEnabled_);
  aspectRatioEnabled_ = GetBool(kInterface + "AspectRatioEnabled", aspectRatioEnabled_);
  changeModeEnabled_ = GetBool(kInterface + "ChangeModeEnabled", changeModeEnabled_);
  externalLinksEnabled_ = GetBool(kInterface + "ExternalLinksEnabled", externalLinksEnabled_);
  // Text that is not a whole number counts as missing: "60.5" leaves the current rate in place.
  fps_ = GetInt(kRoot + "FPS", fps_);
  forceCustomCursor_ = GetBool(kRoot + "ForceCustomCursor", forceCustomCursor_);
  // Unlike the other reads, this one throws when its element is missing. The values above are then
  // already taken over, while the log settings below keep theirs. An element without children
  // keeps the current list.
  splashScreens_ = GetStringList(kRoot + "SplashScreens", splashScreens_);
  loggingEnabled_ = GetBool(kRoot + "Logs.LoggingEnabled", loggingEnabled_);
  logFilePath_ = GetString(kRoot + "Logs.LogFilePath", logFilePath_);
  cachedFilePath_ = GetString(kRoot + "Logs.CachedFilePath", cachedFilePath_);
}

}  // namespace ORN
