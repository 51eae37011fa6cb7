// Saves the players of a players' folder over and over until it is killed. Each round
// sets the player's state "round" (owner "game") one higher and a filler of changing
// length, saves the profile (the current one with snapshots), and then writes
// "<player index> <round>" on a line to its standard output.
//
//   profile_save_probe FOLDER     (the players are in FOLDER/Players)

#include <unistd.h>

#include <memory>
#include <string>

#include "Engine/LowLevelEngine.h"
#include "Management/Screens/GameManager.h"
#include "tests/Management/PlayerData/PlayerDataFakes.h"

int main(int argc, char** argv) {
  using namespace ORN;
  if (argc != 2) return 2;
  Test::Calls calls;
  Test::SettingsLLE lle(calls);
  Test::RecordingVolumes volumes(calls);
  SetLowLevelEngine(&lle);
  CGameManager manager(std::make_unique<Test::TestHost>(lle, volumes, calls, argv[1]));
  manager.LoadPlayers();
  manager.SetSnapshotsEnabled(true);
  for (;;) {
    for (std::size_t index = 0; index < manager.GetPlayers().size(); ++index) {
      CPlayerProfile& player = *manager.GetPlayers()[index];
      const auto record = player.GetState("round", "game");
      const unsigned long round = (record ? std::stoul(record->GetAt(0)) : 0) + 1;
      player.SetState("round", std::to_string(round), "game");
      player.SetState("filler", std::string(round % 512, 'x'), "game");
      if (!manager.SavePlayer(player)) return 1;
      const std::string line = std::to_string(index) + " " + std::to_string(round) + "\n";
      if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    calls.clear();
  }
}
