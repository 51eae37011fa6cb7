#pragma once
// The engine's font: a bitmap font that the resource manager loads once per file and
// shares between every text object, the console and the overlays.

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Helpers/ObjectsTracker.h"
#include "lle/lleFont.h"

namespace ORN {

class CFont : public lleFont, public CObjectsTracker<CFont>, private boost::noncopyable {
 public:
  // The description file at the path, its picture named by its "Bitmap" line. A file that
  // cannot be read leaves the font without glyphs.
  explicit CFont(const std::filesystem::path& path);
  // A description held in memory (size bytes), drawn from the given texture, which the
  // font then owns.
  CFont(const std::string& name, const char* description, std::size_t size, lleTexture texture);
  ~CFont() override;

  // The text as lines of whole words, each narrower than the width. Spaces at the very
  // start of the text stay in front of the first line. A word wider than the width on its
  // own is reported and placed alone on its line.
  std::vector<std::string> SplitIntoLines(const std::string& text, float maxWidth) const;
};

}  // namespace ORN
