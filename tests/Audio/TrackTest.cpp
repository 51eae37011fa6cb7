// Tracks over OpenAL's null device: the fade envelope and its end, sounds that repeat,
// pause and restart, and seeking in playing, paused, stopped and ended streams.

#include <gtest/gtest.h>

#include "tests/Audio/AudioTestSupport.h"

namespace {

class Track : public ORN::Test::AudioTest {};

TEST_F(Track, AFadingMusicRisesAndFallsOverItsEnvelopeAndAFadedStopIsNotReported) {
  Lua("AM:LoadMusic('m', '" + Clip("m.ogg", 3.0) + "'); AM:PlayMusic('m', true)");
  ORN::CMusicTrack* m = MusicTrack("m");
  EXPECT_EQ(m->GetFadeLevel(), 0.001f);
  am->Update(0.0f);
  EXPECT_EQ(m->GetAppliedVolume(), 0.0f);  // 0.5 x 0.001, in hundredths

  // 0.2 a second from 0.001 to 0.999: 4.99 seconds.
  Advance(4.9f);
  EXPECT_TRUE(m->IsFadingIn());
  EXPECT_NEAR(m->GetFadeLevel(), 0.981f, 1e-3f);
  Advance(0.1f);
  EXPECT_FALSE(m->IsFadingIn());
  EXPECT_EQ(m->GetFadeLevel(), 0.999f);
  EXPECT_FLOAT_EQ(m->GetAppliedVolume(), 0.49f);

  Lua("AM:StopMusic('m', true)");
  EXPECT_TRUE(m->IsFadingOut());
  Advance(4.9f);
  EXPECT_TRUE(m->IsPlaying());
  Advance(0.1f);
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_FALSE(m->IsFadingOut());
  EXPECT_EQ(m->GetFadeLevel(), 0.001f);
  EXPECT_FALSE(m->IsNotifyFinished());
  UpdateFor(0.2);
  EXPECT_EQ(Finished(), "");
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(Track, SoundsRepeatUntilStoppedAndResumeWhereTheyWerePaused) {
  Lua("AM:LoadSound('loop', '" + Clip("loop.wav", 0.2) + "'); AM:LoadSound('long', '" + Clip("long.wav", 3.0) + "')");
  ORN::CSoundTrack* loop = SoundTrack("loop");
  Lua("AM:PlaySoundCyclic('loop')");
  EXPECT_TRUE(UpdateUntilRunsPlayed(*loop, 3));  // each end starts it again
  Lua("AM:StopSound('loop')");
  EXPECT_FALSE(loop->IsCyclic());
  UpdateFor(0.3);
  EXPECT_FALSE(loop->IsPlaying());

  // Played again while playing: it goes on from where it is.
  ORN::CSoundTrack* sound = SoundTrack("long");
  Lua("AM:PlaySound('long')");
  UpdateFor(0.3);
  const float reached = sound->GetPosition();
  EXPECT_GT(reached, 0.1f);
  Lua("AM:PlaySound('long')");
  EXPECT_GE(sound->GetPosition(), reached);

  // Paused twice, played once: on from the same place.
  sound->Pause();
  sound->Pause();
  const float paused = sound->GetPosition();
  UpdateFor(0.2);
  EXPECT_EQ(sound->GetPosition(), paused);
  sound->Play();
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_GE(sound->GetPosition(), paused);
  EXPECT_LT(sound->GetPosition(), paused + 0.1f);

  // Stopped, then played: from the beginning.
  Lua("AM:StopSound('long'); AM:PlaySound('long')");
  EXPECT_LT(sound->GetPosition(), 0.1f);
  EXPECT_EQ(failures, 0) << Log();
}

TEST_F(Track, SeekingPlaysStoppedAndEndedStreamsFromThereAndKeepsAPausedOnePaused) {
  Lua("AM:LoadMusic('short', '" + Clip("short.ogg", 0.3) + "'); AM:LoadMusic('long', '" + Clip("long.ogg", 3.0) + "')");
  Lua("AM:PlayMusic('short', false)");
  ASSERT_TRUE(UpdateUntil([&] { return !Finished().empty(); })) << Log();
  Lua("AM:SetCurrentMusicTrackPosition(0.1)");
  EXPECT_TRUE(MusicTrack("short")->IsPlaying());
  EXPECT_NEAR(MusicTrack("short")->GetPosition(), 0.1f, 0.05f);

  // Stopped by a script: it plays from the new place, at its full level again.
  ORN::CMusicTrack* music = MusicTrack("long");
  Lua("AM:PlayMusic('long', false); AM:StopMusic('long', false)");
  EXPECT_FALSE(music->IsPlaying());
  music->SetPosition(1.0f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->GetPosition(), 1.0f, 0.05f);
  am->Update(0.0f);
  EXPECT_FLOAT_EQ(music->GetAppliedVolume(), 0.49f);

  music->Pause();
  music->SetPosition(2.0f);
  EXPECT_TRUE(music->IsPaused());
  EXPECT_FALSE(music->IsPlaying());
  UpdateFor(0.2);
  EXPECT_NEAR(music->GetPosition(), 2.0f, 1e-3f);
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->GetPosition(), 2.0f, 0.05f);

  // Places outside the stream are its ends.
  music->SetPosition(-3.0f);
  EXPECT_NEAR(music->GetPosition(), 0.0f, 0.05f);
  music->SetPosition(1e30f);
  EXPECT_LE(music->GetPosition(), 3.0f);
  EXPECT_EQ(failures, 0) << Log();
}

}  // namespace
