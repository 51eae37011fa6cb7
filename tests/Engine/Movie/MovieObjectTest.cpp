// Movie objects of both kinds in a real window: the picture drawn centred on the object
// (with alpha too), frames chosen by the clock, seeks, the end (destroyed, then the end
// action) and the loop, clips inside a pack, clips that cannot be played, and the script
// classes.

#include <cmath>
#include <string>
#include <vector>

#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "System/Video/YuvToArgb.h"
#include "tests/Engine/Movie/MovieObjectTestSupport.h"
#include "tests/support/SoundFiles.h"

namespace ORN {
namespace Test {
namespace {

// The tests run most behaviours once for each kind of movie, so both have to give the same
// pictures, times and end calls; where the kinds differ, a test makes just one. The fixture
// creates a movie, passes time with Advance and reads the result from the window or, through
// Shown, from the movie's texture. A movie shows nothing before PlayMovie. The rounds of a loop
// share one object manager, scripts and log, so each round gets rid of its movies and clears any
// recorded end calls it relies on.
constexpr EMovieKind kKinds[] = {EMovieKind::Kit, EMovieKind::SelfDecoding};

using MovieObjects = MovieObjectTest;

// Drops the top byte, so that pixels are compared by colour alone.
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFFu; }

TEST_F(MovieObjects, ThePictureIsDrawnCentredOnTheObjectTurnedScaledAndFaded) {
  const auto clip = Write("counting.ogv", CountingClip(30, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, clip);
    EXPECT_EQ(movie->GetName(), clip.string());
    EXPECT_EQ(movie->GetTexture(), nullptr) << "nothing is drawn before the first play";
    movie->PlayMovie();
    ASSERT_TRUE(movie->IsPlaying());
    EXPECT_EQ(movie->GetFrameWidth(), 32u);
    EXPECT_EQ(movie->GetFrameHeight(), 32u);
    // The frame's top-left 16x16 block shows frame 0's grey, shown at once.
    const std::uint32_t grey = Rgb(YuvToArgb(CountingLuma(0), 128, 128));
    // The 32x32 picture then covers 84..116 x 64..96 and its grey block 84..100 x 64..80. The
    // point (90, 70) lies in the block and (83, 63) one pixel outside the picture.
    movie->SetXY(100.0f, 80.0f);
    Frame([&] { movie->Render(); });
    EXPECT_EQ(Rgb(At(90, 70)), grey) << "the centre of the picture is the object's place";
    EXPECT_EQ(Rgb(At(83, 63)), 0u) << "left of and above the picture";
    EXPECT_NE(Rgb(At(110, 90)), grey) << "the rest of the frame is noise";

    // Turned half round and twice as large: the grey block lies right of and below the place.
    movie->SetAngle(180.0f);
    // At twice the size the picture covers 68..132 x 48..112. The half turn moves the block to
    // 100..132 x 80..112, which holds (120, 100), while (90, 70) falls in the noise.
    movie->SetScale(2.0f);
    Frame([&] { movie->Render(); });
    EXPECT_EQ(Rgb(At(120, 100)), grey);
    EXPECT_NE(Rgb(At(90, 70)), grey) << "noise, not the block";

    // Half faded over white.
    movie->SetAngle(0.0f);
    movie->SetScale(1.0f);
    movie->SetOpacity(0.5f);
    Frame([&] { movie->Render(); }, 0xFFFFFFFF);
    const double alpha = 127.0 / 255.0;  // 0.5 of 255, truncated
    // The expected value is the usual blend, 127/255 of the grey plus 128/255 of the white
    // background; the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(Channel(At(90, 70), 8), Channel(grey, 8) * alpha + 255.0 * (1.0 - alpha), 2.0);
    movie->SetOpacity(0.0f);
    Frame([&] { movie->Render(); }, 0xFFFFFFFF);
    EXPECT_EQ(Rgb(At(90, 70)), 0xFFFFFFu);
    movie->Destroy();
  }
  EXPECT_EQ(log.failures, 0) << log.Text();
}

// Each frame holds colour in one half and opacity in the other, so the drawn picture is half as
// wide as the coded one. A white background tells transparent pixels from black ones.
TEST_F(MovieObjects, ClipsWithAlphaShowTheirOpacityHalfAsTheColoursAlpha) {
  SAlphaClip format;  // red over the left half of its colour, transparent over the right
  const auto clip = Write("alpha.ogv", AlphaClip(format));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, clip, "", true);
    EXPECT_EQ(movie->GetFrameWidth(), 32u) << "half the picture";
    EXPECT_EQ(movie->GetFrameHeight(), 32u);
    movie->PlayMovie();
    movie->SetXY(160.0f, 120.0f);  // the picture covers 144..176 x 104..136
    Frame([&] { movie->Render(); }, 0xFFFFFFFF);
    // x 150 lies in the left half of 144..176 and x 170 in the right half.
    EXPECT_EQ(Rgb(At(150, 120)), 0xFF0000u);
    EXPECT_EQ(Rgb(At(170, 120)), 0xFFFFFFu) << "transparent";
    movie->Destroy();
  }
}

TEST_F(MovieObjects, TheClockChoosesTheFrame) {
  const auto clip = Write("counting.ogv", CountingClip(30, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, clip);
    movie->PlayMovie();
    EXPECT_EQ(Shown(movie), 0);
    std::vector<int> shown;
    // The clock passes 0.1, 0.14, 0.2 and 0.45 s, which at ten frames a second gives frames 1, 1,
    // 2 and 4.
    for (const float step : {0.1f, 0.04f, 0.06f, 0.25f}) {
      Advance(step);
      shown.push_back(Shown(movie));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 4})) << "frame 3 is passed over";
    EXPECT_NEAR(movie->GetCurrentTime(), 0.45f, 1e-4f);
    movie->SetVideoSpeed(2.0f);
    EXPECT_EQ(movie->GetVideoSpeed(), 2.0f);
    // At double speed 0.05 s counts as 0.1, taking the clock from 0.45 to 0.55 s.
    Advance(0.05f);
    EXPECT_EQ(Shown(movie), 5);
    EXPECT_DOUBLE_EQ(movie->GetDuration(), 3.0);
    EXPECT_DOUBLE_EQ(movie->GetPlayingTime(), 1.5);
    movie->SetVideoSpeed(0.0f);
    EXPECT_TRUE(std::isinf(movie->GetPlayingTime())) << "a clock that stands never reaches the end";
    // With a speed of 0 even a whole second adds nothing.
    Advance(1.0f);
    EXPECT_EQ(Shown(movie), 5);

    // Paused with the object or its parent: the clock stands.
    movie->SetVideoSpeed(1.0f);
    auto* parent = new CObject();
    objects->AddObject(parent);
    // The movie itself stays unpaused; only its parent is stopped, and that alone has to hold the
    // clock. The round later ends by destroying the parent.
    movie->AttachTo(parent);
    parent->Stop();
    Advance(0.5f);
    EXPECT_NEAR(movie->GetCurrentTime(), 0.55f, 1e-4f);
    parent->Go();
    // Time spent paused is not caught up: the clock goes on from 0.55 s.
    Advance(0.1f);
    EXPECT_NEAR(movie->GetCurrentTime(), 0.65f, 1e-4f);
    EXPECT_EQ(Shown(movie), 6);
    parent->Destroy();
  }
  EXPECT_EQ(log.failures, 0) << log.Text();
}

// No Advance stands between a seek and its check, so the seek itself has to bring the new frame
// into the texture.
TEST_F(MovieObjects, SeeksShowTheirFrameAtOnceAndNothingDecodedBefore) {
  const auto clip = Write("counting.ogv", CountingClip(30, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, clip);
    movie->PlayMovie();
    Advance(0.1f);
    // Frames 2 and on wait decoded in the queue; after the seek the next ones come from 20.
    movie->SetCurrentTime(2.0f);
    EXPECT_EQ(Shown(movie), 20);
    // 2.125 s lies well inside frame 21, which lasts from 2.1 to 2.2 s; a step of 0.1 would land
    // on the border, where rounding decides.
    Advance(0.125f);
    EXPECT_EQ(Shown(movie), 21);
    movie->Rewind(false);
    // Rewind(false) goes to the start of the clip.
    EXPECT_EQ(Shown(movie), 0);
    // If frames from around 20 were still queued, one of them would turn up here instead of frame
    // 1.
    Advance(0.1f);
    EXPECT_EQ(Shown(movie), 1);
    movie->SetCurrentTime(1.05f);
    EXPECT_EQ(Shown(movie), 10) << "the frame of that time";
    movie->StopMovie();
    EXPECT_FALSE(movie->IsPlaying());
    EXPECT_EQ(Shown(movie), 10) << "a stopped movie keeps its last picture";
    // The time is read after the stop, so the check holds whatever value stopping leaves in the
    // clock.
    const float stopped = movie->GetCurrentTime();
    movie->Rewind(false);
    EXPECT_EQ(movie->GetCurrentTime(), stopped) << "rewinding a stopped movie does nothing";
    movie->PlayMovie();
    EXPECT_EQ(Shown(movie), 0) << "a stopped movie starts again from the beginning";
    movie->Destroy();
  }
  EXPECT_EQ(log.failures, 0) << log.Text();
}

TEST_F(MovieObjects, TheKitMovieLimitsSeeksToTheClipAndSeeksWhileStopped) {
  auto* movie = static_cast<CMovieObject*>(Make(EMovieKind::Kit, Write("counting.ogv", CountingClip(30, 10))));
  movie->PlayMovie();
  // Times outside the clip are moved to its first or last frame and NAN counts as the start. 0.29
  // s falls in frame 2, which began at 0.2 s.
  const struct {
    float time;
    int frame;
  } cases[] = {{-5.0f, 0}, {100.0f, 29}, {NAN, 0}, {0.29f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    movie->SetCurrentTime(c.time);
    EXPECT_EQ(Shown(movie), c.frame);
    // The clock is set to the start of the frame found, not to the time asked for: 0.29 becomes
    // 0.2 and 100 becomes 2.9.
    EXPECT_NEAR(movie->GetCurrentTime(), c.frame / 10.0f, 1e-5f);
  }
  movie->Rewind(true);
  EXPECT_EQ(Shown(movie), 29) << "the last frame";
  movie->SetCurrentTime(0.2f);
  movie->StopMovie();
  // Without playback the seek changes the clock only; the texture keeps frame 2.
  movie->SetCurrentTime(1.5f);
  EXPECT_EQ(Shown(movie), 2) << "a seek while stopped shows nothing";
  EXPECT_FALSE(movie->IsPlaying());
  Advance(1.0f);
  EXPECT_NEAR(movie->GetCurrentTime(), 1.5f, 1e-5f) << "the clock of a stopped movie stands";
  EXPECT_EQ(Shown(movie), 2);
}

TEST_F(MovieObjects, TheSelfDecodingMovieRestartsForAnEarlierTime) {
  auto* movie = static_cast<CMovieObjectOld*>(Make(EMovieKind::SelfDecoding, Write("c.ogv", CountingClip(30, 10))));
  // While stopped a later time is only kept; playing starts from the beginning anyway.
  movie->SetCurrentTime(1.0f);
  // The self-decoding movie opens its clip when it plays, so a seek before that leaves it stopped
  // and without a texture.
  EXPECT_FALSE(movie->IsPlaying());
  EXPECT_EQ(movie->GetTexture(), nullptr);
  movie->PlayMovie();
  EXPECT_EQ(Shown(movie), 0);
  // The time of 1.0 s kept above is dropped by PlayMovie.
  EXPECT_EQ(movie->GetCurrentTime(), 0.0f);
  movie->StopMovie();
  // An earlier time than the clock plays, even from the stopped state.
  Advance(0.3f);
  movie->PlayMovie();
  // A later time is reached by going forward, so the movie simply plays on from there.
  movie->SetCurrentTime(2.0f);
  movie->StopMovie();
  // 0.5 s lies behind the clock's 2.0 s. The decoder cannot step back, so the movie starts over
  // and goes forward to frame 5, which also leaves it playing.
  movie->SetCurrentTime(0.5f);
  EXPECT_TRUE(movie->IsPlaying());
  EXPECT_EQ(Shown(movie), 5);
  Advance(0.1f);
  EXPECT_EQ(Shown(movie), 6);
  movie->SetCurrentTime(-1.0f);
  EXPECT_EQ(Shown(movie), 0) << "before the start: the first frame";
}

// The clip lasts 0.3 s, so two steps of 0.1 s reach its last frame and the third its end. What the
// end action records shows the state in which the movie was handed to the script.
TEST_F(MovieObjects, AtTheEndTheMovieIsDestroyedThenTheEndActionIsCalled) {
  const auto clip = Write("three.ogv", CountingClip(3, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    // The list is emptied for each kind, since the count of 3 further down takes in only this
    // round's calls.
    Lua("ended = {}");
    // The default: destroyed at the end; a global function as the end action.
    CMovieObjectBase* destroyed = Make(kind, clip);
    Publish("destroyed", destroyed);
    Lua("destroyed:SetEndAction('OnEnd')");
    // Kept: stopped at the end, with its last picture; a method as the end action.
    CMovieObjectBase* kept = Make(kind, clip);
    Publish("kept", kept);
    // With an object as second argument the action is called as a method, watcher:Done(movie).
    Lua("kept:SetDestroysOnEnd(false) kept:SetEndAction('Done', watcher)");
    EXPECT_FALSE(kept->IsDestroysOnEnd());
    destroyed->PlayMovie();
    kept->PlayMovie();
    for (int step = 0; step < 2; ++step) Advance(0.1f);
    EXPECT_EQ(Shown(kept), 2);
    EXPECT_EQ(Ended(), "");
    Advance(0.1f);  // the clip's length: the end
    const std::string both = Ended();
    // The fields are the caller, the file, whether the movie is visible and whether it plays. The
    // destroyed movie is no longer visible but still counts as playing; the kept one is visible
    // and stopped. Both end in the same step, and searching for each part leaves their order open.
    EXPECT_NE(both.find("function:three.ogv:false:true"), std::string::npos) << both << ": destroyed first";
    EXPECT_NE(both.find("method:three.ogv:true:false"), std::string::npos) << both << ": stopped first";
    // The native pointer may still be used here, because destroying only marks the object. After
    // the next Advance it dangles, and only the script handle can tell that the object is gone.
    EXPECT_FALSE(destroyed->IsAlive());
    EXPECT_EQ(Shown(kept), 2);
    Advance(0.1f);  // the manager deletes the destroyed one
    EXPECT_NE(LuaText("destroyed:IsPlaying()").find("object no longer exists"), std::string::npos);
    EXPECT_EQ(Ended(), both) << "once";
    // Played again from the start, it ends again.
    kept->PlayMovie();
    EXPECT_EQ(Shown(kept), 0);
    for (int step = 0; step < 3; ++step) Advance(0.1f);
    // Two calls from the first end and one from the replay.
    EXPECT_EQ(LuaText("#ended"), "3");
    kept->Destroy();
  }
  EXPECT_EQ(log.failures, 0) << log.Text();
}

TEST_F(MovieObjects, ACyclicMovieStartsOverWithoutAnEndAction) {
  const auto clip = Write("three.ogv", CountingClip(3, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    Lua("ended = {}");
    CMovieObjectBase* movie = Make(kind, clip);
    // The movie still has its default of being destroyed at the end; looping has to take
    // precedence over that and over the end action.
    movie->SetCyclic(true);
    Publish("movie", movie);
    Lua("movie:SetEndAction('OnEnd')");
    movie->PlayMovie();
    std::vector<int> shown{Shown(movie)};
    for (int step = 0; step < 8; ++step) {
      Advance(0.1f);
      // Only changes are noted. Eight steps bring six of them, so two steps keep the picture they
      // found, and the test does not say which.
      if (Shown(movie) != shown.back()) shown.push_back(Shown(movie));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_TRUE(movie->IsAlive());
    EXPECT_EQ(Ended(), "");
    movie->Destroy();
  }
}

TEST_F(MovieObjects, ClipsAndSoundsInsideAPackPlayFromMemory) {
  UseAudio();
  // SetUp handed the movies an empty audio pointer, as the audio manager did not exist yet, so the
  // managers are set again.
  SetMovieManagers(&videos, audio.get());
  const auto pack = dir / "Video.pak";
  Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, Pack::DefaultPassword()));
  ASSERT_TRUE(writer.AddResource("Video/counting.ogv", CountingClip(30, 10)));
  ASSERT_TRUE(writer.AddResource("Video/counting.ogg", MakeToneFile(3.0, ".ogg")));
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), Pack::DefaultPassword()));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    CMovieObjectBase* movie = Make(kind, "Video/counting.ogv", "Video/counting.ogg");
    movie->PlayMovie();
    EXPECT_EQ(Shown(movie), 0);
    EXPECT_TRUE(movie->GetSound().Exists());
    movie->SetCurrentTime(2.5f);
    EXPECT_EQ(Shown(movie), 25);
    // The clock goes from 2.5 to about 2.7 s, still within the 3 s of both the clip and its sound.
    for (int step = 0; step < 2; ++step) Advance(0.1f);
    EXPECT_TRUE(movie->GetSound().IsPlaying());
    // Destroyed while its sound plays: the stream goes before the bytes it reads.
    movie->Destroy();
    // The manager deletes the movie in this update, so that nothing reads the pack's bytes when
    // the packs are removed after the loop.
    Advance(0.1f);
  }
  lle->Resource_RemoveAllPacks();
  EXPECT_EQ(log.failures, 0) << log.Text();
}

TEST_F(MovieObjects, AMissingOrDamagedClipIsReportedAndNeverHangsTheGame) {
  const std::string good = CountingClip(4, 10);
  std::string damaged = good;
  // The changes start at byte 0, so even the marker that opens the first Ogg page is spoilt and no
  // stream can be recognised.
  for (std::size_t i = 0; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  const struct {
    std::string name;
    std::string bytes;  // none: the file is missing
    std::string report;
  } cases[] = {
      {"missing.ogv", "", " - video file doesn't exists."},
      {"cut.ogv", good.substr(0, 200), ""},
      {"damaged.ogv", damaged, ""},
      {"empty.ogv", std::string("\0", 1), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No bytes stands for a missing file, which is why the "empty" clip holds one zero byte.
    const auto path = c.bytes.empty() ? dir / c.name : Write(c.name, c.bytes);
    Lua("ended = {}");
    // The kit movie reports it, still counts as playing and ends at its next update, so
    // that a script waiting for the end action goes on.
    const int before = log.failures;
    auto* kit = static_cast<CMovieObject*>(Make(EMovieKind::Kit, path));
    // Creating the movie reports only a file that is not there; a broken one is noticed when it is
    // played.
    EXPECT_EQ(log.failures, before + (c.report.empty() ? 0 : 1));
    if (!c.report.empty()) {
      EXPECT_TRUE(log.Has("): " + path.string() + c.report)) << log.Text();
    }
    Publish("kit", kit);
    Lua("kit:SetEndAction('OnEnd')");
    kit->PlayMovie();
    EXPECT_TRUE(log.Has("): " + path.string() + " - movie can't be played: ")) << log.Text();
    EXPECT_TRUE(kit->IsPlaying());
    EXPECT_EQ(kit->GetTexture(), nullptr);
    // Drawing a movie that has no texture has to pass without effect.
    Frame([&] { kit->Render(); });
    // Advance waits for a kit movie's queue only if the movie has a clip, so an unplayable one
    // cannot hold it up.
    Advance(0.1f);
    // The unplayable movie goes through the normal end: destroyed by default, then the end action.
    EXPECT_EQ(Ended(), "function:" + c.name + ":false:true");
    // The self-decoding movie warns and does not start.
    CMovieObjectBase* old = Make(EMovieKind::SelfDecoding, path);
    old->PlayMovie();
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_EQ(old->GetDuration(), 0.0);
    Advance(0.1f);
    old->Destroy();
  }
  // A clip that is not on disk is looked for in the packs.
  EXPECT_TRUE(log.Has("Assertion failed: (data && size > 0)")) << log.Text();
  // The cut clip is checked apart, because its Theora stream is found and only its decoding fails.
  for (const char* name : {"missing.ogv", "damaged.ogv", "empty.ogv"}) {
    EXPECT_TRUE(log.Has("Warning: Theora stream not found in file: " + (dir / name).string())) << log.Text();
  }
  EXPECT_TRUE(log.Has("Warning: Can't decode movie file: " + (dir / "cut.ogv").string())) << log.Text();
}

TEST_F(MovieObjectTest, ScriptsDriveBothKindsWithTheSameMethods) {
  const auto clip = Write("counting.ogv", CountingClip(30, 10));
  for (const EMovieKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    const std::string factory = kind == EMovieKind::Kit ? "CreateMovieObject" : "CreateMovieObjectOld";
    Lua("movie = " + factory + "('" + clip.string() + "', 'sound.ogg', false)");
    EXPECT_TRUE(log.Has("): sound.ogg - sound file doesn't exists.")) << log.Text();
    // A new object waits in the pending list until the manager's next update.
    EXPECT_EQ(objects->GetPendingObjects().size(), 1u) << "a top-level object of the manager";
    // The rows run in order on the same movie and build on each other: speed 0 gives an endless
    // playing time and is set back to 1 before the movie plays. Setters are wrapped in a function
    // because LuaText takes one expression.
    const struct {
      std::string expression;
      std::string value;
    } cases[] = {
        {"movie:GetVideoPath()", clip.string()},
        {"movie:GetSoundPath()", "sound.ogg"},
        {"movie:GetName()", clip.string()},
        {"movie:IsPlaying()", "false"},
        {"movie:IsDestroysOnEnd()", "true"},
        {"movie:IsCyclic()", "false"},
        {"movie:GetDuration()", "3"},
        {"movie:GetFrameWidth()", "32"},
        {"movie:GetFrameHeight()", "32"},
        {"movie:GetVideoSpeed()", "1"},
        {"(function() movie:SetVideoSpeed(0) return movie:GetPlayingTime() end)()", "inf"},
        {"(function() movie:SetSoundDelay(0.5) return movie:GetSoundDelay() end)()", "0.5"},
        {"(function() movie:SetCyclic(true) return movie:IsCyclic() end)()", "true"},
        {"(function() movie:SetDestroysOnEnd(false) return movie:IsDestroysOnEnd() end)()", "false"},
        {"(function() movie:SetVideoSpeed(1) movie:PlayMovie() return movie:IsPlaying() end)()", "true"},
        {"(function() movie:SetCurrentTime(1.5) return movie:GetCurrentTime() end)()", "1.5"},
        {"(function() movie:Rewind(false) return movie:GetCurrentTime() end)()", "0"},
        {"(function() movie:StopMovie() return movie:IsPlaying() end)()", "false"},
        {"movie.SetX ~= nil", "true"},
    };
    for (const auto& c : cases) EXPECT_EQ(LuaText(c.expression), c.value) << c.expression;
    Lua("movie:Destroy()");
    // Lets the manager take in the pending movie, so that the next round again finds just its own
    // in the list.
    objects->Update(0.0f);
  }
}

}  // namespace
}  // namespace Test
}  // namespace ORN
