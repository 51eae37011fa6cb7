#pragma once
// "config.json": the folders under which the game keeps its per-user data, and which
// kind of build this is.

#include <string>

#include "Engine/Config/CommonConfig.h"

namespace ORN {

struct SEngineConfig : public SCommonConfig {
 public:
  SEngineConfig();

  // A key missing from the file keeps its value.
  void Load(const std::filesystem::path& path) override;

  const std::string& GetApplicationFolderName() const { return applicationFolderName_; }
  const std::string& GetStudioFolderName() const { return studioFolderName_; }
  bool IsPortalBuild() const { return isPortalBuild_; }
  bool IsSurveyMode() const { return isSurveyMode_; }
  bool IsCE() const { return isCE_; }
  // The password the game's packs were made with; empty means the program's default.
  // Never logged.
  const std::string& GetPackPassword() const { return packPassword_; }
  // Whether the picture keeps its shape in full screen (letterboxed) until the player's
  // settings file says otherwise.
  bool IsAspectRatioCorrectedByDefault() const { return aspectRatioCorrection_; }

 private:
  std::string applicationFolderName_;
  std::string studioFolderName_;
  bool isPortalBuild_;
  bool isSurveyMode_;
  bool isCE_;
  std::string packPassword_;
  bool aspectRatioCorrection_;
};

}  // namespace ORN
