// Clips of the video manager, decoded on its worker thread: frames due by the clock,
// dropping, pause and speed, seeks racing the worker, the end and the restart, colours and
// opacity after conversion, and clips that cannot be played.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "System/Video/TheoraVideoManager.h"
#include "System/Video/YuvToArgb.h"
#include "tests/support/OggEdits.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestClips.h"
#include "tools/assetgen/VorbisWriter.h"

namespace ORN {
namespace Test {
namespace {

using AssetGen::EChromaLayout;

std::mutex g_logMutex;
std::vector<std::string> g_log;

void CollectLog(const std::string& message) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_log.push_back(message);
}

class VideoClips : public ::testing::Test {
 protected:
  void SetUp() override {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log.clear();
    TheoraVideoManager::SetLogFunction(CollectLog);
  }
  void TearDown() override { TheoraVideoManager::SetLogFunction(nullptr); }

  TheoraVideoClip* Clip(const std::string& bytes, TheoraOutputMode mode = TH_OUTPUT_BGRX, int queue = 0) {
    return manager.CreateVideoClip(new CMemorySource(bytes, "File - test.ogv"), mode, queue);
  }
  static bool LogHas(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    for (const std::string& line : g_log) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Polls until the condition holds (false after ten seconds).
  static bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 10000; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }
  // The number of the due frame by its picture, checked against the frame's own number;
  // -1 when none is due.
  static int Due(TheoraVideoClip* clip) {
    TheoraVideoFrame* frame = clip->GetNextFrame();
    if (frame == nullptr) return -1;
    const int shown = CountingFrameOf(reinterpret_cast<const std::uint32_t*>(frame->GetBuffer())[0]);
    EXPECT_EQ(shown, frame->GetFrameNumber()) << "the picture belongs to the frame";
    return shown;
  }
  static int Take(TheoraVideoClip* clip) {
    const int shown = Due(clip);
    if (shown >= 0) clip->PopFrame();
    return shown;
  }

  TheoraVideoManager manager{1};
};

TEST_F(VideoClips, FramesComeDueWithTheClock) {
  TheoraVideoClip* clip = Clip(CountingClip(30, 10));
  ASSERT_FALSE(clip->IsFailed()) << clip->GetError();
  EXPECT_EQ(clip->GetFrameCount(), 30);
  EXPECT_DOUBLE_EQ(clip->GetDuration(), 3.0);
  EXPECT_EQ(clip->GetQueueSize(), 8);
  ASSERT_TRUE(Eventually([&] { return clip->GetReadyFrameCount() == 8; }));
  EXPECT_EQ(Take(clip), 0);
  EXPECT_EQ(Due(clip), -1) << "frame 1 is due at 0.1 s";
  manager.Update(0.1f);
  EXPECT_EQ(Take(clip), 1);
  manager.Update(0.05f);
  EXPECT_EQ(Due(clip), -1);
  manager.Update(0.05f);
  EXPECT_EQ(Take(clip), 2);

  clip->Pause();
  manager.Update(1.0f);
  EXPECT_NEAR(clip->GetTime(), 0.2, 1e-6);
  EXPECT_EQ(Due(clip), -1);
  clip->Play();
  clip->SetSpeed(2.0f);
  manager.Update(0.05f);
  EXPECT_NEAR(clip->GetTime(), 0.3, 1e-6);
  EXPECT_EQ(Take(clip), 3);
  // A clock running backwards stops at the start.
  clip->SetSpeed(-4.0f);
  manager.Update(1.0f);
  EXPECT_EQ(clip->GetTime(), 0.0);
  clip->SetSpeed(0.0f);
  manager.Update(1.0f);
  EXPECT_EQ(clip->GetTime(), 0.0);
  EXPECT_EQ(clip->GetDisplayedFrameCount(), 4);
  EXPECT_EQ(clip->GetDroppedFrameCount(), 0);
  manager.DestroyVideoClip(clip);
}

TEST_F(VideoClips, LateFramesAreDroppedWhileANewerOneIsReady) {
  TheoraVideoClip* clip = Clip(CountingClip(30, 10));
  ASSERT_TRUE(Eventually([&] { return clip->GetReadyFrameCount() == 8; }));
  manager.Update(0.35f);
  // Frames 0, 1 and 2 are more than a frame's length late.
  EXPECT_EQ(Take(clip), 3);
  EXPECT_EQ(clip->GetDroppedFrameCount(), 3);

  // With a queue of one, the late frame is all there is, and it is shown.
  TheoraVideoClip* single = Clip(CountingClip(30, 10), TH_OUTPUT_BGRX, 1);
  ASSERT_TRUE(single->WaitForFrame(5.0));
  manager.Update(0.5f);
  EXPECT_EQ(Take(single), 0);
  ASSERT_TRUE(single->WaitForFrame(5.0));
  EXPECT_EQ(Take(single), 1);
  EXPECT_EQ(single->GetDroppedFrameCount(), 0);
}

TEST_F(VideoClips, TheStreamEndsAfterItsLastFrameAndRestartsFromTheFirst) {
  TheoraVideoClip* clip = Clip(CountingClip(12, 10));
  std::vector<int> shown;
  for (int step = 0; step < 40 && !clip->IsDone(); ++step) {
    ASSERT_TRUE(Eventually([&] { return clip->GetReadyFrameCount() > 0 || clip->IsDone(); }));
    const int frame = Take(clip);
    if (frame >= 0) shown.push_back(frame);
    manager.Update(0.1f);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TRUE(clip->IsDone());
  EXPECT_TRUE(clip->IsEndOfStream());

  clip->Restart();
  EXPECT_FALSE(clip->IsDone());
  EXPECT_EQ(clip->GetTime(), 0.0);
  ASSERT_TRUE(clip->WaitForFrame(5.0));
  EXPECT_EQ(Take(clip), 0);
  manager.Update(0.1f);
  ASSERT_TRUE(clip->WaitForFrame(5.0));
  EXPECT_EQ(Take(clip), 1);
}

TEST_F(VideoClips, NothingDecodedBeforeASeekIsShownAfterIt) {
  // Seeks come while the worker fills the queue, sometimes twice in a row; the first
  // frame after each is always the target, never a frame from before.
  TheoraVideoClip* clip = Clip(CountingClip(30, 10, 8, 128));
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    const int target = static_cast<int>(random() % 30);
    if (random() % 4 == 0) clip->SeekToFrame(static_cast<int>(random() % 30));
    clip->SeekToFrame(target);
    EXPECT_NEAR(clip->GetTime(), target / 10.0, 1e-9);
    const int early = Due(clip);
    EXPECT_TRUE(early == -1 || early == target) << early;
    ASSERT_TRUE(clip->WaitForFrame(5.0)) << round;
    EXPECT_FALSE(clip->HasPendingSeek());
    ASSERT_EQ(Take(clip), target);
    if (target < 29 && random() % 2 == 0) {
      manager.Update(0.1f);
      ASSERT_TRUE(clip->WaitForFrame(5.0));
      EXPECT_EQ(Take(clip), target + 1);
    }
  }
  // Out of the clip: clamped to its first and last frames.
  clip->SeekToTime(-2.0);
  ASSERT_TRUE(clip->WaitForFrame(5.0));
  EXPECT_EQ(Take(clip), 0);
  clip->SeekToFrame(500);
  ASSERT_TRUE(clip->WaitForFrame(5.0));
  EXPECT_EQ(Take(clip), 29);
  EXPECT_TRUE(Eventually([&] { return clip->IsDone(); }));
}

TEST_F(VideoClips, ColoursFollowTheClipsChromaLayout) {
  // Four flat quadrants whose chroma differs left to right and top to bottom: read with
  // another layout's addressing, a quadrant would take its neighbour's chroma.
  const SYuv quadrants[4] = {{81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {235, 128, 128}};
  const std::uint32_t expected[4] = {0xFFFF0000u, 0xFF00FF01u, 0xFF0000FFu, 0xFFFFFFFFu};
  for (const EChromaLayout layout : {EChromaLayout::k420, EChromaLayout::k422, EChromaLayout::k444}) {
    SCOPED_TRACE(static_cast<int>(layout));
    TheoraVideoClip* clip = Clip(QuadrantClip(layout, quadrants));
    ASSERT_TRUE(clip->WaitForFrame(5.0));
    TheoraVideoFrame* frame = clip->GetNextFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetWidth(), 64);
    ASSERT_EQ(frame->GetStride(), 64);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(frame->GetBuffer());
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        ASSERT_EQ(pixels[y * 64 + x], expected[(y / 32) * 2 + x / 32]) << x << "," << y;
      }
    }
    manager.DestroyVideoClip(clip);
  }
}

TEST_F(VideoClips, ClipsWithOpacityBesideThePictureGiveHalfWideFramesWithAlpha) {
  struct SCase {
    const char* name;
    SAlphaClip clip;
  };
  SAlphaClip whole;  // the picture fills the coded frame
  // Flat 8x8 blocks come back exactly; the region keeps the chroma blocks flat too.
  SAlphaClip inside;
  inside.codedWidth = 96;
  inside.codedHeight = 64;
  inside.x = 16;
  inside.y = 16;
  inside.colour = {41, 240, 110};
  for (const SCase& c : {SCase{"whole frame", whole}, SCase{"picture inside the frame", inside}}) {
    SCOPED_TRACE(c.name);
    TheoraVideoClip* clip = Clip(AlphaClip(c.clip), TH_OUTPUT_BGRA_SIDE_BY_SIDE);
    ASSERT_FALSE(clip->IsFailed()) << clip->GetError();
    EXPECT_TRUE(clip->HasAlpha());
    EXPECT_EQ(clip->GetWidth(), c.clip.codedWidth / 2);
    EXPECT_EQ(clip->GetHeight(), c.clip.codedHeight);
    ASSERT_TRUE(clip->WaitForFrame(5.0));
    TheoraVideoFrame* frame = clip->GetNextFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetWidth(), c.clip.codedWidth / 2);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(frame->GetBuffer());
    const auto at = [&](int x, int y) { return pixels[y * frame->GetStride() + x]; };
    const std::uint32_t colour = YuvToArgb(c.clip.colour.y, c.clip.colour.cb, c.clip.colour.cr) & 0xFFFFFFu;
    const int middle = c.clip.height / 2;
    // The colour half at the top-left corner: opaque over the first half, clear after.
    EXPECT_EQ(at(4, middle), 0xFF000000u | colour);
    EXPECT_EQ(at(c.clip.width / 4 - 4, middle), 0xFF000000u | colour);
    EXPECT_EQ(at(c.clip.width / 4 + 4, middle), colour);
    EXPECT_EQ(at(c.clip.width / 2 - 4, middle), colour);
    // Outside the picture's half: transparent black.
    EXPECT_EQ(at(frame->GetWidth() - 1, c.clip.codedHeight - 1), c.clip.x > 0 ? 0u : colour);
    EXPECT_EQ(at(4, c.clip.codedHeight - 1), c.clip.y > 0 ? 0u : 0xFF000000u | colour);
    manager.DestroyVideoClip(clip);
  }
}

TEST_F(VideoClips, RowsArePaddedToAPowerOfTwoOnRequest) {
  AssetGen::SYuvClipFormat format;
  format.frameWidth = format.pictureWidth = 48;
  format.frameHeight = format.pictureHeight = 16;
  format.frameCount = 1;
  TheoraVideoClip* clip = manager.CreateVideoClip(
      new CMemorySource(AssetGen::EncodeOggTheoraYuv(format, [](int, AssetGen::SYuvPlanes& planes) {
        planes.Fill(235, 128, 128);
      })),
      TH_OUTPUT_BGRX, 0, true);
  EXPECT_EQ(clip->GetWidth(), 48);
  EXPECT_EQ(clip->GetStride(), 64);
  ASSERT_TRUE(clip->WaitForFrame(5.0));
  TheoraVideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(frame->GetBuffer());
  EXPECT_EQ(pixels[64 * 15 + 47], 0xFFFFFFFFu) << "the last pixel of the last row";
}

TEST_F(VideoClips, ClipsThatCannotBePlayedGiveUpAtOnceWithTheirReason) {
  const std::string good = CountingClip(6);
  const std::size_t headerEnd = good.find("OggS", 4);  // the second page holds the other headers
  const std::size_t dataStart = good.find("OggS", headerEnd + 4);
  ASSERT_NE(dataStart, std::string::npos);
  const AssetGen::SSignal tone = Tone(0.5);
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
    bool failed;
  } cases[] = {
      {"empty", "", "no Theora stream was found", true},
      {"random bytes", std::string(3000, '\x5A'), "no Theora stream was found", true},
      {"sound only", AssetGen::EncodeOggVorbis(tone, 0.2f, 9), "no Theora stream was found", true},
      {"headers without frames", good.substr(0, dataStart), "the clip ended without a frame", false},
      {"a sample rate no stream has", WithSampleRate(CountingClip(6, 10, 8, 32, &tone), 0xFFFFFFFFu),
       "the sound's sample rate 4294967295 is not valid", true},
      {"a sample rate of 0, which the decoder refuses", WithSampleRate(CountingClip(6, 10, 8, 32, &tone), 0),
       "the sound's sample rate 0 is not valid", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TheoraVideoClip* clip = Clip(c.bytes);
    EXPECT_EQ(clip->IsFailed(), c.failed);
    EXPECT_FALSE(clip->WaitForFrame(600.0));  // a hang fails the test by its time limit
    EXPECT_TRUE(LogHas(std::string("File - test.ogv: ") + c.reason)) << c.reason;
    EXPECT_TRUE(clip->IsDone());
    EXPECT_EQ(clip->GetNextFrame(), nullptr);
    // Every operation stays harmless.
    clip->SeekToFrame(3);
    clip->Restart();
    manager.Update(1.0f);
    EXPECT_FALSE(clip->WaitForFrame(600.0));
    manager.DestroyVideoClip(clip);
  }

  TheoraVideoClip* missing = manager.CreateVideoClip("no/such/clip.ogv", TH_OUTPUT_BGRX);
  EXPECT_TRUE(missing->IsFailed());
  EXPECT_EQ(missing->GetError(), "the file cannot be opened (No such file or directory)");
  EXPECT_TRUE(LogHas("File - clip.ogv: the file cannot be opened"));
  EXPECT_FALSE(missing->WaitForFrame(600.0));
  EXPECT_EQ(missing->GetWidth(), 0);
  EXPECT_EQ(missing->GetFrameCount(), 0);

  // Only a regular file is read: a named pipe is never waited on.
  TempDir dir;
  CNamedPipe pipe(dir / "piped.ogv");
  TheoraVideoClip* piped = manager.CreateVideoClip(pipe.Path().string(), TH_OUTPUT_BGRX);
  EXPECT_FALSE(pipe.WasWaitedOn());
  EXPECT_TRUE(piped->IsFailed());
  EXPECT_EQ(piped->GetError(), "the file cannot be opened (a named pipe, not a file)");
}

TEST_F(VideoClips, OneWorkerServesEveryClipAndDestroyingWaitsForIt) {
  // Clips made, played, seeked and destroyed while the worker decodes the others.
  std::mt19937 random(11);
  std::vector<TheoraVideoClip*> clips;
  const std::string bytes = CountingClip(30, 10, 8);
  for (int round = 0; round < 60; ++round) {
    if (clips.size() < 5 || random() % 3 == 0) clips.push_back(Clip(bytes, TH_OUTPUT_BGRX, 1 + random() % 8));
    TheoraVideoClip* clip = clips[random() % clips.size()];
    switch (random() % 4) {
      case 0:
        clip->SeekToFrame(random() % 30);
        break;
      case 1:
        Take(clip);
        break;
      case 2: {
        const auto at = clips.begin() + static_cast<std::ptrdiff_t>(random() % clips.size());
        manager.DestroyVideoClip(*at);
        clips.erase(at);
        break;
      }
      default:
        manager.Update(0.1f);
        break;
    }
  }
  EXPECT_EQ(manager.GetWorkerThreadCount(), 1);
  EXPECT_EQ(manager.GetClipCount(), static_cast<int>(clips.size()));
  for (TheoraVideoClip* clip : clips) {
    clip->SeekToFrame(4);
    ASSERT_TRUE(clip->WaitForFrame(5.0));
    EXPECT_EQ(Take(clip), 4);
  }
  // The clips still there go with the manager.
}

}  // namespace
}  // namespace Test
}  // namespace ORN
