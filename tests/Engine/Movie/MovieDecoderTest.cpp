// The self-decoding movie's decoding on the calling thread: the clip's length and texture
// size, frames chosen by the clock with the ones in between passed over, the end and the
// loop, clips from a pack, and clips that cannot be played.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Movie/MovieDecoder.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "lle/lle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OggEdits.h"
#include "tests/support/TestClips.h"
#include "tools/assetgen/VorbisWriter.h"

namespace ORN {
namespace {

using EStep = CMovieDecoder::EStep;

// Each test writes a generated clip to a temporary directory, gives its path to a decoder and
// drives that decoder on the test's own thread, so results depend only on the clock values passed
// in. Update moves the clock and lets SelectFrame hand over at most the frames due, whose picture
// numbers are read back from their pixels. A decoder has to be opened before an update can show
// anything. Frame indices pile up in one list for the whole test, while the log keeps the warnings
// and counts the failures that tests compare at their end.
class MovieDecoding : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = dir / name;
    ORN::Test::WriteFile(path, bytes);
    return path;
  }
  std::string Log() const { return log.Text(); }

  // One update as a movie makes it: the clock moves, then the frame for it is chosen. The
  // pictures shown, by the number drawn into their top-left block.
  std::vector<int> Update(CMovieDecoder& decoder, float seconds, EStep* step = nullptr) {
    std::vector<int> shown;
    decoder.AdvanceClock(seconds);
    const EStep result = decoder.SelectFrame([&](const SMovieFrame& frame) {
      // Bits 16 to 23 of the first pixel carry the luma. Picture n is drawn with luma 20 + 7n, so
      // 34 reads as picture 2; a value off that grid gives -1 and fails the comparison.
      const int luma = static_cast<int>((frame.data->front() >> 16) & 0xFF);
      shown.push_back((luma - 20) % 7 == 0 ? (luma - 20) / 7 : -1);
      // The index is the frame's place in the clip. It runs ahead of the picture number once a
      // clip repeats frames, so both are kept.
      indices.push_back(static_cast<int>(frame.index));
    });
    if (step != nullptr) *step = result;
    return shown;
  }
  using Frames = std::vector<int>;

  ORN::Test::TempDir dir;
  ORN::Test::CLogCapture log;
  // A reference into the log, so it follows the count as the test runs.
  const int& failures = log.failures;
  std::vector<int> indices;  // of every frame shown
};

// The length is 15 frames at 6 per second, 2.5 s. The picture spans x 3 to 33 and y 5 to 26,
// widened to 2..34 and 4..26; with alpha half of the width holds opacity, which leaves 16 columns
// of colour.
TEST_F(MovieDecoding, LengthAndTextureSizeAreReadOnceFromTheClip) {
  AssetGen::SYuvClipFormat format;
  format.frameWidth = 48;
  format.frameHeight = 32;
  format.pictureX = 3;  // odd bounds are widened to even ones
  format.pictureY = 5;
  format.pictureWidth = 30;
  format.pictureHeight = 21;
  format.frameCount = 15;
  format.fpsNumerator = 6;
  // The planes are left as they come, since only the clip's headers and length matter here.
  const std::string clip = AssetGen::EncodeOggTheoraYuv(format, [](int, AssetGen::SYuvPlanes&) {});
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    const auto path = Write("clip.ogv", clip);
    CMovieDecoder decoder(path, false, alpha);
    EXPECT_DOUBLE_EQ(decoder.GetDuration(), 2.5);
    EXPECT_EQ(decoder.GetFrameWidth(), alpha ? 16u : 32u);  // from x 2 to 34
    EXPECT_EQ(decoder.GetFrameHeight(), 22u);               // from y 4 to 26
    EXPECT_DOUBLE_EQ(decoder.GetPlayingTime(), 2.5);
    // With the file gone, a getter that read the clip again could no longer answer 2.5.
    std::filesystem::remove(path);
    EXPECT_DOUBLE_EQ(decoder.GetDuration(), 2.5) << "the stored values answer";
    decoder.SetSpeed(2.0f);
    // Playing time is the length divided by the speed: 2.5 / 2.
    EXPECT_DOUBLE_EQ(decoder.GetPlayingTime(), 1.25);
    decoder.SetSpeed(0.0f);
    EXPECT_TRUE(std::isinf(decoder.GetPlayingTime())) << "a stopped clock never reaches the end";
  }
  EXPECT_EQ(Log().find("Warning"), std::string::npos);
}

TEST_F(MovieDecoding, TheClockChoosesTheFrameAndPassesOverTheOnesBetween) {
  CMovieDecoder decoder(Write("counting.ogv", ORN::Test::CountingClip(30, 10)), false, false);
  ASSERT_TRUE(decoder.Open());
  EXPECT_EQ(decoder.GetRegion().codedWidth, 32);
  EXPECT_EQ(Update(decoder, 0.5f), Frames{0}) << "the first update shows the first frame and keeps the clock";
  EXPECT_EQ(decoder.GetClock(), 0.0f);
  EXPECT_EQ(decoder.GetQueuedFrameCount(), 1u) << "one frame waits ahead";
  EXPECT_EQ(decoder.GetPool().GetUseCount(0), 1);
  EXPECT_EQ(Update(decoder, 0.1f), Frames{1});
  EXPECT_EQ(Update(decoder, 0.04f), Frames{}) << "still frame 1";
  EXPECT_EQ(Update(decoder, 0.06f), Frames{2});
  // The clock now stands at 0.1 + 0.04 + 0.06 + 0.25 = 0.45 s, inside frame 4; frame 3 was due and
  // over within the step.
  EXPECT_EQ(Update(decoder, 0.25f), Frames{4});
  // A jump forward decodes the frames between without showing them.
  decoder.SetClock(2.0f);
  EXPECT_EQ(Update(decoder, 0.0f), Frames{20});
  decoder.SetSpeed(2.0f);
  // The step is multiplied by the speed: 2.0 + 0.06 * 2 = 2.12 s, which is frame 21.
  EXPECT_EQ(Update(decoder, 0.06f), Frames{21});
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 4, 20, 21}));
  // A clock put back waits for the frames ahead of it; one before the start stays at the start.
  decoder.SetClock(1.0f);
  // SetClock moves only the clock. The decoder has already passed frame 10 and does not go back
  // for it; starting over takes Rewind.
  EXPECT_EQ(Update(decoder, 0.0f), Frames{});
  decoder.SetClock(-3.0f);
  EXPECT_EQ(Update(decoder, 0.0f), Frames{});
  EXPECT_EQ(failures, 0);
}

TEST_F(MovieDecoding, TheEndComesAfterTheLastFrameAndALoopStartsOver) {
  CMovieDecoder decoder(Write("counting.ogv", ORN::Test::CountingClip(12, 10)), false, false);
  ASSERT_TRUE(decoder.Open());
  Frames shown;
  EStep step = EStep::Playing;
  int updates = 0;
  // The bound of 30 makes a decoder that never reports its end fail the count below instead of
  // hanging the test.
  for (; updates < 30 && step == EStep::Playing; ++updates) {
    const Frames now = Update(decoder, updates == 0 ? 0.0f : 0.1f, &step);
    shown.insert(shown.end(), now.begin(), now.end());
  }
  EXPECT_EQ(shown, (Frames{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // One update of 0 s shows frame 0, then twelve of 0.1 s bring the clock to 1.2 s.
  EXPECT_EQ(updates, 13) << "the update that reaches the clip's length (frame 12's time) ends it";
  EXPECT_NEAR(decoder.GetClock(), 1.2f, 1e-5);

  decoder.Rewind();
  EXPECT_EQ(decoder.GetClock(), 0.0f);
  EXPECT_TRUE(decoder.IsFirstUpdate());
  // Rewind restores the first-update state, so this step of 0.3 s is not added to the clock and
  // frame 0 is not skipped.
  EXPECT_EQ(Update(decoder, 0.3f), Frames{0});
  EXPECT_EQ(Update(decoder, 0.1f), Frames{1});

  // Closed and opened again, it starts from the first frame.
  decoder.Close();
  // Closing gives the frame memory back to the pool's owner, not just the file.
  EXPECT_EQ(decoder.GetPool().GetChunkCount(), 0);
  EXPECT_EQ(Update(decoder, 0.1f), Frames{});
  ASSERT_TRUE(decoder.Open());
  EXPECT_EQ(Update(decoder, 0.0f), Frames{0});
}

TEST_F(MovieDecoding, ARepeatedFrameShowsThePictureBeforeIt) {
  AssetGen::SYuvClipFormat format;
  format.frameWidth = format.frameHeight = format.pictureWidth = format.pictureHeight = 32;
  format.frameCount = 6;
  // Six pictures are coded and every second one is followed by a repeat, which makes nine frames:
  // 0, 1, 1, 2, 3, 3, 4, 5, 5.
  format.repeatEvery = 2;
  CMovieDecoder decoder(Write("repeats.ogv", AssetGen::EncodeOggTheoraYuv(format, [](int n, AssetGen::SYuvPlanes& p) {
                          p.Fill(ORN::Test::CountingLuma(n), 128, 128);
                        })),
                        false, false);
  ASSERT_TRUE(decoder.Open());
  Frames shown;
  for (int i = 0; i < 9; ++i) {
    const Frames now = Update(decoder, i == 0 ? 0.0f : 0.1f);
    shown.insert(shown.end(), now.begin(), now.end());
  }
  EXPECT_EQ(shown, (Frames{0, 1, 1, 2, 3, 3, 4, 5, 5}));
  // A repeat counts as a frame with an index of its own, so that the clock stays in step with the
  // clip.
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(MovieDecoding, AClipInsideAPackIsPlayedFromMemory) {
  LLE* lle = lleCreate();
  const auto pack = dir / "Video.pak";
  Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, Pack::DefaultPassword()));
  ASSERT_TRUE(writer.AddResource("Video/counting.ogv", ORN::Test::CountingClip(30, 10)));
  // The pack has to be closed before it is attached, and attached with the password it was written
  // with.
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), Pack::DefaultPassword()));
  {
    // The second argument makes the decoder take the path as a resource name inside the attached
    // packs. The block ends the decoder's life before the packs are removed and the engine is
    // released.
    CMovieDecoder decoder("Video/counting.ogv", true, false);
    EXPECT_DOUBLE_EQ(decoder.GetDuration(), 3.0);
    ASSERT_TRUE(decoder.Open());
    EXPECT_EQ(Update(decoder, 0.0f), Frames{0});
    decoder.SetClock(2.9f);
    EXPECT_EQ(Update(decoder, 0.0f), Frames{29});
    decoder.Close();
    // Opening a second time has to start from the beginning of the packed bytes, although the
    // first pass read to frame 29.
    ASSERT_TRUE(decoder.Open());
    EXPECT_EQ(Update(decoder, 0.0f), Frames{0});
  }
  lle->Resource_RemoveAllPacks();
  lle->Release();
  EXPECT_EQ(failures, 0);
}

TEST_F(MovieDecoding, ClipsThatCannotBePlayedAreRefusedWithAWarning) {
  // A valid Ogg file holding only sound: the container can be read, but there is no Theora stream
  // in it.
  const std::string sound = AssetGen::EncodeOggVorbis(ORN::Test::Tone(0.5), 0.2f, 5);
  const std::string clip = ORN::Test::CountingClip(4);
  const auto missing = dir / "missing.ogv";
  const auto notVideo = Write("sound.ogv", sound);
  // 200 bytes are enough to recognise the Theora stream but not to complete its headers, hence a
  // different warning from the sound file's.
  const auto cut = Write("cut.ogv", clip.substr(0, 200));
  // Theora 3.2.0 with keyframe shift 0, whose last page names the largest frame number.
  const auto endless = Write("endless.ogv", ORN::Test::WithGranule(ORN::Test::WithPlainTheoraGranules(clip),
                                                                   ORN::Test::EOggStream::Theora, -1, INT64_MAX));
  const struct {
    std::filesystem::path path;
    bool packed;
    std::string warning;
  } cases[] = {
      {missing, false, "Warning: Can't open movie file: " + missing.string() + ". Error: No such file or directory"},
      {notVideo, false, "Warning: Theora stream not found in file: " + notVideo.string()},
      {cut, false, "Warning: Can't decode movie file: " + cut.string() + ". Error: the Theora headers are incomplete"},
      {endless, false, "Warning: Can't decode movie file: " + endless.string() +
                           ". Error: the last Theora page names frame 9223372036854775807, more frames than the "
                           "file can hold"},
      {"Video/not/packed.ogv", true, "Warning: Theora stream not found in file: Video/not/packed.ogv"},
  };
  // The log grows over all cases; each warning names its own path, so an earlier case cannot
  // satisfy a later one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    CMovieDecoder decoder(c.path, c.packed, false);
    EXPECT_EQ(decoder.GetDuration(), 0.0);
    EXPECT_EQ(decoder.GetFrameWidth(), 0u);
    EXPECT_FALSE(decoder.Open());
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_NE(Log().find(c.warning), std::string::npos) << Log();
    // A refused decoder still has to accept the calls a movie makes: updates show nothing, and
    // rewinding or closing it changes nothing that needs an open clip.
    EXPECT_EQ(Update(decoder, 0.1f), Frames{});
    decoder.Rewind();
    decoder.Close();
  }
  EXPECT_NE(Log().find("Assertion failed: (data && size > 0)"), std::string::npos) << "the packed clip that is not there";
}

}  // namespace
}  // namespace ORN
