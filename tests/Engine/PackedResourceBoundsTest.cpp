// Every reader of game files through the packs takes an entry under the bound of game
// files, as the same file on disk is taken: an entry that declares more is refused before
// anything of it is read or reserved, with its name and size in the log; one within the
// bound is held once while it is read, never copied. Each load runs in a child process of
// its own, whose data may grow by a bounded amount, and its peak is measured: the old way,
// a pack entry of 1.5 GiB of silence was read whole and then copied, a peak of some 3 GiB.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "Audio/AudioManager.h"
#include "Engine/Engine.h"
#include "Engine/Movie/MovieSound.h"
#include "Engine/Movie/VideoPackedFileBuffer.h"
#include "Engine/Render/RenderClipper.h"
#include "Helpers/FileContent.h"
#include "Helpers/FileCopy.h"
#include "Scripting/ScriptManager.h"
#include "Strings/StringManager.h"
#include "lle/lle.h"
#include "lle/lleFont.h"
#include "lle/lleParticleSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LuaText.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZeroPacks.h"

namespace {

using ORN::Test::CDataGrowthLimit;

// 1.5 GiB of zeros: a sound of silence, some 1.5 MB deflated.
constexpr std::uint64_t kEntrySize = std::uint64_t{3} << 29;
// What a refused load may take at its peak: a sound device, a Lua state, a few pieces.
constexpr long kMostKiB = 48 * 1024;
// What a child's data may grow by: far below the entry.
constexpr long kChildLimitMiB = 512;

// A reader of game files and the resource it reads; the load answers true when it took
// nothing.
struct SReader {
  const char* what;
  const char* name;
  std::function<bool(const std::string&)> load;
};

bool TakesNothing(const std::string& text) { return text.empty(); }

const SReader kReaders[] = {
    {"a sound", "assets/Sounds/big.wav",
     [](const std::string& name) {
       ORN::CAudioManager manager;
       return manager.IsAudioDevicePresent() && !manager.LoadSound("big", name);
     }},
    {"a movie's sound", "assets/Video/big_sound.ogg",
     [](const std::string& name) {
       ORN::CAudioManager manager;  // the device
       ORN::CMovieSound sound;
       std::string refusal;
       return manager.IsAudioDevicePresent() && !sound.Load(name, true, 1.0f, &refusal);
     }},
    {"a clip", "assets/Video/big.ogv",
     [](const std::string& name) {
       std::unique_ptr<ORN::CVideoPackedFileBuffer> clip(ORN::CVideoPackedFileBuffer::Create(name));
       return clip->GetSize() == 0;
     }},
    {"a string table", "assets/Strings/big.txt",
     [](const std::string& name) {
       ORN::CStringManager strings;
       strings.AddStringTableFile(name);
       strings.Load();
       return true;
     }},
    {"a script", "assets/Scripts/big.lua",
     [](const std::string& name) {
       ORN::CScriptManager scripts({{"CRenderClipper", &ORN::CRenderClipper::RegisterScriptApi},
                                    {"CEngine", &ORN::CEngine::RegisterScriptApi}});
       scripts.RegisterScriptApi();
       return ORN::Test::LuaText(scripts, "#GetLuaFileFromPack('" + name + "')") == "0";
     }},
    {"a font description", "assets/Fonts/big.fnt",
     [](const std::string& name) { return lleFont(name).IsEmpty(); }},
    {"a particle description", "assets/Particles/big.psi",
     [](const std::string& name) { return !lleParticleSystem(name, nullptr).IsDescriptionLoaded(); }},
    {"a file read whole", "assets/Texts/big.txt",
     [](const std::string& name) { return TakesNothing(ORN::FS::ReadTextFile(name, true)); }},
    {"a file copied out", "assets/Texts/copied.txt",
     [](const std::string& name) {
       const ORN::Test::TempDir out;
       ORN::FS::CopyFile(name, out / "copy.txt");
       return !std::filesystem::exists(out / "copy.txt");
     }},
};

// A pack of zeros under the names of every reader, attached for the test's length.
class PackedResourceBounds : public ::testing::Test {
 protected:
  void Attach(std::uint64_t entrySize) {
    std::vector<std::string> names;
    for (const SReader& reader : kReaders) names.push_back(reader.name);
    ORN::Test::WriteZeroPack(dir / "zeros.pak", names, entrySize);
    ASSERT_LT(std::filesystem::file_size(dir / "zeros.pak"), entrySize / 256 * std::size(kReaders));
    ASSERT_TRUE(lle->Resource_AttachPack((dir / "zeros.pak").string(), ""));
  }
  ~PackedResourceBounds() override {
    lle->Resource_RemoveAllPacks();
    lle->Release();
  }

  // The peak growth of the reader's load in a child, in KiB; -1 when the load ran out of
  // the child's limit, or (when it must take nothing) took something.
  static long PeakOfLoad(const SReader& reader, long limitMiB, bool takesNothing) {
    return ORN::Test::PeakGrowthInChild([&] {
      CDataGrowthLimit limit(limitMiB);
      try {
        return reader.load(reader.name) || !takesNothing;
      } catch (const std::bad_alloc&) {
        return false;
      } catch (const std::exception&) {
        return !takesNothing;  // a reader that refuses what it read
      }
    });
  }

  ORN::Test::CLogCapture log;
  ORN::Test::TempDir dir;
  LLE* lle = lleCreate();
};

TEST_F(PackedResourceBounds, AnEntryBeyondTheBoundOfGameFilesIsRefusedUnreadByEveryReader) {
  Attach(kEntrySize);
  for (const SReader& reader : kReaders) {
    SCOPED_TRACE(reader.what);
    const long peakKiB = PeakOfLoad(reader, kChildLimitMiB, true);
    EXPECT_GE(peakKiB, 0) << "the load ran out of its " << kChildLimitMiB << " MiB, or took the entry";
    EXPECT_LT(peakKiB, kMostKiB);
    EXPECT_TRUE(log.Has("Error:   " + std::string(reader.name) +
                        ": File too large: 1610612736 bytes, more than the 1073741824 bytes such a file may hold\n"))
        << log.Text();
  }
}

// Within the bound, the entry is unpacked straight into the buffer that its reader keeps.
// (A script is copied once more into the scripts' own string, and a file read whole into
// the text it is asked for.)
TEST_F(PackedResourceBounds, AnEntryWithinTheBoundIsHeldOnceWhileItIsRead) {
  constexpr std::uint64_t kSize = std::uint64_t{64} << 20;
  constexpr long kSizeKiB = static_cast<long>(kSize >> 10);
  Attach(kSize);
  for (const SReader& reader : kReaders) {
    const std::string what = reader.what;
    if (what == "a script" || what == "a file read whole") continue;
    SCOPED_TRACE(what);
    const long peakKiB = PeakOfLoad(reader, 4 * kSizeKiB / 1024, false);
    EXPECT_GE(peakKiB, 0) << "the load ran out of its memory";
    EXPECT_LT(peakKiB, kSizeKiB + kMostKiB);
  }
}

}  // namespace
