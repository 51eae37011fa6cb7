// Sound files whose headers declare a sample rate or a channel count outside the bounds of
// every sound: refused with the file's name and the reason before the stream sizes its
// buffer by them, for every kind of track, every format the audio library reads and files
// on disk and in packs; and a forged file costs no more memory than the honest one.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "Audio/AudioManager.h"
#include "Packs/PackPassword.h"
#include "Packs/PackWriter.h"
#include "lle/lle.h"
#include "tests/Audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PeakMemory.h"

namespace {

using ORN::Test::CDataGrowthLimit;
using ORN::Test::WithSoundFormat;

// Each file format the library reads, as a bit of a case's mask.
struct SFormat {
  const char* extension;
  unsigned bit;
};
constexpr unsigned kWave = 1;
constexpr unsigned kOgg = 2;
constexpr unsigned kFlac = 4;
constexpr SFormat kFormats[] = {{".wav", kWave}, {".ogg", kOgg}, {".flac", kFlac}};

// The load operations, with the query that tells what they loaded.
struct SKind {
  const char* load;
  const char* loaded;
};
constexpr SKind kKinds[] = {{"LoadSound", "IsSoundLoaded"},
                            {"LoadVoiceSound", "IsSoundLoaded"},
                            {"LoadMusic", "IsMusicLoaded"},
                            {"LoadAmbientSound", "IsAmbientSoundLoaded"}};

class SoundFileFormats : public ORN::Test::AudioTest {};

// The tones are 44,100 Hz mono; each case declares something else in their headers. (FLAC
// declares 1 to 8 channels and rates below 2^20; the Vorbis decoder itself refuses a rate
// or a channel count of 0, and a channel count that its other headers do not match.)
TEST_F(SoundFileFormats, AFormatOutsideTheBoundsIsRefusedWithTheFileAndTheReason) {
  CDataGrowthLimit limit(1024);  // the old way, the largest rates asked for gigabytes
  const struct {
    const char* what;
    std::uint32_t rate;
    std::uint16_t channels;
    unsigned formats;
    const char* reason;  // empty: the file is taken
  } cases[] = {
      {"the largest rate", 4294967295u, 1, kWave | kOgg, "the sound's sample rate 4294967295 is not valid"},
      {"the largest signed rate", 2147483647u, 1, kWave | kOgg, "the sound's sample rate 2147483647 is not valid"},
      {"the largest rate FLAC declares", 1048575u, 1, kFlac, "the sound's sample rate 1048575 is not valid"},
      {"a rate of 0", 0, 1, kWave | kOgg | kFlac, "the sound's sample rate 0 is not valid"},
      {"just above the fastest rate", 768001, 1, kWave | kOgg | kFlac, "the sound's sample rate 768001 is not valid"},
      {"just below the slowest rate", 999, 1, kWave | kOgg | kFlac, "the sound's sample rate 999 is not valid"},
      {"no channels", 44100, 0, kWave | kOgg, "the sound's channel count 0 is not valid"},
      {"nine channels", 44100, 9, kWave | kOgg, "the sound's channel count 9 is not valid"},
      {"the rate told before the channels", 0, 0, kWave | kOgg, "the sound's sample rate 0 is not valid"},
      {"the fastest rate", 768000, 1, kWave | kOgg | kFlac, ""},
      {"the slowest rate", 1000, 1, kWave | kOgg | kFlac, ""},
      {"eight channels", 44100, 8, kWave | kFlac, ""},
  };

  // Every forged file, on disk and in a pack.
  struct SFile {
    std::string what;
    std::string name;  // the track's
    std::string path;
    const char* reason;
    const SKind* kind;
  };
  std::vector<SFile> files;
  LLE* lle = lleCreate();
  const auto pack = dir / "Sounds.pak";
  ORN::Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
  for (const SFormat& format : kFormats) {
    const std::string tone = ORN::Test::ToneFile(format.extension, 0.5);
    std::size_t index = 0;
    for (const auto& c : cases) {
      if ((c.formats & format.bit) == 0) continue;
      const std::string forged = WithSoundFormat(tone, c.rate, c.channels);
      const std::string file = "forged" + std::to_string(index) + format.extension;
      const SKind* kind = &kKinds[index++ % std::size(kKinds)];
      ORN::Test::WriteFile(dir / file, forged);
      files.push_back({std::string(c.what) + " " + format.extension + " on disk", "disk " + file,
                       (dir / file).string(), c.reason, kind});
      ASSERT_TRUE(writer.AddResource("assets/Sounds/" + file, forged));
      files.push_back({std::string(c.what) + " " + format.extension + " in a pack", "pack " + file,
                       "assets/Sounds/" + file, c.reason, kind});
    }
  }
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));

  int refused = 0;
  for (const SFile& file : files) {
    SCOPED_TRACE(file.what);
    const bool taken = *file.reason == '\0';
    const std::string name = "'" + file.name + "'";
    EXPECT_EQ(LuaText("AM:" + std::string(file.kind->load) + "(" + name + ", '" + file.path + "')"),
              taken ? "true" : "false");
    EXPECT_EQ(LuaText("AM:" + std::string(file.kind->loaded) + "(" + name + ")"), taken ? "true" : "false");
    if (taken) continue;
    ++refused;
    EXPECT_TRUE(Reported(file.path + " - sound can't be loaded: " + file.reason + ".")) << Log();
    EXPECT_TRUE(Reported(file.name + " - can't load.")) << Log();
  }
  EXPECT_EQ(failures, 2 * refused) << Log();
  lle->Resource_RemoveAllPacks();
  lle->Release();
}

// The old way, the largest rate sized a buffer of 8 GiB for one second of stereo samples.
// Each load runs in a child of its own, whose data may grow by 1 GiB at most, with an
// audio manager of its own (the test process opens no device before the forks).
TEST(ForgedSoundFiles, CostNoMoreMemoryThanTheHonestFile) {
  constexpr long kMostKiB = 32 * 1024;  // a device, a decoder and a second of samples
  // What the audio library's own threads and the heap's arenas add to a run or take from it,
  // by how the threads fall on a busy machine (seen up to some 350 KiB); a forged format
  // sized by the rate asks for gigabytes.
  constexpr long kNoiseKiB = 2048;
  ORN::Test::CLogCapture log;  // the refusals go to a log of the test's own
  ORN::Test::TempDir dir;
  LLE* lle = lleCreate();
  const auto pack = dir / "Sounds.pak";
  ORN::Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
  // The sample game's intro sound is two seconds of stereo Ogg Vorbis.
  const struct {
    const char* extension;
    std::uint32_t rate;  // the forged one
  } cases[] = {{".ogg", 4294967295u}, {".ogg", 2147483647u}, {".wav", 4294967295u}, {".flac", 1048575u}};
  struct SPair {
    std::string what;
    std::string honest;
    std::string forged;
  };
  std::vector<SPair> pairs;
  for (const auto& c : cases) {
    const std::string honest = ORN::Test::ToneFile(c.extension, 2.0, 0.3f, 2);
    const std::string forged = WithSoundFormat(honest, c.rate, 2);
    const std::string stem = std::to_string(pairs.size()) + c.extension;
    ORN::Test::WriteFile(dir / ("honest" + stem), honest);
    ORN::Test::WriteFile(dir / ("forged" + stem), forged);
    ASSERT_TRUE(writer.AddResource("assets/Sounds/honest" + stem, honest));
    ASSERT_TRUE(writer.AddResource("assets/Sounds/forged" + stem, forged));
    const std::string what = std::string(c.extension) + " forged to " + std::to_string(c.rate);
    pairs.push_back({what + " on disk", (dir / ("honest" + stem)).string(), (dir / ("forged" + stem)).string()});
    pairs.push_back({what + " in a pack", "assets/Sounds/honest" + stem, "assets/Sounds/forged" + stem});
  }
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));

  const auto peakOfLoad = [](const std::string& path, bool loads) {
    return ORN::Test::PeakGrowthInChild([&] {
      CDataGrowthLimit limit(1024);
      try {
        ORN::CAudioManager manager;
        return manager.IsAudioDevicePresent() && manager.LoadSound("s", path) == loads;
      } catch (const std::bad_alloc&) {
        return false;
      }
    });
  };
  for (const SPair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    const long honestKiB = peakOfLoad(pair.honest, true);
    const long forgedKiB = peakOfLoad(pair.forged, false);
    ASSERT_GE(honestKiB, 0);
    ASSERT_GE(forgedKiB, 0) << "the load ran out of its 1 GiB, or took the file";
    EXPECT_LE(forgedKiB, honestKiB + kNoiseKiB);
    EXPECT_LT(forgedKiB, kMostKiB);
  }
  lle->Resource_RemoveAllPacks();
  lle->Release();
}

}  // namespace
