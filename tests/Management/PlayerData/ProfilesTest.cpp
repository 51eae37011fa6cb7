// Profile files: their exact text and checksum, the rules by which the players' folder is
// read at start-up (in name order), the snapshot copies, and the files that a player's
// name may and may not touch.

#include "tests/Management/PlayerData/PlayerDataTestSupport.h"
#include "tests/support/FileLimits.h"
#include "tests/support/FileModes.h"
#include "tests/support/PlayerFiles.h"
#include "tests/support/SpecialFiles.h"

namespace ORN {
namespace Test {
namespace {

class Profiles : public PlayerDataTest {
 protected:
  void Profile(const std::string& fileName, const std::string& gameData) {
    WriteFile(Players() / fileName, ProfileFileText(gameData));
  }
  std::string File(const std::string& fileName) const { return ReadFile(Players() / fileName); }
  bool Has(const std::string& fileName) const { return std::filesystem::exists(Players() / fileName); }
};

constexpr const char* kDefaultSettings =
    R"("Settings":{"SoundVolume":"0.5","VoiceVolume":"0.5","MusicVolume":"0.5","FullScreen":"false",)"
    R"("CustomCursor":"true","AspectRatio":"false","Difficulty":"0"})";

TEST_F(Profiles, ASavedProfileIsTheExactTextWithItsChecksumAndLoadsBack) {
  NewManager().AddPlayer("Zo\xEB");
  manager->AddPlayer("\xC0\xED\xED\xE0");  // bytes of a Cyrillic name
  manager->SetCurrPlayer("Zo\xEB");
  CPlayerProfile& zoe = *manager->GetCurrentPlayer();
  zoe.AddState("key", "caf\xE9", "room");
  zoe.AddState("key", "x/\"y\"", "room");
  manager->SetSoundVolume(0.25f);
  manager->SetMusicVolume(0.1f);
  manager->SetDifficulty(EDifficulty::Advanced);
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  ASSERT_TRUE(manager->SavePlayer(*manager->GetPlayers()[1]));

  EXPECT_EQ(File("Zo\xC3\xAB.save"),
            ProfileFileText(R"({"State":{"room":{"key":"caf\u00E9","key":"x\/\"y\""}},"SnapshotCounter":"1",)"
                            R"("Name":"Zo\u00EB","Current":"true","Settings":{"SoundVolume":"0.25",)"
                            R"("VoiceVolume":"0.5","MusicVolume":"0.1","FullScreen":"false","CustomCursor":"true",)"
                            R"("AspectRatio":"false","Difficulty":"2"}})"));
  EXPECT_EQ(File("\xC3\x80\xC3\xAD\xC3\xAD\xC3\xA0.save"),
            ProfileFileText(R"({"SnapshotCounter":"1","Name":"\u00C0\u00ED\u00ED\u00E0","Current":"false",)" +
                            std::string(kDefaultSettings) + "}"));

  LoadedManager();
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Zo\xEB", "\xC0\xED\xED\xE0"}));
  ASSERT_EQ(manager->GetCurrPlayerName(), "Zo\xEB");
  const CPlayerProfile& loaded = *manager->GetCurrentPlayer();
  EXPECT_EQ(loaded.GetState("key", "room")->Values(), (std::vector<std::string>{"caf\xE9", "x/\"y\""}));
  EXPECT_EQ(loaded.settings_.soundVolume_, 0.25f);
  EXPECT_EQ(loaded.settings_.musicVolume_, 0.1f);
  EXPECT_EQ(loaded.settings_.difficulty_, EDifficulty::Advanced);
}

TEST_F(Profiles, StatesOfTheEmptyOwnerAloneAreAnArrayInBothTexts) {
  NewManager().AddPlayer("Al");
  manager->SetCurrPlayer("Al");
  manager->GetCurrentPlayer()->AddState("k", "v", "");
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  const std::string rest = R"("SnapshotCounter":"1","Name":"Al","Current":"true",)" + std::string(kDefaultSettings) + "}";
  // Four spaces in the checksum's text, whose root is "GameData"; eight in the file.
  const std::string checked = R"({"State":[{"k":"v"}    ],)" + rest;
  EXPECT_EQ(File("Al.save"), R"({"GameData":{"State":[{"k":"v"}        ],)" + rest + R"(,"CRC":")" +
                                 SignedCrc(checked + "\n") + "\"}\n");
  LoadedManager();
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
  EXPECT_TRUE(manager->GetCurrentPlayer()->HasState("k", ""));
}

TEST_F(Profiles, DamagedProfilesAreSetAsideWithTheirSnapshots) {
  const std::string data = R"({"Name":"Case","Settings":{"Difficulty":"1"}})";
  const std::string good = ProfileFileText(data);
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  std::string negative;  // a valid profile whose checksum has its top bit set
  for (int i = 0; negative.empty(); ++i) {
    const std::string candidate = R"({"Name":"Case","Settings":{"Difficulty":")" + std::to_string(i) + "\"}}";
    if (SignedCrc(candidate + "\n")[0] == '-') negative = ProfileFileText(candidate);
  }
  const struct {
    const char* what;
    std::string text;
    bool corrupt;          // checked normally
    bool unreadable;       // corrupt even when checks are off
  } cases[] = {
      {"intact", good, false, false},
      {"negative checksum", negative, false, false},
      {"spacing and line breaks", edited(",\"Settings\":{", " ,\r\n  \"Settings\" : {\n"), false, false},
      {"other escapes", edited("\"Case\"", "\"\\u0043ase\""), false, false},
      {"no GameData", "{\"Other\":\"1\"}\n", false, false},
      {"a value changed", edited("\"1\"", "\"2\""), true, false},
      {"a key changed", edited("Difficulty", "Difficultx"), true, false},
      {"a member added", edited("{\"Name\"", "{\"X\":\"1\",\"Name\""), true, false},
      {"checksum missing", edited(",\"CRC\":", ",\"Sum\":"), true, false},
      {"checksum not a number", "{\"GameData\":" + data + ",\"CRC\":\"abc\"}", true, false},
      {"truncated", good.substr(0, good.size() / 2), true, true},
      {"empty", "", true, true},
      {"not JSON", std::string("\x00\xFF\x13garbage", 10), true, true},
  };
  for (const bool ignoreChecks : {false, true}) {
    for (const auto& c : cases) {
      manager.reset();
      std::filesystem::remove_all(Players());
      Profile("Good.save", R"({"Name":"Good","Current":"true"})");
      WriteFile(Players() / "Case.save", c.text);
      WriteFile(Players() / "Case_save_0001.save", "snapshot");
      lle.settings["Debug.IgnoreProfileCorruption"] = ignoreChecks ? 1 : 0;
      LoadedManager();
      const bool discarded = ignoreChecks ? c.unreadable : c.corrupt;
      const std::string what = std::string(c.what) + (ignoreChecks ? " (checks off)" : "");
      EXPECT_EQ(manager->IsPlayerExist("Case"), !discarded) << what;
      EXPECT_EQ(manager->lastPlayersLoadResult_, discarded ? "Case" : "") << what;
      EXPECT_EQ(manager->GetCurrPlayerName(), "Good") << what;
      if (discarded) {
        EXPECT_EQ(Files(), (std::vector<std::string>{"Case.save.corrupt", "Case_save_0001.save.corrupt", "Good.save"}))
            << what;
        EXPECT_EQ(File("Case.save.corrupt"), c.text) << what;
      } else {
        EXPECT_EQ(Files(), (std::vector<std::string>{"Case.save", "Case_save_0001.save", "Good.save"})) << what;
      }
    }
  }
  // A profile without "GameData" is a player named after its file, with the defaults.
  manager.reset();
  std::filesystem::remove_all(Players());
  WriteFile(Players() / "Case.save", "{}");
  LoadedManager();
  ASSERT_EQ(manager->GetCurrPlayerName(), "Case");
  EXPECT_EQ(manager->GetCurrentPlayer()->settings_.soundVolume_, 0.5f);
  EXPECT_TRUE(manager->isCurrentProfileCorrupted_);
}

TEST_F(Profiles, TheFolderIsReadInNameOrderWithItsRules) {
  Profile("Anna.save", R"({"Name":"Anna"})");
  Profile("Bob.save", R"({"Name":"Bob","Current":"true"})");
  Profile("Bob_save_0001.save", R"({"Name":"Bob snapshot"})");
  Profile("Carl.save", R"({"Name":"Carl","Current":"true"})");
  Profile("Dora.SAVE", R"({"Name":"Dora"})");
  Profile("anna.save", R"({"Name":"anna"})");
  Profile("old.save", R"({"Name":"Eve"})");
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Anna", "Bob", "Carl", "Eve"}));
  EXPECT_EQ(manager->GetCurrPlayerName(), "Bob");  // the first marked profile
  EXPECT_FALSE(manager->GetPlayers()[2]->isCurrent_);
  EXPECT_EQ(manager->lastPlayersLoadResult_, "anna");
  EXPECT_FALSE(manager->isCurrentProfileCorrupted_);
  // The renamed profile is written under its name, the old file goes only then; the
  // rename had every player saved, so Carl's file no longer claims to be current.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Anna.save", "Bob.save", "Bob_save_0001.save", "Carl.save", "Dora.SAVE",
                                               "Eve.save", "anna.save.discarded"}));
  EXPECT_NE(File("Carl.save").find("\"Current\":\"false\""), std::string::npos);
  EXPECT_NE(File("Eve.save").find("\"Name\":\"Eve\""), std::string::npos);

  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Anna", "Bob", "Carl", "Eve"}));
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
}

TEST_F(Profiles, TheProfileLimitDiscardsTheLastInNameOrder) {
  Profile("A.save", R"({"Name":"A"})");
  Profile("B.save", R"({"Name":"B"})");
  Profile("C.save", R"({"Name":"C"})");
  WriteFile(Players() / "D.save", "{");
  maxProfiles = 2;
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(manager->lastPlayersLoadResult_, "C|D");
  EXPECT_TRUE(manager->isCurrentProfileCorrupted_);  // none was marked: the first became current
  EXPECT_EQ(manager->GetCurrPlayerName(), "A");
  EXPECT_TRUE(Has("C.save.discarded"));

  // A limit below one is no limit: nothing is discarded.
  maxProfiles = 0;
  std::filesystem::rename(Players() / "C.save.discarded", Players() / "C.save");
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(Reported("GetMaxProfilesCount answered 0: no limit is applied and every profile is kept."));
}

TEST_F(Profiles, AProfileLeftAsItsTemporaryFileIsFound) {
  // A crash after writing a new profile, before the rename.
  WriteFile(Players() / "New.save.tmp", ProfileFileText(R"({"Name":"New","Current":"true"})"));
  // A damaged profile beside a good temporary file.
  WriteFile(Players() / "Mended.save", "{\"GameData\":{\"Na");
  WriteFile(Players() / "Mended.save.tmp", ProfileFileText(R"({"Name":"Mended"})"));
  // A temporary file cut short, alone.
  WriteFile(Players() / "Torn.save.tmp", "{\"GameData\":");
  // A damaged profile beside a named pipe under the temporary file's name, which is passed
  // over, never waited on.
  WriteFile(Players() / "Piped.save", "{\"GameData\":{\"Na");
  CNamedPipe pipe(Players() / "Piped.save.tmp");
  LoadedManager();
  EXPECT_FALSE(pipe.WasWaitedOn());
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Mended", "New"}));
  EXPECT_EQ(manager->GetCurrPlayerName(), "New");
  EXPECT_EQ(manager->lastPlayersLoadResult_, "Piped|Torn");
  EXPECT_TRUE(LoggedWarning("Trying to read temporary player file."));
  EXPECT_TRUE(LoggedWarning(Players().generic_string() + "/Piped.save.tmp: cannot open file: a named pipe, not a file"))
      << Log();
  // The pipe goes aside with the damaged profile, unread.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Mended.save", "Mended.save.corrupt", "New.save", "Piped.save.corrupt",
                                               "Piped.save.tmp.corrupt", "Torn.save.corrupt"}));
  EXPECT_TRUE(std::filesystem::is_fifo(Players() / "Piped.save.tmp.corrupt"));
  EXPECT_EQ(File("Mended.save.corrupt"), "{\"GameData\":{\"Na");
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Mended", "New"}));
}

// A profile far larger than any real one is damaged: it is refused unread, with its size, and
// set aside as a damaged profile is, nothing deleted; a good temporary twin takes its place.
TEST_F(Profiles, AProfileFarTooLargeIsSetAsideUnread) {
  MakeSparseFile(Players() / "Mary.save");
  MakeSparseFile(Players() / "Mary.save.tmp");
  MakeSparseFile(Players() / "Mended.save");
  WriteFile(Players() / "Mended.save.tmp", ProfileFileText(R"({"Name":"Mended","Current":"true"})"));
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"Mended"}));
  EXPECT_EQ(manager->GetCurrPlayerName(), "Mended");
  EXPECT_EQ(manager->lastPlayersLoadResult_, "Mary");
  const std::string tooLarge =
      ": read error: File too large: 68719476736 bytes, more than the 16777216 bytes such a file may hold";
  for (const char* name : {"Mary.save", "Mary.save.tmp", "Mended.save"}) {
    EXPECT_TRUE(LoggedWarning(Players().generic_string() + "/" + name + tooLarge)) << name << "\n" << Log();
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"Mary.save.corrupt", "Mary.save.tmp.corrupt", "Mended.save",
                                               "Mended.save.corrupt"}));
  for (const char* name : {"Mary.save.corrupt", "Mary.save.tmp.corrupt", "Mended.save.corrupt"}) {
    EXPECT_EQ(std::filesystem::file_size(Players() / name), kHugeFileSize) << name;
  }
}

TEST_F(Profiles, NamesNeverReachOtherPlayersFiles) {
  const std::vector<std::string> names = {"../evil", "a/b", "x\\y", "Bob_save_0001", "%41", "A", "tab\tname", ".",
                                          "..", "Bob_save"};
  Profile("Bob_save_0001.save", R"({"Name":"Bob"})");  // the first snapshot of a player "Bob"
  NewManager();
  for (const auto& name : names) manager->AddPlayer(name);
  for (const auto& player : manager->GetPlayers()) ASSERT_TRUE(manager->SavePlayer(*player)) << player->name_;
  manager->AddPlayer("");
  EXPECT_TRUE(Reported("A player cannot be added without a name."));

  EXPECT_EQ(Files().size(), names.size() + 1);
  EXPECT_EQ(File("Bob_save_0001.save"), ProfileFileText(R"({"Name":"Bob"})"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_TRUE(entry.path().filename() == "Players") << entry.path();  // nothing outside the folder
  }
  LoadedManager();
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(PlayerNames(), sorted);
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");

  manager->DeletePlayer("Bob_save_0001");
  manager->DeletePlayer("Bob_save");
  EXPECT_EQ(File("Bob_save_0001.save"), ProfileFileText(R"({"Name":"Bob"})"));
  EXPECT_EQ(Files().size(), names.size() - 1);
}

TEST_F(Profiles, RenamesNeverOverwriteAnotherPlayersProfile) {
  // Two profiles that each carry the other's name, and a chain of two renames.
  Profile("x.save", R"({"Name":"y","Current":"true"})");
  Profile("y.save", R"({"Name":"x"})");
  Profile("p.save", R"({"Name":"q"})");
  Profile("q.save", R"({"Name":"r"})");
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"q", "r", "x", "y"}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"q.save", "r.save", "x.save", "y.save"}));
  EXPECT_NE(File("q.save").find("\"Name\":\"q\""), std::string::npos);
  EXPECT_NE(File("r.save").find("\"Name\":\"r\""), std::string::npos);
  EXPECT_NE(File("x.save").find("\"Name\":\"y\""), std::string::npos);  // the swap stays as it was
  EXPECT_TRUE(LoggedWarning("y keeps the file x.save: the file of the name belongs to another profile."));

  // Deleting one of the swapped players takes its own file only.
  manager->DeletePlayer("x");
  EXPECT_FALSE(Has("y.save"));
  LoadedManager();
  EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"q", "r", "y"}));
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
}

TEST_F(Profiles, SnapshotsEndWithTheNewest) {
  NewManager().AddPlayer("Anna");
  manager->AddPlayer("Bob");
  manager->SetCurrPlayer("Anna");
  manager->SetSnapshotsEnabled(true);
  manager->GetCurrentPlayer()->SetSnapshotCounter(3);
  WriteFile(Players() / "Anna_save_0004.save", "stale");
  WriteFile(Players() / "Anna_save_0005.save", "stale");
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  EXPECT_NE(File("Anna.save").find("\"SnapshotCounter\":\"3\""), std::string::npos);
  EXPECT_EQ(File("Anna_save_0003.save"), File("Anna.save"));
  EXPECT_FALSE(Has("Anna_save_0004.save") || Has("Anna_save_0005.save"));
  EXPECT_EQ(manager->GetCurrentPlayer()->GetSnapshotCounter(), 4u);
  ASSERT_TRUE(manager->SavePlayer(*manager->GetPlayers()[1]));  // not current: no snapshot
  EXPECT_FALSE(Has("Bob_save_0001.save"));

  // Cheat players keep snapshots whatever the switch.
  manager->SetSnapshotsEnabled(false);
  manager->AddPlayer("BoldFox01");
  manager->SetCurrPlayer("BoldFox01");
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  EXPECT_TRUE(Has("BoldFox01_save_0001.save"));

  // A player's deletion takes the profile, its temporary twin, what a killed save left
  // and its snapshots.
  WriteFile(Players() / "Anna.save.tmp", "left behind");
  WriteFile(Players() / ".Anna.save.0123456789abcdef.orn-tmp", "left by a killed save");
  WriteFile(Players() / "Anna_save_0001.save", "older");
  WriteFile(Players() / "Anna_save_0002.save", "older");
  manager->DeletePlayer("Anna");
  EXPECT_EQ(Files(), (std::vector<std::string>{"Bob.save", "BoldFox01.save", "BoldFox01_save_0001.save"}));
  // A new player of a former name starts without the former one's files.
  WriteFile(Players() / "Cleo.save", "old");
  WriteFile(Players() / "Cleo.save.tmp", "old");
  WriteFile(Players() / "Cleo_save_0001.save", "old");
  manager->AddPlayer("Cleo");
  EXPECT_EQ(Files(), (std::vector<std::string>{"Bob.save", "BoldFox01.save", "BoldFox01_save_0001.save"}));
}

// A profile its owner made private stays private through every save, and so do its
// snapshots, which hold the same data; a new profile gets the mode a plain create gives.
TEST_F(Profiles, APrivateProfileStaysPrivateWithItsSnapshots) {
  const CUmask umask(022);
  NewManager().AddPlayer("Anna");
  manager->SetCurrPlayer("Anna");
  manager->SetSnapshotsEnabled(true);
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  EXPECT_EQ(ModeOf(Players() / "Anna.save"), 0644u);
  EXPECT_EQ(ModeOf(Players() / "Anna_save_0001.save"), 0644u);

  std::filesystem::permissions(Players() / "Anna.save",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  for (const char* snapshot : {"Anna_save_0002.save", "Anna_save_0003.save"}) {
    ASSERT_TRUE(manager->SaveCurrentPlayer());
    EXPECT_EQ(ModeOf(Players() / "Anna.save"), 0600u);
    EXPECT_EQ(File(snapshot), File("Anna.save"));
    EXPECT_EQ(ModeOf(Players() / snapshot), 0600u) << snapshot;
  }
  LoadedManager();
  EXPECT_EQ(PlayerNames(), std::vector<std::string>{"Anna"});
}

// What the game saves, it reads back: profiles are read under the bound of profiles, so a
// save whose file would be one byte beyond it is refused and reported, the previous file
// kept whole and the player there at the next start; a file of exactly the bound is saved,
// copied as a snapshot, and read back.
TEST_F(Profiles, AProfileIsSavedOnlyWhenItCanBeReadBack) {
  constexpr std::size_t kBound = std::size_t{16} << 20;
  NewManager().AddPlayer("Anna");
  manager->SetCurrPlayer("Anna");
  manager->GetCurrentPlayer()->SetState("big", "x", "room");
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  const std::string small = File("Anna.save");
  // The file a value makes: the "GameData" text with it, and its checksum.
  const std::string prefix = "{\"GameData\":";
  const std::size_t value = small.find("\"big\":\"x\"") + 7;
  const std::string gameData = small.substr(prefix.size(), small.rfind(",\"CRC\":") - prefix.size());
  const auto fileFor = [&](const std::string& big) {
    return ProfileFileText(gameData.substr(0, value - prefix.size()) + big +
                           gameData.substr(value + 1 - prefix.size()));
  };
  // A value of plain letters that makes the file the size asked. Around the value and the
  // checksum, whose length varies with the value, the file stays the same.
  const std::size_t frame = small.size() - 1 - SignedCrc(gameData + "\n").size();
  const auto valueFor = [&](std::size_t fileSize) {
    for (const std::size_t checksum : {10, 11, 9, 8, 7, 6, 5, 4, 3, 2, 1}) {
      for (char last = 'a'; last <= 'z'; ++last) {
        const std::string big = std::string(fileSize - frame - checksum - 1, 'x') + last;
        if (fileFor(big).size() == fileSize) return big;
      }
    }
    return std::string();
  };
  const std::string over = valueFor(kBound + 1);
  const std::string atBound = valueFor(kBound);
  ASSERT_FALSE(over.empty() || atBound.empty());

  manager->SetSnapshotsEnabled(true);
  manager->GetCurrentPlayer()->SetState("big", over, "room");
  const std::size_t logSize = Log().size();
  EXPECT_FALSE(manager->SaveCurrentPlayer());
  EXPECT_TRUE(Reported(Players().generic_string() +
                       "/Anna.save is not saved: File too large: 16777217 bytes, more than the 16777216 bytes such a "
                       "file may hold"))
      << Log().substr(logSize, 2000);
  EXPECT_TRUE(Reported("Anna - the profile was not saved; its file keeps the previous save."));
  EXPECT_EQ(Log().find("doesn't exist", logSize), std::string::npos);
  // (Files of 16 MiB are compared as a whole, never printed.)
  EXPECT_TRUE(File("Anna.save") == small) << File("Anna.save").size() << " bytes";
  EXPECT_EQ(Files(), std::vector<std::string>{"Anna.save"});
  LoadedManager();
  ASSERT_EQ(manager->GetCurrPlayerName(), "Anna");
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
  EXPECT_EQ(manager->GetCurrentPlayer()->GetState("big", "room")->Values(), std::vector<std::string>{"x"});

  manager->SetSnapshotsEnabled(true);
  manager->GetCurrentPlayer()->SetState("big", atBound, "room");
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  EXPECT_TRUE(File("Anna.save") == fileFor(atBound)) << File("Anna.save").size() << " bytes";
  EXPECT_TRUE(File("Anna_save_0001.save") == File("Anna.save"));
  LoadedManager();
  ASSERT_EQ(manager->GetCurrPlayerName(), "Anna");
  EXPECT_EQ(manager->lastPlayersLoadResult_, "");
  const CGameState::CGameStateRecord* loaded = manager->GetCurrentPlayer()->GetState("big", "room");
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Values() == std::vector<std::string>{atBound});
}

TEST_F(Profiles, AFailedSaveKeepsThePreviousFileAndSaysSo) {
  NewManager().AddPlayer("Anna");
  manager->SetCurrPlayer("Anna");
  manager->SetSnapshotsEnabled(true);
  ASSERT_TRUE(manager->SaveCurrentPlayer());
  const std::string saved = File("Anna.save");
  manager->SetDifficulty(EDifficulty::Hard);
  {
    CNoNewFiles none;  // the write cannot start
    EXPECT_FALSE(manager->SaveCurrentPlayer());
  }
  EXPECT_TRUE(Reported("Anna - the profile was not saved; its file keeps the previous save."));
  EXPECT_EQ(File("Anna.save"), saved);
  EXPECT_FALSE(Has("Anna_save_0002.save"));
  EXPECT_TRUE(manager->SaveCurrentPlayer());
  EXPECT_NE(File("Anna.save").find("\"Difficulty\":\"3\""), std::string::npos);
}

}  // namespace
}  // namespace Test
}  // namespace ORN
