// Any bytes as a player profile or a game-state file: parsed as JSON, checked against the
// profile checksum, read into game states and settings, and written back. Whatever the
// reader accepts must be writable again and read back as the same tree, and a profile
// made of what was read must always be writable.

#include <boost/property_tree/ptree.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Saving/GameState.h"
#include "Management/Screens/JsonText.h"
#include "Management/Screens/PlayerSettings.h"
#include "Management/Screens/ProfileRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ORN::JsonTree tree;
  if (!ORN::ParseJsonText(text, &tree, nullptr)) return 0;

  std::string written;
  if (ORN::SerializeJsonText(tree, &written, nullptr)) {
    ORN::JsonTree again;
    if (!ORN::ParseJsonText(written, &again, nullptr) || !(again == tree)) std::abort();
  } else if (tree.data().empty()) {
    std::abort();  // only a document that is a bare value cannot be written back
  }

  ORN::IsProfileTreeCorrupted(tree, "GameData");
  ORN::CGameState state("fuzz.save");
  state.Load(tree);
  ORN::SPlayerSettings settings;
  ORN::ReadSettings(settings, tree);

  ORN::JsonTree profile;
  state.Save(profile);
  profile.put("GameData.Name", tree.get<std::string>("GameData.Name", "fuzz"));
  ORN::WriteSettings(settings, profile);
  std::string error;
  if (!ORN::PutProfileChecksum(profile, &error)) std::abort();
  std::string profileText;
  if (!ORN::SerializeJsonText(profile, &profileText, nullptr)) std::abort();
  ORN::JsonTree reread;
  if (!ORN::ParseJsonText(profileText, &reread, nullptr) || ORN::IsProfileTreeCorrupted(reread, "GameData")) {
    std::abort();
  }
  return 0;
}
