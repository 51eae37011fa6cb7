/*
 * Fills the engine's settings from JSON over built-in defaults. `Load` first has the base class
 * replace the shared tree, then copies the values out, so later loads of other records do not
 * affect them.
 */
#include "Engine/Config/EngineConfig.h"

namespace ORN {

SEngineConfig::SEngineConfig()
    : SCommonConfig(kJson),
      applicationFolderName_("Vandrel Studios Application"),
      studioFolderName_("Vandrel Studios"),
      isPortalBuild_(false),
      isSurveyMode_(false),
      isCE_(false),
      aspectRatioCorrection_(false) {}

void SEngineConfig::Load(const std::filesystem::path& path) {
  // If reading fails, this throws and the fields below keep their values.
  SCommonConfig::Load(path);
  applicationFolderName_ = GetString("config.application_folder_name", applicationFolderName_);
  studioFolderName_ = GetString("config.studio_folder_name", studioFolderName_);
  isPortalBuild_ = GetBool("config.is_portal_build", isPortalBuild_);
  isSurveyMode_ = GetBool("config.is_survey_mode", isSurveyMode_);
  isCE_ = GetBool("config.is_ce", isCE_);
  packPassword_ = GetString("config.pack_password", packPassword_);
  aspectRatioCorrection_ = GetBool("config.aspect_ratio_correction", aspectRatioCorrection_);
}

}  // namespace ORN
