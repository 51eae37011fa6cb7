// Clips inside the resource packs: the data source over their bytes, a clip played from
// it by the video kit, and the kit's messages in the engine log.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Movie/TheoraLogCallback.h"
#include "Engine/Movie/VideoPackedFileBuffer.h"
#include "Log/Log.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "System/Video/TheoraVideoManager.h"
#include "lle/lle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestClips.h"

namespace ORN {
namespace {

// Each test gets its own engine with a freshly written pack attached, holding ten known bytes and
// a clip of 30 numbered frames. Sources are created by resource name and either read directly or
// handed to the video kit.
class PackedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created before the first ASSERT, because TearDown runs even when SetUp stops early and uses
    // this pointer.
    lle = lleCreate();
    const auto pack = dir / "Video.pak";
    Pack::CPackWriter writer;
    ASSERT_TRUE(writer.Open(pack, Pack::DefaultPassword()));
    ASSERT_TRUE(writer.AddResource("Video/Digits/ten.bin", "0123456789"));
    ASSERT_TRUE(writer.AddResource("Video/counting.ogv", ORN::Test::CountingClip(30, 10)));
    // The pack is closed before it is attached, so that the engine reads a finished file.
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), Pack::DefaultPassword()));
  }
  void TearDown() override {
    // The log function is static and would otherwise stay set for the tests that follow.
    TheoraVideoManager::SetLogFunction(nullptr);
    lle->Resource_RemoveAllPacks();
    lle->Release();
  }
  std::string Log() const { return log.Text(); }

  ORN::Test::TempDir dir;
  ORN::Test::CLogCapture log;
  const int& failures = log.failures;
  LLE* lle = nullptr;
};

TEST_F(PackedVideo, TheBytesAreServedFromMemory) {
  std::unique_ptr<CVideoPackedFileBuffer> source(CVideoPackedFileBuffer::Create("Video/Digits/ten.bin"));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(source->Repr(), "File - ten.bin");
  EXPECT_EQ(source->GetSize(), 10u);
  char buffer[16] = {};
  const auto read = [&](int n) {
    const int count = source->Read(buffer, n);
    // A count of zero or below becomes an empty string, so stale bytes in the buffer are not taken
    // for data.
    return std::string(buffer, static_cast<std::size_t>(count > 0 ? count : 0));
  };
  EXPECT_EQ(read(4), "0123");
  EXPECT_EQ(source->Tell(), 4u);
  EXPECT_EQ(read(16), "456789") << "only what is left";
  EXPECT_EQ(read(3), "");
  EXPECT_EQ(source->Tell(), 10u);
  EXPECT_EQ(read(-1), "");
  source->Seek(3);
  EXPECT_EQ(read(2), "34");
  // A seek cannot reach past the last byte.
  source->Seek(10);
  // Reading can leave the position at 10, the end, but a seek is held to size - 1, so a read after
  // it still yields the last byte.
  EXPECT_EQ(source->Tell(), 9u);
  source->Seek(1000);
  EXPECT_EQ(source->Tell(), 9u);
  EXPECT_EQ(read(5), "9");
}

TEST_F(PackedVideo, AMissingFileGivesAnEmptySourceAndAFailedCheck) {
  // Create returns a usable object even here, so callers get an empty source and not null.
  std::unique_ptr<CVideoPackedFileBuffer> source(CVideoPackedFileBuffer::Create("Video/missing.ogv"));
  EXPECT_EQ(failures, 1);
  EXPECT_NE(Log().find("Assertion failed: (data && size > 0)"), std::string::npos);
  EXPECT_EQ(source->GetSize(), 0u);
  char buffer[4];
  EXPECT_EQ(source->Read(buffer, 4), 0);
  source->Seek(123);
  // There is no last byte to hold the index to, and the read below still gives 0 from that
  // position.
  EXPECT_EQ(source->Tell(), 123u) << "without data every index is kept";
  EXPECT_EQ(source->Read(buffer, 4), 0);
}

TEST_F(PackedVideo, AClipInsideAPackPlaysThroughTheKitWhoseMessagesReachTheLog) {
  // Set before the manager exists, so that messages from its whole life are caught. The manager is
  // local and is gone before TearDown releases the engine.
  TheoraVideoManager::SetLogFunction(TheoraLogCallback);
  TheoraVideoManager manager(1);
  TheoraVideoClip* clip =
      manager.CreateVideoClip(CVideoPackedFileBuffer::Create("Video/counting.ogv"), TH_OUTPUT_BGRX);
  ASSERT_FALSE(clip->IsFailed()) << clip->GetError();
  EXPECT_EQ(clip->GetFrameCount(), 30);
  clip->SeekToFrame(17);
  ASSERT_TRUE(clip->WaitForFrame(5.0));
  TheoraVideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetFrameNumber(), 17);
  // The frame number is the kit's own count; the first pixel shows that the picture decoded is
  // really that of frame 17.
  EXPECT_EQ(ORN::Test::CountingFrameOf(reinterpret_cast<const std::uint32_t*>(frame->GetBuffer())[0]), 17);
  manager.DestroyVideoClip(clip);

  // A clip that is not there at all: the kit's reason, at level Debug.
  TheoraVideoClip* missing = manager.CreateVideoClip(CVideoPackedFileBuffer::Create("Video/gone.ogv"), TH_OUTPUT_BGRX);
  EXPECT_FALSE(missing->WaitForFrame(600.0));
  // Copied after the wait, when the reason for the failure has been logged. The local hides the
  // fixture's log, but Log() below still reads the current text.
  const std::string log = Log();
  EXPECT_NE(log.find("Debug:   Theora: File - counting.ogv: 32x32, 30 frames"), std::string::npos) << log;
  EXPECT_NE(log.find("Debug:   Theora: File - gone.ogv: no Theora stream was found."), std::string::npos) << log;

  CLog::Instance().SetLevel(3);
  TheoraLogCallback("not written");
  // The log is one shared instance, so the level is raised again before the test ends.
  CLog::Instance().SetLevel(5);
  EXPECT_EQ(Log().find("not written"), std::string::npos);
}

}  // namespace
}  // namespace ORN
