// The sound file of a movie, through OpenAL's null device, which plays in real time: the
// gain taken from the volume categories, the sound joining the clock at its delay, the
// audio library's own pause, the picture catching up with a sound ahead of it, a sound
// that ended before the picture, the loop, and a sound file that is refused.

#include <chrono>
#include <string>
#include <thread>

#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "tests/Engine/Movie/MovieObjectTestSupport.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/SoundLayouts.h"

namespace ORN {
namespace Test {
namespace {

constexpr EMovieKind kKinds[] = {EMovieKind::Kit, EMovieKind::SelfDecoding};

class MovieSound : public MovieObjectTest {
 protected:
  MovieSound() { UseAudio(); }
  void SetUp() override {
    MovieObjectTest::SetUp();
    ASSERT_TRUE(audio->IsAudioDevicePresent()) << "the tests play on OpenAL's null device";
    clip = Write("counting.ogv", CountingClip(30, 10));
  }
  std::string Tone(double seconds) { return Write("tone.ogg", MakeToneFile(seconds, ".ogg")).string(); }
  // Plays the movie until its sound plays (the kit's movie syncs from its second update).
  CMovieObjectBase* Playing(EMovieKind kind, const std::string& sound) {
    CMovieObjectBase* movie = Make(kind, clip, sound);
    movie->PlayMovie();
    Advance(0.125f);
    Advance(0.125f);
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    return movie;
  }
  static void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

  std::filesystem::path clip;
};

TEST_F(MovieSound, TheGainIsTakenFromTheCategoriesWhenTheSoundIsLoaded) {
  const std::string tone = Tone(1.0);
  audio->SetSoundVolume(0.3f);
  audio->SetMusicVolume(0.8f);
  audio->SetMusicVolumeRatio(0.5f);
  const struct {
    EMovieKind kind;
    float gain;
  } cases[] = {{EMovieKind::Kit, 0.4f}, {EMovieKind::SelfDecoding, 0.35f}};  // the louder; the mean
  for (const auto& c : cases) {
    SCOPED_TRACE(KindName(c.kind));
    CMovieObjectBase* movie = Make(c.kind, clip, tone);
    EXPECT_FALSE(movie->GetSound().Exists()) << "loaded by the play";
    movie->PlayMovie();
    EXPECT_NEAR(movie->GetSound().GetGain(), c.gain, 1e-5f);
    audio->SetSoundVolume(1.0f);
    Advance(0.125f);
    EXPECT_NEAR(movie->GetSound().GetGain(), c.gain, 1e-5f) << "later changes do not reach a playing movie";
    audio->SetSoundVolume(0.3f);
    movie->StopMovie();
    EXPECT_FALSE(movie->GetSound().Exists()) << "released with the playback";
    movie->Destroy();
    CMovieObjectBase* silent = Make(c.kind, clip);
    silent->PlayMovie();
    EXPECT_FALSE(silent->GetSound().Exists()) << "no sound path";
    silent->Destroy();
  }
  EXPECT_EQ(log.failures, 0) << log.Text();
}

TEST_F(MovieSound, TheSoundJoinsTheClockAtItsDelay) {
  const std::string tone = Tone(2.0);
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, clip, tone);
    movie->SetSoundDelay(0.5f);
    movie->PlayMovie();
    for (int step = 0; step < 3; ++step) {
      Advance(0.125f);
      EXPECT_FALSE(movie->GetSound().IsPlaying()) << "the clock has not reached the delay";
    }
    Advance(0.25f);  // the clock at 0.625
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    EXPECT_NEAR(movie->GetSound().GetOffset(), 0.125, 0.05);
    movie->Destroy();

    // The kit's movie leaves the sound alone in its first update with time passing.
    movie = Make(kind, clip, tone);
    movie->PlayMovie();
    Advance(0.125f);
    EXPECT_EQ(movie->GetSound().IsPlaying(), kind == EMovieKind::SelfDecoding);
    Advance(0.125f);
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    movie->Destroy();
  }
}

TEST_F(MovieSound, APausedMovieResumesItsSoundWhereItWas) {
  const std::string tone = Tone(3.0);
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Playing(kind, tone);
    ASSERT_TRUE(Eventually([&] { return movie->GetSound().GetOffset() > 0.5; }));
    movie->Stop();
    EXPECT_TRUE(movie->GetSound().IsPaused());
    const double at = movie->GetSound().GetOffset();
    Sleep(100);
    EXPECT_NEAR(movie->GetSound().GetOffset(), at, 0.01);
    movie->Go();
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    EXPECT_GT(movie->GetSound().GetOffset(), at - 0.01) << "not from the start";
    movie->Destroy();
  }
}

TEST_F(MovieSound, APictureBehindItsSoundCatchesUpOnce) {
  const std::string tone = Tone(3.0);
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Playing(kind, tone);
    // The sound runs on in real time while the clock stands: once it is between 0.05 and
    // 0.2 s ahead, an update with time passing moves the picture to it.
    bool caughtUp = false;
    for (int attempt = 0; attempt < 20 && !caughtUp; ++attempt) {
      const float before = movie->GetCurrentTime();
      Sleep(100);
      const double sound = movie->GetSound().GetOffset();
      objects->Update(0.001f);
      const float after = movie->GetCurrentTime();
      if (after - before < 0.04f) continue;  // ahead by more than 0.2 s: the sound was moved instead
      caughtUp = true;
      EXPECT_GE(after, sound - 1e-3) << "the picture lands on or after the sound";
      EXPECT_LT(after, sound + 0.15);
      EXPECT_EQ(Shown(movie), static_cast<int>(after * 10.0f + 1e-3f));
      objects->Update(0.001f);
      EXPECT_NEAR(movie->GetCurrentTime(), after, 0.002f) << "and stays there";
    }
    EXPECT_TRUE(caughtUp);
    movie->Destroy();
  }
}

TEST_F(MovieSound, ASoundThatEndedBeforeThePictureIsNotStartedAgain) {
  const std::string tone = Tone(1.0);
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Playing(kind, tone);
    // The clock stands at 0.25 while the sound plays to its end.
    ASSERT_TRUE(Eventually([&] { return !movie->GetSound().IsPlaying(); }));
    for (int step = 0; step < 3; ++step) {
      objects->Update(0.0f);
      EXPECT_FALSE(movie->GetSound().IsPlaying()) << "step " << step;
    }
    Advance(0.125f);
    EXPECT_FALSE(movie->GetSound().IsPlaying());
    // A jump lets it play again.
    movie->SetCurrentTime(0.125f);
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    movie->Destroy();
  }
}

TEST_F(MovieSound, ALoopStartsTheSoundAgainFromItsStart) {
  const std::string tone = Tone(2.0);
  clip = Write("three.ogv", CountingClip(3, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, clip, tone);
    movie->SetCyclic(true);
    movie->PlayMovie();
    Advance(0.1f);
    Advance(0.1f);
    ASSERT_TRUE(movie->GetSound().IsPlaying());
    const double before = movie->GetSound().GetOffset();
    Advance(0.1f);  // the end: the loop
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    EXPECT_LT(movie->GetSound().GetOffset(), before);
    EXPECT_LT(movie->GetSound().GetOffset(), 0.1);
    movie->Destroy();
  }
}

// A sound file whose header declares a format outside the bounds of every sound is refused
// before anything is sized by it (the old way, the largest rate asked for gigabytes, so the
// data may grow by 1 GiB at most here): the movie plays on without sound and the log says
// why. So it does with a sound file that the audio library would crash on (a WAVE file
// without a format chunk before its data, FLAC of 12 bits a sample) or play as silence
// (3 channels), and with one that it cannot read at all.
TEST_F(MovieSound, ARefusedSoundLeavesTheMoviePlayingSilentlyAndTheLogSaysWhy) {
  CDataGrowthLimit limit(1024);
  const std::string tone = MakeToneFile(1.0, ".ogg", 0.3f, 2);
  SWaveLayout threeChannels;
  threeChannels.channels = 3;
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;  // null: the file cannot be read
  } cases[] = {
      {"largest-rate.ogg", WithSoundFormat(tone, 4294967295u, 2), "the sound's sample rate 4294967295 is not valid"},
      {"no-rate.ogg", WithSoundFormat(tone, 0, 2), "the sound's sample rate 0 is not valid"},
      {"no-channels.ogg", WithSoundFormat(tone, 44100, 0), "the sound's channel count 0 is not valid"},
      {"damaged.wav", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20),
       "the sound's format chunk is missing before its data"},
      {"twelve-bits.flac", MakeFlacFile(1.0, 2, 12), "the sound's bits per sample 12 is not valid"},
      {"three-channels.wav", MakeWaveFile(1.0, threeChannels), "the sound's channel count 3 is not valid"},
      {"noise.ogg", "this is no sound file", nullptr},
  };
  const auto pack = dir / "Sounds.pak";
  Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, Pack::DefaultPassword()));
  for (const auto& c : cases) ASSERT_TRUE(writer.AddResource(std::string("Video/") + c.name, c.bytes));
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), Pack::DefaultPassword()));

  int plays = 0;
  for (const EMovieKind kind : kKinds) {
    for (const auto& c : cases) {
      for (const bool packed : {false, true}) {
        const std::string sound = packed ? std::string("Video/") + c.name : Write(c.name, c.bytes).string();
        SCOPED_TRACE(std::string(KindName(kind)) + " " + sound);
        CMovieObjectBase* movie = Make(kind, clip, sound);
        movie->PlayMovie();
        Advance(0.125f);
        Advance(0.125f);
        EXPECT_TRUE(movie->IsPlaying());
        EXPECT_FALSE(movie->GetSound().Exists());
        const std::string why = c.reason ? " - " + std::string(c.reason) : std::string(" can't be opened");
        EXPECT_TRUE(log.Has("): " + clip.string() + " - movie plays without sound: " + sound + why + ".\n"))
            << log.Text();
        movie->Destroy();
        ++plays;
      }
    }
  }
  EXPECT_EQ(log.failures, plays) << log.Text();
  lle->Resource_RemoveAllPacks();
}

}  // namespace
}  // namespace Test
}  // namespace ORN
