/*
 * Builds a player from given values or from a stored tree. For a tree, the base loads its part
 * first; then the name, the current mark and the settings are taken over. What is absent or does
 * not convert keeps the value the members started with.
 */
#include "Management/Screens/PlayerProfile.h"

#include <boost/property_tree/ptree.hpp>

#include "Management/Screens/ProfileRecord.h"
#include "Management/Screens/TreeValues.h"

namespace ORN {

CPlayerProfile::CPlayerProfile(const std::filesystem::path& path, const std::string& name,
                               const SPlayerSettings& settings)
    : CGameState(path), name_(name), settings_(settings) {}

CPlayerProfile::CPlayerProfile(const std::filesystem::path& path, const std::string& defaultName,
                               const JsonTree& tree)
    : CGameState(path), name_(defaultName) {
  Load(tree);
  if (const auto name = tree.get_optional<std::string>("GameData.Name")) {
    // A profile must name somebody: an empty stored name counts as none.
    if (!name->empty()) name_ = *name;
  }
  if (const auto current = tree.get_optional<std::string>("GameData.Current")) {
    if (const auto value = ParseTreeBool(*current)) isCurrent_ = *value;
  }
  // Replaces single fields, so a partly filled settings section is enough.
  ReadSettings(settings_, tree);
}

}  // namespace ORN
