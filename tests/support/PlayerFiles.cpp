/*
 * Builds profile texts with their checksums and writes one, along with the settings, into a
 * storage folder.
 */
#include "tests/support/PlayerFiles.h"

#include <zlib.h>

#include <cstdint>

#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

std::string SignedCrc(const std::string& text) {
  const auto crc = static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  // A CRC with its top bit set becomes negative: 0xFFFFFFFF gives 4294967295 - 4294967296 = -1.
  return std::to_string(static_cast<std::int64_t>(crc) - (crc >= 0x80000000u ? 0x100000000LL : 0));
}

std::string ProfileFileText(const std::string& gameData) {
  // The checksum covers a line feed right after gameData, which the file does not hold at that
  // place.
  return "{\"GameData\":" + gameData + ",\"CRC\":\"" + SignedCrc(gameData + "\n") + "\"}\n";
}

void WriteWindowedPlayer(const std::filesystem::path& storage, const std::string& settings,
                         const std::string& playerSettings) {
  WriteFile(storage / "config.json", settings);
  const std::string more = playerSettings.empty() ? "" : "," + playerSettings;
  WriteFile(storage / "Players" / "Tester.save",
            ProfileFileText(R"({"Name":"Tester","Current":"true","Settings":{"FullScreen":"false")" + more + "}}"));
}

}  // namespace Test
}  // namespace ORN
