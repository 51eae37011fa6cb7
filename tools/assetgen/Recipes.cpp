/*
 * Wraps drawings and sounds in recipes that do their work later. Each factory only copies its
 * arguments into a closure; drawing, synthesis and encoding happen when that closure is called
 * with a path, and the finished bytes are returned in memory beside their paths. Recipes that make
 * two files check the path's ending before they draw and build the second name from its stem, so a
 * misnamed entry ends in an exception.
 */
#include "tools/assetgen/Recipes.h"

#include <stdexcept>
#include <utility>

#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/FontDescription.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/VorbisWriter.h"
#include "tools/assetgen/WavWriter.h"
#include "tools/assetgen/Windows1252.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr int kJpegQuality = 90;
constexpr int kVorbisSerial = 0x4F524E01;

// The path without the given ending; throws when the path does not end with it.
std::string StemOf(const std::string& path, const std::string& ending) {
  // The size test comes first because the subtraction behind it would wrap around for a path
  // shorter than the ending. A path equal to the ending is refused too, so the stem is never
  // empty.
  if (path.size() <= ending.size() || path.compare(path.size() - ending.size(), ending.size(), ending) != 0) {
    throw std::invalid_argument(path + " should end with " + ending);
  }
  return path.substr(0, path.size() - ending.size());
}

std::string FileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Recipe Picture(int width, int height, Drawing draw) {
  return [=](const std::string& path, CAssetContext& context) {
    CImage image(width, height);
    CCanvas canvas(image);
    draw(canvas, context);
    return std::vector<SGeneratedFile>{{path, EncodePng(image)}};
  };
}

Recipe JpegWithMask(int width, int height, Drawing color, Drawing mask, SColor backdrop) {
  return [=](const std::string& path, CAssetContext& context) {
    const std::string stem = StemOf(path, ".rgb.jpg");
    CImage colorImage(width, height);
    CCanvas colorCanvas(colorImage);
    color(colorCanvas, context);
    // JPEG has no alpha channel, so the opacity is drawn on an image of its own and travels in a
    // second file.
    CImage maskImage(width, height);
    CCanvas maskCanvas(maskImage);
    mask(maskCanvas, context);
    return std::vector<SGeneratedFile>{{path, EncodeJpegColor(colorImage, backdrop, kJpegQuality)},
                                       {stem + ".alpha.jpg", EncodeJpegMask(maskImage, kJpegQuality)}};
  };
}

Recipe BitmapFontFiles(std::string trueTypeFile, float pixelHeight) {
  return [=](const std::string& path, CAssetContext& context) {
    const std::string picturePath = StemOf(path, ".fnt") + ".png";
    const SBitmapFont font = BuildBitmapFont(context.Font(trueTypeFile), pixelHeight, PrintableWindows1252());
    // The description names its picture without folders: "Fonts/DejaVuSans_20.fnt" refers to
    // "DejaVuSans_20.png", while the returned path keeps "Fonts/".
    return std::vector<SGeneratedFile>{{path, WriteFontDescription(FileName(picturePath), font.glyphs)},
                                       {picturePath, EncodePng(font.picture)}};
  };
}

Recipe WaveSound(Sound make) {
  return [=](const std::string& path, CAssetContext&) {
    return std::vector<SGeneratedFile>{{path, EncodeWav16(make())}};
  };
}

Recipe VorbisSound(Sound make, float quality) {
  return [=](const std::string& path, CAssetContext&) {
    return std::vector<SGeneratedFile>{{path, EncodeOggVorbis(make(), quality, kVorbisSerial)}};
  };
}

Recipe TheoraClip(SVideoFormat format, FrameDrawer draw, Sound sound) {
  return [=](const std::string& path, CAssetContext&) {
    constexpr float kClipSoundQuality = 0.2f;
    if (!sound) return std::vector<SGeneratedFile>{{path, EncodeOggTheora(format, draw, nullptr, 0.0f)}};
    // The encoder gets a pointer to this local, which lives until the call returns.
    const SSignal track = sound();
    return std::vector<SGeneratedFile>{{path, EncodeOggTheora(format, draw, &track, kClipSoundQuality)}};
  };
}

}  // namespace AssetGen
}  // namespace ORN
