// The audio manager over OpenAL's null device: categories, loading from disk and packs,
// lookups by name, the current music and its end report, pausing everything, and the
// silent mode without a device.

#include <gtest/gtest.h>

#include "Audio/Sound.h"
#include "Audio/Track.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "lle/lle.h"
#include "tests/Audio/AudioTestSupport.h"
#include "tests/System/ScopedEnvironment.h"

namespace {

using ORN::EVolumeCategory;
using ORN::ETrackList;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. Each test
// starts with a fresh manager, log, Lua state and failure count.
class AudioManager : public ORN::Test::AudioTest {};

TEST_F(AudioManager, CategoriesAreLimitedGlideAtTheFadingRateAndStandStillWhilePaused) {
  // Setters limit to 0..1; ratios are stored as given; readers get the target.
  am->SetSoundVolume(1.5f);
  // Below the range, so it ends at 0; the sound volume above tries the other end.
  am->SetVoiceSoundVolume(-0.5f);
  am->TurnAmbientSoundVolumeTo(2.0f);
  Lua("AM:SetMusicVolumeRatio(2.0)");
  EXPECT_EQ(am->GetCategory(EVolumeCategory::Sound).current, 1.0f);
  EXPECT_EQ(am->GetVoiceSoundVolume(), 0.0f);
  EXPECT_EQ(am->GetAmbientSoundVolume(), 1.0f);
  EXPECT_EQ(am->GetCategory(EVolumeCategory::Music).ratio, 2.0f);
  // The music stands at 0.5 here, so the ratio of 2.0 brings it to 0.5 x 2.0 = 1.0. The ratio
  // itself may lie above 1, unlike the volumes.
  EXPECT_FLOAT_EQ(am->GetEffectiveVolume(EVolumeCategory::Music), 1.0f);

  // 0.2 a second: from 0.5 down to 0 in 2.5 seconds, exactly there and no further.
  am->TurnMusicVolumeTo(0.0f);
  // The getter already answers the target 0 although the glide has not moved yet; the current
  // value has to be read through GetCategory.
  EXPECT_EQ(am->GetMusicVolume(), 0.0f);
  Advance(2.4f);
  // 2.4 seconds at 0.2 a second take off 0.48, which leaves 0.02.
  EXPECT_NEAR(am->GetCategory(EVolumeCategory::Music).current, 0.02f, 1e-4f);
  // This step could take off 0.04, twice what is left, so the glide must stop at the target
  // instead of passing below it.
  Advance(0.2f);
  EXPECT_EQ(am->GetCategory(EVolumeCategory::Music).current, 0.0f);

  am->SetSoundVolume(0.5f);
  am->TurnSoundVolumeTo(1.0f);
  am->PauseAll();
  // Pausing twice must not nest: the single ResumeAll below has to end the pause.
  am->PauseAll();
  Advance(1.0f);
  EXPECT_EQ(am->GetCategory(EVolumeCategory::Sound).current, 0.5f);
  am->ResumeAll();
  EXPECT_FALSE(am->IsPaused());
  Advance(1.0f);
  // The glide goes on from where the pause held it: 0.5 + 1.0 x 0.2 = 0.7. The paused second is
  // not made up for.
  EXPECT_NEAR(am->GetCategory(EVolumeCategory::Sound).current, 0.7f, 1e-4f);
  // A rate of 0 would leave a glide standing for good; the manager raises it to its smallest rate,
  // 0.01.
  am->SetVolumeFadingRate(0.0f);
  EXPECT_EQ(am->GetVolumeFadingRate(), 0.01f);
  EXPECT_EQ(failures, 0) << Log();
}

// Each row sets the category volumes, runs one update and compares the volume the track applied.
// The product of category, ratio, track volume and envelope is limited to 1 and cut down to
// hundredths: ambient at 0.5 x 0.5 x 0.999 = 0.24975 gives 0.24.
TEST_F(AudioManager, ATrackSoundsAtItsCategoryTimesItsOwnVolumeInHundredths) {
  Lua("AM:LoadSound('s', '" + Clip("s.wav", 1.0) + "')");
  Lua("AM:LoadVoiceSound('v', '" + Clip("v.wav", 1.0) + "')");
  Lua("AM:LoadMusic('m', '" + Clip("m.ogg", 1.0) + "')");
  Lua("AM:LoadAmbientSound('a', '" + Clip("a.ogg", 1.0) + "')");
  // The four category volumes and the music ratio are set for each row; setup is Lua run after
  // them, and applied is the volume expected on the named track of the list.
  struct Case {
    const char* what;
    float sound, voice, music, ambient, musicRatio;
    const char* setup;
    ETrackList list;
    const char* track;
    float applied;
  };
  // The order of the rows matters where setup changes a track's own volume, because that volume
  // stays for the rows after it. The row that puts 'm' at 0.25 therefore follows the other rows
  // that read 'm'.
  const Case cases[] = {
      // 0.5 x 1 x 0.999 (the envelope's top) = 0.4995, rounded down.
      {"music at its category", 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, "", ETrackList::Music, "m", 0.49f},
      {"music ratio", 0.5f, 0.5f, 0.5f, 1.0f, 2.0f, "", ETrackList::Music, "m", 0.99f},
      {"sound volume above 1", 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, "AM:SetSoundTrackVolume('s', 2)", ETrackList::Sounds, "s",
       0.99f},
      {"applied volume limited to 1", 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, "AM:SetSoundTrackVolume('s', 3)",
       ETrackList::Sounds, "s", 1.0f},
      {"voice follows Voice only", 1.0f, 0.3f, 1.0f, 1.0f, 1.0f, "", ETrackList::Sounds, "v", 0.29f},
      {"ambient follows Sound and Ambient", 0.5f, 1.0f, 1.0f, 0.5f, 1.0f, "", ETrackList::Ambient, "a", 0.24f},
      {"music track volume", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, "AM:SetMusicTrackVolume('m', 0.25)", ETrackList::Music, "m",
       0.24f},
      {"silent category", 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, "", ETrackList::Ambient, "a", 0.0f},
  };
  // All categories and the ratio are set anew each time, so no row inherits them from the one
  // before.
  for (const Case& c : cases) {
    am->SetSoundVolume(c.sound);
    am->SetVoiceSoundVolume(c.voice);
    am->SetMusicVolume(c.music);
    am->SetAmbientSoundVolume(c.ambient);
    am->SetMusicVolumeRatio(c.musicRatio);
    Lua(c.setup);
    // An update of no length lets the tracks take up the new volumes without moving time on.
    am->Update(0.0f);
    EXPECT_FLOAT_EQ(am->LookUpTrack(c.list, c.track)->GetAppliedVolume(), c.applied) << c.what;
  }
  EXPECT_EQ(failures, 0) << Log();
}

// A second load under a taken name succeeds but changes nothing, while a load that fails returns
// false, leaves no entry under the name and reports the reason.
TEST_F(AudioManager, LoadingKeepsTheFirstFileAndReportsWhatCannotBeDecoded) {
  const std::string shortClip = Clip("short.wav", 0.5);
  EXPECT_EQ(LuaText("AM:LoadSound('s', '" + shortClip + "')"), "true");
  EXPECT_EQ(LuaText("AM:LoadSound('s', '" + Clip("long.wav", 2.0) + "')"), "true");
  // Half a second, not two: the first file is still the one behind the name.
  EXPECT_NEAR(SoundTrack("s")->GetDuration(), 0.5f, 1e-3f);
  // Lists are apart: one name may stand in each.
  EXPECT_EQ(LuaText("AM:LoadMusic('s', '" + Clip("s.ogg", 1.0) + "')"), "true");
  EXPECT_EQ(LuaText("AM:IsSoundLoaded('s') and AM:IsMusicLoaded('s') and not AM:IsAmbientSoundLoaded('s')"), "true");
  EXPECT_EQ(failures, 0) << Log();

  // The extension promises a sound but the content is plain text, so the file is found and the
  // decoding fails.
  ORN::Test::WriteFile(dir / "noise.ogg", "this is no sound file");
  EXPECT_EQ(LuaText("AM:LoadMusic('noise', '" + (dir / "noise.ogg").string() + "')"), "false");
  EXPECT_TRUE(Reported("noise - can't load.")) << Log();
  EXPECT_EQ(LuaText("AM:LoadAmbientSound('gone', 'Sounds/nowhere.ogg')"), "false");
  EXPECT_TRUE(Reported("Assertion failed: (data && size > 0) Sounds/nowhere.ogg - no pack holds the sound file, and "
                       "it is not on disk.")) << Log();
  EXPECT_TRUE(Reported("gone - can't load.")) << Log();
  EXPECT_EQ(LuaText("AM:IsMusicLoaded('noise') or AM:IsAmbientSoundLoaded('gone')"), "false");
  // One report for 'noise', which had bytes but could not be decoded, and two for 'gone': the
  // failed check for its bytes and then the load's own line.
  EXPECT_EQ(failures, 3);
}

// An operation on an unknown name gives two reports, one from the lookup and one from the
// operation. The counts are compared before and after each call because the log keeps growing and
// several calls share the same message.
TEST_F(AudioManager, NamesThatAreNotLoadedAreReportedByTheLookupAndByTheOperation) {
  struct Case {
    const char* call;
    const char* message;  // the operation's own, after the lookup's
  };
  const Case cases[] = {
      {"AM:PlaySound('x')", "x - sound with such name was not previously loaded."},
      {"AM:PlaySoundCyclic('x')", "x - sound with such name was not previously loaded."},
      {"AM:StopSound('x')", "x - sound with such name was not previously loaded."},
      {"AM:PlayMusic('x', true)", "x - music with such name was not previously loaded."},
      {"AM:StopMusic('x', false)", "x - music with such name was not previously loaded."},
      {"AM:PlayAmbientSound('x', true)", "x - ambient sound with such name was not previously loaded."},
      {"AM:StopAmbientSound('x', false)", "x - ambient sound with such name was not previously loaded."},
  };
  for (const Case& c : cases) {
    failures = 0;
    // The text runs from the end of the report's prefix to the line break, so a longer message
    // that merely contains it is not counted.
    const std::string lookup = "): x - hasn't been previously loaded.\n";
    const int lookups = CountInLog(lookup);
    const int messages = CountInLog(std::string("): ") + c.message + "\n");
    Lua(c.call);
    EXPECT_EQ(CountInLog(lookup), lookups + 1) << c.call << "\n" << Log();
    EXPECT_EQ(CountInLog(std::string("): ") + c.message + "\n"), messages + 1) << c.call << "\n" << Log();
    EXPECT_EQ(failures, 2) << c.call;
  }
  // Queries, removals and volumes are silent.
  failures = 0;
  // The failed PlayMusic('x') above must not have made 'x' the current music, hence the blank name
  // and the duration of 0.
  Lua("assert(not AM:IsSoundLoaded('x')); AM:RemoveSound('x'); AM:RemoveMusic('x'); AM:RemoveAmbientSound('x')\n"
      "AM:SetSoundTrackVolume('x', 1); AM:SetMusicTrackVolume('x', 1); AM:SetAmbientSoundTrackVolume('x', 1)\n"
      "assert(AM:GetCurrentMusicTrackName() == '' and AM:GetCurrentMusicTrackDuration() == 0)");
  EXPECT_EQ(failures, 0) << Log();
}

// The manager remembers the current music by its name. A stop clears it when the names match, and
// the queries then answer with neutral values and report nothing.
TEST_F(AudioManager, TheCurrentMusicIsTheLastPlayedUntilItIsStoppedByItsName) {
  Lua("AM:LoadMusic('A', '" + Clip("a.ogg", 3.0) + "'); AM:LoadMusic('B', '" + Clip("b.ogg", 3.0) + "')");
  Lua("AM:PlayMusic('A', false)");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackName()"), "A");
  EXPECT_NEAR(std::stof(LuaText("AM:GetCurrentMusicTrackDuration()")), 3.0f, 0.01f);
  // Stopping a music that is not the current one leaves the current one alone.
  Lua("AM:StopMusic('B', false)");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackName()"), "A");
  Lua("AM:SetCurrentMusicTrackPosition(1.25)");
  // The stream may have played on a little since the jump, so the position is compared loosely.
  EXPECT_NEAR(std::stof(LuaText("AM:GetCurrentMusicTrackPosition()")), 1.25f, 0.05f);
  Lua("AM:StopMusic('A', false)");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackName()"), "");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackPosition()"), "0");
  EXPECT_EQ(failures, 0) << Log();

  // Removing the current music keeps its name; the queries then report the lookup.
  Lua("AM:PlayMusic('A', false); AM:RemoveMusic('A')");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackName()"), "A");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackDuration()"), "0");
  EXPECT_TRUE(Reported("A - hasn't been previously loaded.")) << Log();
  // One report in all, from the duration query: asking for the name does not look up the track,
  // and removing it was silent.
  EXPECT_EQ(failures, 1);
}

// Starting a music fades out the one that was playing, so for a while both tracks are updated.
// Only the end of the new one may reach the callback.
TEST_F(AudioManager, ANewMusicFadesInOverTheOldOneAndReportsItsEndOnce) {
  Lua("AM:LoadMusic('A', '" + Clip("a.ogg", 0.4) + "'); AM:LoadMusic('B', '" + Clip("b.ogg", 3.0) + "')");
  Lua("AM:PlayMusic('B', true)");
  // Five synthetic seconds carry B's fade-in along at once, while its stream of three real seconds
  // has hardly begun to play.
  Advance(5.0f);
  Lua("AM:PlayMusic('A', true)");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackName()"), "A");
  EXPECT_TRUE(MusicTrack("B")->IsFadingOut());
  EXPECT_TRUE(MusicTrack("A")->IsFadingIn());
  // A fade-in starts at 0.001; no update has run since PlayMusic, so the level is still there.
  EXPECT_EQ(MusicTrack("A")->GetFadeLevel(), 0.001f);

  ASSERT_TRUE(UpdateUntil([&] { return !Finished().empty(); })) << Log();
  EXPECT_EQ(Finished(), "A:true");
  // Further updates after the end must add no second entry for A, and none for B, which was faded
  // out.
  UpdateFor(0.5);
  EXPECT_EQ(Finished(), "A:true");
  EXPECT_EQ(failures, 0) << Log();
}

// The callback runs while the manager is updating its tracks, so whatever it does to the music
// list happens in the middle of that pass. The update must survive a replay, an added track and
// the removal of both the finished track and another one.
TEST_F(AudioManager, TheMusicEndCallbackMayReplayRemoveLoadAndPlayMusic) {
  const std::string shortClip = Clip("short.ogg", 0.3);
  Lua("AM:LoadMusic('A', '" + shortClip + "'); AM:LoadMusic('C', '" + Clip("c.ogg", 3.0) + "')");
  // The first end plays the same music again; the second plays a music loaded there and
  // then, and removes the finished one and the music that comes after it in the list.
  Lua("ends = 0\n"
      "function PlayRandomMusic(name, ended)\n"
      "  table.insert(finished, name .. ':' .. tostring(ended))\n"
      "  ends = ends + 1\n"
      "  if ends == 1 then AM:PlayMusic(name, false) return end\n"
      "  AM:LoadMusic('D', '" + Clip("d.ogg", 3.0) + "'); AM:PlayMusic('D', false)\n"
      "  AM:RemoveMusic(name); AM:RemoveMusic('C')\n"
      "end");
  Lua("AM:PlayMusic('C', true); AM:PlayMusic('A', false)");  // C fades out: it is ticked
  ASSERT_TRUE(UpdateUntil([&] { return LuaText("ends") == "1"; })) << Log();
  // Past the middle of the 0.3 second clip, the replay is known to be really playing. The track is
  // looked up anew each time and checked for null, since the callback may remove it.
  ASSERT_TRUE(UpdateUntil([&] { return MusicTrack("A") && MusicTrack("A")->GetPosition() > 0.15f; })) << Finished();
  ASSERT_TRUE(UpdateUntil([&] { return LuaText("ends") == "2"; })) << Finished() << Log();
  EXPECT_EQ(Finished(), "A:true A:true");
  EXPECT_EQ(LuaText("AM:GetCurrentMusicTrackName()"), "D");
  EXPECT_EQ(LuaText("AM:IsMusicLoaded('A') or AM:IsMusicLoaded('C')"), "false");
  // More updates after the list was changed show that the manager goes on normally and that D,
  // started inside the callback, keeps playing.
  UpdateFor(0.2);
  EXPECT_TRUE(MusicTrack("D")->IsPlaying());
  EXPECT_EQ(failures, 0) << Log();
}

// The manager has to tell the tracks it paused itself from those already paused, and ResumeAll may
// wake only the first kind. Being cyclic and having an end to report must outlast the pause.
TEST_F(AudioManager, PauseAllAndResumeAllKeepWhatEachTrackWasDoing) {
  Lua("AM:LoadSound('loop', '" + Clip("loop.wav", 0.2) + "'); AM:LoadSound('held', '" + Clip("held.wav", 3.0) + "')\n"
      "AM:LoadSound('gone', '" + Clip("gone.wav", 3.0) + "'); AM:LoadMusic('m', '" + Clip("m.ogg", 0.4) + "')");
  Lua("AM:PlaySoundCyclic('loop'); AM:PlaySound('held'); AM:PlaySound('gone'); AM:PlayMusic('m', false)");
  SoundTrack("held")->Pause();  // paused by a script before: not the manager's to resume
  am->PauseAll();
  // The second call finds every track paused already; it must not lose the record of what the
  // first one paused.
  am->PauseAll();
  EXPECT_TRUE(SoundTrack("loop")->IsPaused());
  EXPECT_TRUE(MusicTrack("m")->IsPaused());
  // Removed between pause and resume, so ResumeAll must cope with a track it had paused and that
  // no longer exists.
  Lua("AM:RemoveSound('gone')");
  am->ResumeAll();
  EXPECT_TRUE(SoundTrack("loop")->IsPlaying());
  EXPECT_TRUE(SoundTrack("loop")->IsCyclic());
  EXPECT_TRUE(SoundTrack("held")->IsPaused());
  // The music, played to be reported, still reports its end; the cyclic sound goes on.
  ASSERT_TRUE(UpdateUntil([&] { return !Finished().empty(); })) << Log();
  EXPECT_EQ(Finished(), "m:true");
  // Two whole runs of the 0.2 second clip show that it still starts over, not just that its flag
  // is set.
  EXPECT_TRUE(UpdateUntilRunsPlayed(*SoundTrack("loop"), 2));
  EXPECT_EQ(failures, 0) << Log();

  am->ResumeAll();  // nothing was paused
  EXPECT_TRUE(SoundTrack("held")->IsPaused());
}

// Without a device the script calls stay harmless: loads answer true so that scripts go on, but
// keep no track, and operations on unknown names report nothing. Volumes, glides and the paused
// state still work.
TEST_F(AudioManager, WithoutADeviceNothingLoadsNothingPlaysAndNothingIsReported) {
  ORN::Test::ScopedEnvironment environment;
  // Must be set before StartManager: the fixture's constructor has already made a manager, and
  // this one replaces it.
  environment.Set("ORN_NO_AUDIO_DEVICE", "1");
  StartManager();
  EXPECT_FALSE(am->IsAudioDevicePresent());
  const std::string clip = Clip("s.wav", 0.5);
  Lua("assert(AM:LoadSound('s', '" + clip + "') and AM:LoadMusic('m', 'nowhere.ogg'))\n"
      "assert(not AM:IsSoundLoaded('s') and not AM:IsMusicLoaded('m'))\n"
      "AM:PlaySound('s'); AM:PlaySound('x'); AM:PlayMusic('m', true); AM:StopAmbientSound('a', true)\n"
      "assert(AM:GetCurrentMusicTrackName() == '' and AM:GetCurrentMusicTrackDuration() == 0)\n"
      "AM:SetMusicVolumeRatio(0.5)");
  am->TurnSoundVolumeTo(1.0f);
  Advance(1.0f);
  // Glides do not depend on a device: 0.5 + 1.0 x 0.2 = 0.7.
  EXPECT_NEAR(am->GetCategory(EVolumeCategory::Sound).current, 0.7f, 1e-4f);
  EXPECT_EQ(am->GetCategory(EVolumeCategory::Music).ratio, 0.5f);
  am->PauseAll();
  EXPECT_TRUE(am->IsPaused());
  am->ResumeAll();

  // A handle has no track: it does nothing and answers neutral values.
  ORN::CSound handle(*am, "s");
  handle.PlaySound();
  handle.Update(0.1f);
  handle.SetCyclic(true);
  EXPECT_FALSE(handle.IsPlaying());
  EXPECT_EQ(handle.GetVolume(), 0.0f);
  EXPECT_EQ(handle.GetFadingRate(), 1.0f);
  EXPECT_EQ(handle.GetDuration(), 0.0f);
  EXPECT_TRUE(handle.IsCyclic());
  EXPECT_EQ(failures, 0) << Log();
}

// Loads a sound and a music from an attached pack and plays the music to its end. The script
// writes the sound's path with backslashes and a capital letter, yet it must find the entry stored
// with slashes and in lower case.
TEST_F(AudioManager, SoundsPlayFromPacks) {
  LLE* lle = lleCreate();
  const auto pack = dir / "Data.pak";
  ORN::Pack::CPackWriter writer;
  // The pack is written and closed before it is attached, with the same password on both sides.
  ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
  ASSERT_TRUE(writer.AddResource("assets/Sounds/packed.wav", ORN::Test::MakeToneFile(0.5)));
  ASSERT_TRUE(writer.AddResource("assets/Music/packed.ogg", ORN::Test::MakeToneFile(1.5, ".ogg")));
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));

  // Backslashes and letter case as a script written for Windows would have them.
  Lua("assert(AM:LoadSound('s', 'assets\\\\Sounds\\\\Packed.wav'))\n"
      "assert(AM:LoadMusic('m', 'assets/Music/packed.ogg'))\n"
      "AM:PlaySound('s'); AM:PlayMusic('m', false)");
  EXPECT_NEAR(SoundTrack("s")->GetDuration(), 0.5f, 1e-3f);
  EXPECT_NEAR(MusicTrack("m")->GetDuration(), 1.5f, 0.01f);
  // The stream reads the packed bytes while it plays, to the end.
  ASSERT_TRUE(UpdateUntil([&] { return !Finished().empty(); })) << Log();
  // The duration must still be known once the stream has run out.
  EXPECT_GT(MusicTrack("m")->GetDuration(), 1.4f);
  EXPECT_EQ(Finished(), "m:true");
  EXPECT_EQ(failures, 0) << Log();

  // Removing a track gives its bytes back; the pack may go afterwards.
  Lua("AM:RemoveSound('s'); AM:RemoveMusic('m')");
  lle->Resource_RemoveAllPacks();
  lle->Release();
}

// A sound that is in no pack and not on disk, or whose packed file is empty, gives no
// bytes: the failed check names the file and which it is, before the load's own line.
TEST_F(AudioManager, ASoundMissingOrEmptyInThePacksIsReportedWithItsFileAndWhy) {
  // Made before the loads, because the sound files are looked for in the packs attached to it;
  // released at the end of the test.
  LLE* lle = lleCreate();
  const auto pack = dir / "Data.pak";
  ORN::Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
  // The entry exists but holds no bytes, which must be told apart from an entry that is not there.
  ASSERT_TRUE(writer.AddResource("assets/Sounds/empty.wav", ""));
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));

  EXPECT_EQ(LuaText("AM:LoadSound('empty', 'assets/Sounds/empty.wav')"), "false");
  EXPECT_TRUE(Reported("Assertion failed: (data && size > 0) assets/Sounds/empty.wav - the sound file is empty."))
      << Log();
  EXPECT_TRUE(Reported("empty - can't load.")) << Log();
  EXPECT_EQ(LuaText("AM:LoadMusic('gone', 'assets/Music/gone.ogg')"), "false");
  EXPECT_TRUE(Reported("Assertion failed: (data && size > 0) assets/Music/gone.ogg - no pack holds the sound file, "
                       "and it is not on disk.")) << Log();
  EXPECT_TRUE(Reported("gone - can't load.")) << Log();
  // Two reports for each of the two loads: the failed check on the bytes and the load's own line.
  EXPECT_EQ(failures, 4) << Log();
  lle->Resource_RemoveAllPacks();
  lle->Release();
}

}  // namespace
