// Player profiles and game-state files: any bytes parsed as JSON, checked against the
// profile checksum, read into game states and settings, and written back. Whatever the
// reader accepts must be writable again and read back as the same tree, and a profile
// made of what was read must always be writable and pass its own checksum.

#include <boost/property_tree/ptree.hpp>
#include <cstdlib>
#include <string>

#include "Engine/Saving/GameState.h"
#include "Management/Screens/JsonText.h"
#include "Management/Screens/PlayerSettings.h"
#include "Management/Screens/ProfileRecord.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The text of a profile as the game writes it: its game states, name and settings, with
// the checksum.
std::string ProfileText(const ORN::CGameState& state, const std::string& name, const ORN::SPlayerSettings& settings) {
  ORN::JsonTree tree;
  state.Save(tree);
  tree.put("GameData.Name", name);
  tree.put("GameData.Current", "true");
  ORN::WriteSettings(settings, tree);
  std::string text;
  if (!ORN::PutProfileChecksum(tree, nullptr) || !ORN::SerializeJsonText(tree, &text, nullptr)) std::abort();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ORN::JsonTree tree;
  if (!ORN::ParseJsonText(ORN::Fuzz::Text(data, size), &tree, nullptr)) return 0;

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

  ORN::JsonTree reread;
  const std::string profile = ProfileText(state, tree.get<std::string>("GameData.Name", "fuzz"), settings);
  if (!ORN::ParseJsonText(profile, &reread, nullptr) || ORN::IsProfileTreeCorrupted(reread, "GameData")) std::abort();
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  ORN::CGameState state("seed.save");
  state.AddState("key", "caf\xE9", "room");
  state.AddState("key", "x/\"y\"\t", "room");
  state.AddState("door", "open", "");
  state.SetSnapshotCounter(42);
  ORN::SPlayerSettings settings;
  settings.soundVolume_ = 0.25f;
  settings.difficulty_ = ORN::EDifficulty::Hard;
  seeds.Add("profile.save", ProfileText(state, "Zo\xEB", settings));
  ORN::CGameState empty("seed.save");
  empty.AddState("k", "v", "");
  seeds.Add("array.save", ProfileText(empty, "\xC0\xED\xED\xE0", ORN::SPlayerSettings()));
  seeds.Add("spaced.save",
            "\xEF\xBB\xBF{ \"GameData\" : {\r\n \"Name\" : \"\\u0041nna\",\n \"Settings\" : { \"FullScreen\" : \"1\" } },"
            " \"CRC\" : \"-1\" }\n");
  seeds.Add("escapes.save", R"({"GameData":{"State":{"o":{"k":"\u20AC\uD83D\uDE00\uDC00\u0000\/"}}},"CRC":"5"})");
  seeds.Add("values.save", R"({"GameData":{"SnapshotCounter":"-1","Settings":{"SoundVolume":"nan","Difficulty":"1e9"}},)"
                           R"("State":[1,2.5e-3,true,false,null,{}]})");
  seeds.Add("truncated.save", R"({"GameData":{"State":{"room":{"key":"a","ke)");
  seeds.Add("deep.save", std::string(300, '[') + std::string(300, ']'));
  seeds.Add("empty.save", "");
}
