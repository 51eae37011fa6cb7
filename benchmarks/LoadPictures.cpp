// Decoding speed of the sample game's pictures: time per megapixel for PNG and JPEG,
// with the engine's decoders (libpng, TurboJPEG) and with stb_image, which decoded every
// kind before. The files are read into memory first, so only decoding is timed; the two
// decoders take turns, round after round, so that a change in the machine's load falls on
// both, and each figure is the median round.
//
//   load_pictures [ASSETS_DIR] [SECONDS]
//
// ASSETS_DIR defaults to the assembled sample game beside the program (../game/assets);
// SECONDS (3 by default) is the time given to each decoder for each kind.

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "System/StbImageInclude.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "System/Image.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Picture {
  std::string name;
  std::string bytes;
  std::size_t pixels = 0;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// What the engine decoded with before: stb_image into RGBA, then into ARGB words.
bool DecodeWithStb(const std::string& file, ORN::System::Image& image) {
  int w = 0;
  int h = 0;
  int channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(Bytes(file), static_cast<int>(file.size()), &w, &h, &channels, 4);
  if (!rgba) return false;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  image.width = w;
  image.height = h;
  image.argb.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const stbi_uc* p = rgba + 4 * i;
    image.argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(rgba);
  return true;
}

bool DecodeWithEngine(const std::string& file, ORN::System::Image& image) {
  return ORN::System::DecodeImage(Bytes(file), file.size(), image);
}

// Seconds to decode every picture once.
double Round(const std::vector<Picture>& pictures, bool (*decode)(const std::string&, ORN::System::Image&)) {
  const auto start = Clock::now();
  for (const Picture& picture : pictures) {
    ORN::System::Image image;
    if (!decode(picture.bytes, image)) {
      std::fprintf(stderr, "load_pictures: %s cannot be decoded\n", picture.name.c_str());
      std::exit(1);
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Measure(const char* kind, const std::vector<Picture>& pictures, double seconds) {
  if (pictures.empty()) {
    std::printf("%-5s no pictures\n", kind);
    return;
  }
  std::size_t pixels = 0;
  for (const Picture& p : pictures) pixels += p.pixels;
  const double megapixels = static_cast<double>(pixels) / 1e6;
  std::vector<double> stb;
  std::vector<double> engine;
  double spent = 0.0;
  while (spent < 2.0 * seconds || stb.size() < 5) {
    stb.push_back(Round(pictures, DecodeWithStb));
    engine.push_back(Round(pictures, DecodeWithEngine));
    spent += stb.back() + engine.back();
  }
  const double stbPerMegapixel = Median(stb) / megapixels * 1000.0;
  const double enginePerMegapixel = Median(engine) / megapixels * 1000.0;
  std::printf("%-5s %5zu %9.2f %7zu %12.2f %12.2f %8.2f\n", kind, pictures.size(), megapixels, stb.size(),
              stbPerMegapixel, enginePerMegapixel, stbPerMegapixel / enginePerMegapixel);
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code error;
  const fs::path program = fs::canonical("/proc/self/exe", error);
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : program.parent_path().parent_path() / "game" / "assets";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
  if (!fs::is_directory(folder, error) || seconds <= 0.0) {
    std::fprintf(stderr, "usage: load_pictures [ASSETS_DIR] [SECONDS]\n(no folder %s; build the sample game first)\n",
                 folder.string().c_str());
    return 2;
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Picture> png;
  std::vector<Picture> jpeg;
  for (const fs::path& path : files) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<Picture>* list = extension == ".png" ? &png : extension == ".jpg" || extension == ".jpeg" ? &jpeg : nullptr;
    if (!list) continue;
    Picture picture{fs::relative(path, folder).string(), ReadAll(path), 0};
    ORN::System::Image image;
    if (!DecodeWithEngine(picture.bytes, image)) {
      std::fprintf(stderr, "load_pictures: %s cannot be decoded\n", picture.name.c_str());
      return 1;
    }
    picture.pixels = image.argb.size();
    list->push_back(std::move(picture));
  }

  std::printf("pictures of %s, %.1f s for each decoder and kind\n", folder.string().c_str(), seconds);
  std::printf("%-5s %5s %9s %7s %12s %12s %8s\n", "kind", "files", "Mpixels", "rounds", "stb ms/Mpx", "ours ms/Mpx",
              "speed-up");
  Measure("PNG", png, seconds);
  Measure("JPEG", jpeg, seconds);
  return 0;
}
