#pragma once
// How each kind of generated asset becomes files: the recipes that the asset table
// names. A recipe gets the entry's path (relative to the game's assets folder) and
// returns the files it makes, that path first.

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/AssetContext.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Signal.h"
#include "tools/assetgen/TheoraWriter.h"

namespace ORN {
namespace AssetGen {

struct SGeneratedFile {
  std::string path;  // relative to the assets folder, "/" between folders
  std::string bytes;
};

using Recipe = std::function<std::vector<SGeneratedFile>(const std::string& path, CAssetContext& context)>;
using Drawing = std::function<void(CCanvas& canvas, CAssetContext& context)>;
using Sound = std::function<SSignal()>;

// A PNG picture of the given size, transparent where nothing is drawn.
Recipe Picture(int width, int height, Drawing draw);
// A colour JPEG named "<stem>.rgb.jpg" (the entry's path) with its grey mask
// "<stem>.alpha.jpg": the colour drawing laid over the backdrop, and the opacity of the
// mask drawing.
Recipe JpegWithMask(int width, int height, Drawing color, Drawing mask, SColor backdrop);
// A font description "<stem>.fnt" (the entry's path) and its glyph picture "<stem>.png",
// for every printable Windows-1252 character, from a TrueType font of the font folder.
Recipe BitmapFontFiles(std::string trueTypeFile, float pixelHeight);
// A 16-bit PCM WAVE file.
Recipe WaveSound(Sound make);
// An Ogg Vorbis file.
Recipe VorbisSound(Sound make, float quality);
// An Ogg Theora clip, with a Vorbis track when a sound is given.
Recipe TheoraClip(SVideoFormat format, FrameDrawer draw, Sound sound = nullptr);

}  // namespace AssetGen
}  // namespace ORN
