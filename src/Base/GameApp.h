#pragma once
// The game's application: the engine with the game's sizes, build flags, resources and
// script classes.

#include "Engine/Engine.h"

class CGameApp : public ORN::CEngine {
 public:
  explicit CGameApp(bool streamingMode);

  // A build for players (configured with ORN_RELEASE_BUILD); the developers' build opens
  // the console with its key.
  bool IsReleaseBuild() const override { return ORN_RELEASE_BUILD != 0; }
  bool AreCheatsForbidden() const override { return false; }
  bool IsConfidentialBuild() const override { return false; }
  bool IsCreditsVariant() const override { return false; }
  int GetResourceIdByName(const std::string& name) const override;
  std::string GetVersion() const override { return "Nov 11 2013"; }
  std::string GetBuildDate() const override { return "Nov 11 2013"; }
};
