#pragma once
// Pictures read back with stb_image, as the engine reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {
namespace Test {

struct SDecodedImage {
  bool ok = false;
  int width = 0;
  int height = 0;
  int channelsInFile = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes a pixel whatever the file holds

  std::uint8_t Alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
  std::uint8_t Red(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

SDecodedImage DecodeImage(const std::string& bytes);

}  // namespace Test
}  // namespace ORN
