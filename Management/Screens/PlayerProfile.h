#pragma once
// One player: the game states (the base, what scripts receive as the player's game
// state), the name, the settings, and whether the player was current when the profile
// was written.

#include <filesystem>
#include <string>

#include "Engine/Saving/GameState.h"
#include "Management/Screens/JsonText.h"
#include "Management/Screens/PlayerSettings.h"

namespace ORN {

class CPlayerProfile : public CGameState {
 public:
  // A new player with empty game states.
  CPlayerProfile(const std::filesystem::path& path, const std::string& name, const SPlayerSettings& settings);
  // A player read from a profile's tree: its game states and snapshot counter, its name
  // ("GameData.Name", else the default name), its current mark and every setting present.
  CPlayerProfile(const std::filesystem::path& path, const std::string& defaultName, const JsonTree& tree);

  std::string name_;
  SPlayerSettings settings_;
  bool isCurrent_ = false;
};

}  // namespace ORN
