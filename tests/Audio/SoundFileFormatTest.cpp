// Sound files whose headers declare a sample rate or a channel count outside the bounds of
// every sound, a channel count the output plays as silence, or a layout that the audio
// library's readers would crash on or refuse: refused with the file's name and the reason
// before the library reads them, for every kind of track, every format the library reads
// and files on disk and in packs; and a forged file costs no more memory than the honest one.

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
#include "tests/support/SoundLayouts.h"

namespace {

using ORN::Test::CDataGrowthLimit;
using ORN::Test::MakeFlacFile;
using ORN::Test::MakeWaveFile;
using ORN::Test::SWaveLayout;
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

// A sound file, and why it is refused ("" when it is taken).
struct SSoundCase {
  std::string what;
  std::string extension;
  std::string bytes;
  std::string reason;
};

class SoundFileFormats : public ORN::Test::AudioTest {
 protected:
  // Loads each file through every kind of track, from the disk and from a pack: a refused
  // file is not loaded, and the log names the file and the reason, then the track.
  void ExpectEachTakenOrRefused(const std::vector<SSoundCase>& cases) {
    LLE* lle = lleCreate();
    const auto pack = dir / "Sounds.pak";
    ORN::Pack::CPackWriter writer;
    ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
    struct SFile {
      std::string what;
      std::string name;  // the track's
      std::string path;
      const SSoundCase* sound;
    };
    std::vector<SFile> files;
    for (const SSoundCase& c : cases) {
      const std::string file = "sound" + std::to_string(files.size() / 2) + c.extension;
      ORN::Test::WriteFile(dir / file, c.bytes);
      files.push_back({c.what + " on disk", "disk " + file, (dir / file).string(), &c});
      ASSERT_TRUE(writer.AddResource("assets/Sounds/" + file, c.bytes));
      files.push_back({c.what + " in a pack", "pack " + file, "assets/Sounds/" + file, &c});
    }
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));

    int refused = 0;
    for (const SFile& file : files) {
      const bool taken = file.sound->reason.empty();
      for (const SKind& kind : kKinds) {
        SCOPED_TRACE(file.what + " through " + kind.load);
        const std::string name = std::string(kind.load) + " " + file.name;
        const std::string quoted = "'" + name + "'";
        EXPECT_EQ(LuaText("AM:" + std::string(kind.load) + "(" + quoted + ", '" + file.path + "')"),
                  taken ? "true" : "false");
        EXPECT_EQ(LuaText("AM:" + std::string(kind.loaded) + "(" + quoted + ")"), taken ? "true" : "false");
        if (taken) continue;
        ++refused;
        EXPECT_TRUE(Reported(file.path + " - sound can't be loaded: " + file.sound->reason + ".")) << Log();
        EXPECT_TRUE(Reported(name + " - can't load.")) << Log();
      }
    }
    EXPECT_EQ(failures, 2 * refused) << Log();
    lle->Resource_RemoveAllPacks();
    lle->Release();
  }
};

// The tones are 44,100 Hz mono; each case declares something else in their headers. (FLAC
// declares 1 to 8 channels and rates below 2^20; the Vorbis decoder itself refuses a rate
// or a channel count of 0, and a channel count that its other headers do not match.) The
// output has layouts for 1, 2, 4, 6, 7 and 8 channels: 3 and 5 would play as silence.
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
      {"three channels", 44100, 3, kWave | kOgg | kFlac, "the sound's channel count 3 is not valid"},
      {"five channels", 44100, 5, kWave | kOgg | kFlac, "the sound's channel count 5 is not valid"},
      {"the fastest rate", 768000, 1, kWave | kOgg | kFlac, ""},
      {"the slowest rate", 1000, 1, kWave | kOgg | kFlac, ""},
      {"four channels", 44100, 4, kWave | kFlac, ""},
      {"six channels", 44100, 6, kWave | kFlac, ""},
      {"seven channels", 44100, 7, kWave | kFlac, ""},
      {"eight channels", 44100, 8, kWave | kFlac, ""},
  };
  std::vector<SSoundCase> files;
  for (const SFormat& format : kFormats) {
    const std::string tone = ORN::Test::ToneFile(format.extension, 0.5);
    for (const auto& c : cases) {
      if ((c.formats & format.bit) == 0) continue;
      files.push_back({std::string(c.what) + " " + format.extension, format.extension,
                       WithSoundFormat(tone, c.rate, c.channels), c.reason});
    }
  }
  ExpectEachTakenOrRefused(files);
}

// What the library's readers would crash on (a WAVE file without a format chunk before its
// data divides by a sample size of 0; a FLAC file of 12 or 20 bits a sample aborts the
// program at its first play) or refuse without a reason, next to what they play.
TEST_F(SoundFileFormats, ALayoutTheLibraryCannotPlayIsRefusedWithTheFileAndTheReason) {
  const auto wave = [](SWaveLayout layout) { return MakeWaveFile(0.5, layout); };
  const auto bits = [](int count) {
    return "the sound's bits per sample " + std::to_string(count) + " is not valid";
  };
  SWaveLayout dataFirst;
  dataFirst.dataFirst = true;
  SWaveLayout noData;
  noData.noData = true;
  SWaveLayout shortFormat;
  shortFormat.formatSize = 14;
  SWaveLayout floating;
  floating.formatTag = 3;
  floating.bitsPerSample = 32;
  SWaveLayout extensible;
  extensible.formatTag = 0xFFFE;
  SWaveLayout extensibleFloating = extensible;
  extensibleFloating.subFormat = 3;
  extensibleFloating.bitsPerSample = 32;
  SWaveLayout extensibleShort = extensible;
  extensibleShort.formatSize = 30;
  SWaveLayout fewerValidBits = extensible;
  fewerValidBits.validBits = 12;
  SWaveLayout padded;  // a pad byte after a chunk of odd size, which the library does not skip
  padded.chunksBefore = ORN::Test::WaveChunk("LIST", "odd") + std::string(1, '\0');
  SWaveLayout unpadded;
  unpadded.chunksBefore = ORN::Test::WaveChunk("LIST", "odd");
  ORN::Test::SFlacLayout twelveBitFrames;
  twelveBitFrames.frameBits = 12;
  ORN::Test::SFlacLayout afterId3;
  afterId3.id3Tag = true;
  std::vector<SSoundCase> cases = {
      {"the damaged WAVE file", ".wav", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20),
       "the sound's format chunk is missing before its data"},
      {"a data chunk before the format chunk", ".wav", wave(dataFirst),
       "the sound's format chunk is missing before its data"},
      {"no data chunk", ".wav", wave(noData), "the sound's data chunk is missing"},
      {"a format chunk of 14 bytes", ".wav", wave(shortFormat), "the sound's format chunk is cut short"},
      {"floating-point samples", ".wav", wave(floating), "the sound's WAVE format tag 3 is not valid"},
      {"extensible floating-point samples", ".wav", wave(extensibleFloating),
       "the sound's WAVE sub-format 3 is not valid"},
      {"an extensible format chunk of 30 bytes", ".wav", wave(extensibleShort),
       "the sound's format chunk is cut short"},
      {"12 valid bits in 16", ".wav", wave(fewerValidBits),
       "the sound's bits per sample 12 in samples of 16 bits is not valid"},
      {"a chunk of odd size padded", ".wav", wave(padded), "the sound's data chunk is missing"},
      {"a chunk of odd size", ".wav", wave(unpadded), ""},
      {"extensible PCM", ".wav", wave(extensible), ""},
      {"a block align of 0", ".wav", wave([] { SWaveLayout l; l.blockAlign = 0; return l; }()), ""},
      {"a block align of 3", ".wav", wave([] { SWaveLayout l; l.blockAlign = 3; return l; }()), ""},
      {"FLAC of 16 bits whose frames say 12", ".flac", MakeFlacFile(0.5, twelveBitFrames), bits(12)},
      {"FLAC after an ID3 tag", ".flac", MakeFlacFile(0.5, afterId3), ""},
      {"FLAC of three channels", ".flac", MakeFlacFile(0.5, 3, 16), "the sound's channel count 3 is not valid"},
      {"WAVE of five channels", ".wav", wave([] { SWaveLayout l; l.channels = 5; return l; }()),
       "the sound's channel count 5 is not valid"},
  };
  for (const int count : {0, 7, 8, 12, 13, 16, 20, 24, 32, 64}) {
    SWaveLayout layout;
    layout.bitsPerSample = count;
    const bool played = count == 8 || count == 16 || count == 24 || count == 32;
    cases.push_back({"WAVE of " + std::to_string(count) + " bits", ".wav", wave(layout), played ? "" : bits(count)});
    if (count >= 4 && count <= 32) {
      cases.push_back({"FLAC of " + std::to_string(count) + " bits", ".flac", MakeFlacFile(0.5, 2, count),
                       played ? "" : bits(count)});
    }
  }
  ExpectEachTakenOrRefused(cases);
}

// A FLAC file whose header and first frames are of 16 bits, and whose later frames name 12
// or 20: the audio library's own FLAC reader would end the program at the first of those.
// The program's reader plays them, and the music plays to its end, from the disk and from
// a pack.
TEST_F(SoundFileFormats, FlacFramesOfAnotherSampleSizeFurtherOnPlay) {
  LLE* lle = lleCreate();
  const auto pack = dir / "Sounds.pak";
  ORN::Pack::CPackWriter writer;
  ASSERT_TRUE(writer.Open(pack, ORN::Pack::DefaultPassword()));
  std::vector<std::string> paths;
  for (const int bits : {12, 20}) {
    ORN::Test::SFlacLayout layout;
    layout.channels = 2;
    layout.frameBits = bits;
    layout.fromFrame = 2;
    const std::string flac = MakeFlacFile(1.0, layout);
    const std::string file = "later-" + std::to_string(bits) + ".flac";
    ORN::Test::WriteFile(dir / file, flac);
    paths.push_back((dir / file).string());
    ASSERT_TRUE(writer.AddResource("assets/Music/" + file, flac));
    paths.push_back("assets/Music/" + file);
  }
  ASSERT_TRUE(writer.Close());
  ASSERT_TRUE(lle->Resource_AttachPack(pack.string(), ORN::Pack::DefaultPassword()));

  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Lua("finished = {}");
    EXPECT_EQ(LuaText("AM:LoadMusic('m', '" + path + "')"), "true");
    Lua("AM:PlayMusic('m', false)");
    EXPECT_TRUE(UpdateUntil([&] { return !Finished().empty(); })) << Log();
    EXPECT_EQ(Finished(), "m:true");
    Lua("AM:RemoveMusic('m')");
  }
  EXPECT_EQ(failures, 0) << Log();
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
