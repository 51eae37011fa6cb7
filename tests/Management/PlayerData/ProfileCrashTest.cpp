// A process killed at a random moment while it saves profiles: every profile must still
// be a whole file with a valid checksum and load with its last or its previous content.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>

#include "Management/Screens/ProfileFiles.h"
#include "tests/Management/PlayerData/PlayerDataTestSupport.h"
#include "tests/support/PlayerFiles.h"

extern char** environ;

namespace ORN {
namespace Test {
namespace {

// Reads what the probe prints until the deadline (or, with `firstLine`, until it printed
// a whole line); false when the pipe closed first.
bool Drain(int fd, std::string& output, std::chrono::steady_clock::time_point deadline, bool firstLine) {
  char buffer[4096];
  while (!(firstLine && output.find('\n') != std::string::npos)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    pollfd pfd{fd, POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// Runs the probe on the folder; once it has completed its first save, lets it go on for
// the delay and kills it. Returns what it printed.
std::string RunProbeAndKill(const std::filesystem::path& folder, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  std::string program = ORN_PROFILE_SAVE_PROBE;
  std::string argument = folder.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string output;
  // The pipe is drained all along, so the probe never waits on a full pipe.
  if (spawned == 0 && Drain(fds[0], output, std::chrono::steady_clock::now() + std::chrono::seconds(60), true)) {
    Drain(fds[0], output, std::chrono::steady_clock::now() + delay, false);
  }
  if (spawned == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  char buffer[4096];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  return output;
}

class ProfileCrash : public PlayerDataTest {};

TEST_F(ProfileCrash, EveryProfileSurvivesAKillAtAnyMoment) {
  const std::vector<std::string> names = {"Bob", "Zo\xEB", "\xC0\xED\xED\xE0"};  // in name order
  NewManager();
  for (const auto& name : names) manager->AddPlayer(name);
  manager->SetCurrPlayer("Bob");
  for (const auto& player : manager->GetPlayers()) {
    player->SetState("round", "0", "game");
    ASSERT_TRUE(manager->SavePlayer(*player));
  }
  manager.reset();

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> moment(0, 20000);  // microseconds after the first save
  std::vector<unsigned long> last(names.size(), 0);
  unsigned long saves = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    const std::string output = RunProbeAndKill(dir.Path(), std::chrono::microseconds(moment(random)));
    std::istringstream lines(output);
    for (std::size_t index; lines >> index;) {
      unsigned long round = 0;
      lines >> round;
      ASSERT_LT(index, names.size());
      last[index] = round;
      ++saves;
    }
    const std::string context = "attempt " + std::to_string(attempt) + ", seed " + std::to_string(seed);

    // Every profile is a whole file, its checksum computed here without the engine's code.
    for (const auto& name : names) {
      const auto path = ProfilePathFor(Players(), name);
      const std::string text = ReadFile(path);
      const std::string head = "{\"GameData\":";
      const std::size_t tail = text.rfind(",\"CRC\":\"");
      ASSERT_TRUE(text.rfind(head, 0) == 0 && tail != std::string::npos) << context << "\n" << text;
      EXPECT_EQ(text, ProfileFileText(text.substr(head.size(), tail - head.size()))) << context;
    }
    // And loads with the last round its save completed, or the one being saved.
    LoadedManager();
    ASSERT_EQ(manager->lastPlayersLoadResult_, "") << context;
    ASSERT_EQ(PlayerNames(), names) << context;
    EXPECT_EQ(manager->GetCurrPlayerName(), "Bob") << context;
    for (std::size_t index = 0; index < names.size(); ++index) {
      const unsigned long round = std::stoul(manager->GetPlayers()[index]->GetState("round", "game")->GetAt(0));
      EXPECT_TRUE(round == last[index] || round == last[index] + 1)
          << context << ": " << names[index] << " holds round " << round << ", last saved " << last[index];
      last[index] = round;
    }
    manager.reset();
  }
  EXPECT_GE(saves, 40u) << "the probe did not save before it was killed";
}

}  // namespace
}  // namespace Test
}  // namespace ORN
