// The scripts' sound handles over real tracks: plays that wait for the next update, the
// screen's suspension apart from the script's own pause, the handle's repeat, handles of
// tracks that were removed, and what deleting a handle does to its track.

#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "Audio/AmbientSound.h"
#include "Audio/Music.h"
#include "Audio/Sound.h"
#include "Scripting/ScriptHandle.h"
#include "tests/Audio/AudioTestSupport.h"

namespace {

class SoundHandle : public ORN::Test::AudioTest {
 protected:
  // The handle as the scripts see it, under a global name.
  template <class T>
  void Publish(const char* name, T* handle) {
    luabind::globals(scripts->GetLuaState())[name] = handle;
  }
};

TEST_F(SoundHandle, ASoundPlaysAtItsNextUpdateAndComesBackWithItsScreenOnlyWhenItsScriptWantsIt) {
  Lua("AM:LoadSound('s', '" + Clip("s.wav", 3.0) + "'); AM:LoadSound('q', '" + Clip("q.wav", 3.0) + "')");
  ORN::CSound sound(*am, "s");
  Publish("h", &sound);
  Lua("h:PlaySound()");
  EXPECT_EQ(LuaText("h:IsPlaying()"), "true");  // pending
  EXPECT_FALSE(SoundTrack("s")->IsPlaying());
  sound.Update(0.01f);
  EXPECT_TRUE(SoundTrack("s")->IsPlaying());
  Lua("h:StopSound(); h:PlaySound(); h:PlayImmediately()");
  EXPECT_TRUE(SoundTrack("s")->IsPlaying());
  EXPECT_FALSE(sound.IsPlayPending());

  // A handle never played stays silent through its screen's pause and resume.
  ORN::CSound quiet(*am, "q");
  quiet.Pause();
  quiet.Resume();
  quiet.Update(0.01f);
  EXPECT_FALSE(SoundTrack("q")->IsPlaying());

  // Stopped by its script while the screen was paused: not back with the screen.
  sound.Pause();
  EXPECT_TRUE(sound.IsSuspended());
  EXPECT_TRUE(SoundTrack("s")->IsPaused());
  Lua("h:StopSound()");
  sound.Resume();
  sound.Update(0.01f);
  EXPECT_TRUE(sound.IsSuspended());
  EXPECT_FALSE(SoundTrack("s")->IsPlaying());
  // Wanted again: it plays once the screen resumes.
  Lua("h:PlaySound()");
  sound.Update(0.01f);
  EXPECT_FALSE(SoundTrack("s")->IsPlaying());
  sound.Resume();
  sound.Update(0.01f);
  EXPECT_TRUE(SoundTrack("s")->IsPlaying());
  EXPECT_FALSE(sound.IsSuspended());
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SoundHandle, AHandleRepeatOnAFadingTrackGoesOnAtItsPresentLevel) {
  Lua("AM:LoadSound('r', '" + Clip("r.wav", 0.3) + "')");
  ORN::CSound sound(*am, "r");
  Publish("h", &sound);
  Lua("h:SetFading(true); h:PlaySoundCyclic(); assert(h:IsCyclic())");
  ORN::CSoundTrack* track = SoundTrack("r");
  ASSERT_TRUE(UpdateUntilRunsPlayed(*track, 2, [&] { sound.Update(0.0f); })) << Log();
  EXPECT_TRUE(track->IsPlaying());
  EXPECT_FALSE(track->IsCyclic());  // the repeat is the handle's
  EXPECT_GT(track->GetFadeLevel(), 0.02f);  // not from silence again
  EXPECT_TRUE(track->IsFadingIn());
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SoundHandle, AHandleWhoseTrackWasRemovedDoesNothingAndFindsATrackLoadedAgainUnderItsName) {
  Lua("AM:LoadSound('s', '" + Clip("s.wav", 3.0) + "')");
  auto sound = std::make_unique<ORN::CSound>(*am, "s");
  Publish("h", sound.get());
  Lua("h:PlaySound()");
  sound->Update(0.01f);
  Lua("AM:RemoveSound('s')\n"
      "h:PlaySound(); h:StopSound(); h:PauseSound(); h:SetVolume(2); h:TurnVolumeTo(1); h:SetFading(true)\n"
      "h:SetPosition(1); h:PlayImmediately()\n"
      "assert(not h:IsPlaying() and h:GetVolume() == 0 and h:GetFadingRate() == 1 and not h:IsFading())\n"
      "assert(h:GetDuration() == 0 and h:GetPosition() == 0 and h:GetName() == 's')");
  sound->Pause();
  sound->Resume();
  sound->Update(0.01f);

  Lua("AM:LoadSound('s', '" + Clip("t.wav", 2.0) + "'); h:PlaySound()");
  sound->Update(0.01f);
  EXPECT_TRUE(SoundTrack("s")->IsPlaying());
  EXPECT_NEAR(std::stof(LuaText("h:GetDuration()")), 2.0f, 1e-3f);
  sound.reset();  // stops the track it finds now
  EXPECT_FALSE(SoundTrack("s")->IsPlaying());

  // Made for a name that is not loaded: reported once, at its making.
  ORN::CSound missing(*am, "nothing");
  missing.PlaySound();
  missing.Update(0.01f);
  EXPECT_EQ(CountInLog("): nothing - hasn't been previously loaded.\n"), 1) << Log();
  EXPECT_EQ(failures, 1);
}

TEST_F(SoundHandle, HandlesOfOneTrackShareItsVolumeFadingAndRate) {
  am->SetMusicVolume(1.0f);
  Lua("AM:LoadMusic('m', '" + Clip("m.ogg", 3.0) + "')");
  ORN::CMusic first(*am, "m");
  ORN::CMusic second(*am, "m");
  Publish("h1", &first);
  Publish("h2", &second);
  Lua("h1:SetFading(false); assert(not h2:IsFading())\n"
      "h1:SetVolume(1.5); assert(h2:GetVolume() == 1.5)\n"
      "h1:PlayMusic(false)");
  am->Update(0.0f);
  EXPECT_EQ(MusicTrack("m")->GetAppliedVolume(), 1.0f);  // 1.5 x 0.999, limited
  Lua("h1:TurnVolumeTo(1.5); assert(h2:GetVolume() == 1)\n"
      "h2:SetFadingRate(0); assert(math.abs(h1:GetFadingRate() - 0.01) < 1e-6)\n"
      "h1:SetVolume(0); h1:TurnVolumeTo(1); h1:SetFadingRate(0.5)");
  Advance(1.0f);
  EXPECT_NEAR(MusicTrack("m")->GetVolume(), 0.5f, 1e-4f);
  Advance(1.1f);
  EXPECT_EQ(MusicTrack("m")->GetVolume(), 1.0f);  // exactly there, no further
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(SoundHandle, MusicAndAmbientHandlesFadeTheirTracksOutWhenStoppedOrDeleted) {
  Lua("AM:LoadMusic('m', '" + Clip("m.ogg", 3.0) + "'); AM:LoadAmbientSound('a', '" + Clip("a.ogg", 3.0) + "')");
  auto music = std::make_unique<ORN::CMusic>(*am, "m");
  music->PlayMusic(true);  // at once, looping, with a fade-in
  EXPECT_TRUE(MusicTrack("m")->IsPlaying());
  Advance(5.0f);
  music->StopMusic(false);
  EXPECT_FALSE(MusicTrack("m")->IsPlaying());
  music->PlayMusic(false);
  music.reset();  // fades out, never reported
  EXPECT_TRUE(MusicTrack("m")->IsFadingOut());
  Advance(5.0f);
  EXPECT_FALSE(MusicTrack("m")->IsPlaying());

  ORN::CAmbientSound ambient(*am, "a");
  ambient.PlayAmbientSound(false);
  EXPECT_FALSE(AmbientTrack("a")->IsPlaying());
  ambient.Update(0.01f);
  EXPECT_TRUE(AmbientTrack("a")->IsPlaying());
  am->Update(0.0f);
  EXPECT_FLOAT_EQ(AmbientTrack("a")->GetAppliedVolume(), 0.49f);  // Sound 0.5 x Ambient 1 x 0.999
  ambient.StopAmbientSound(true);
  Advance(4.9f);
  EXPECT_TRUE(AmbientTrack("a")->IsPlaying());
  Advance(0.1f);
  EXPECT_FALSE(AmbientTrack("a")->IsPlaying());
  ambient.PauseAmbientSound();
  ambient.Update(0.01f);
  EXPECT_FALSE(AmbientTrack("a")->IsPlaying());

  UpdateFor(0.1);
  EXPECT_EQ(Finished(), "");
  EXPECT_EQ(failures, 0) << Log();
}

}  // namespace
