// systemfont-gen: makes the built-in font from a TrueType font and writes it as a C++
// source of the picture's PNG bytes and the description text.
//
//   systemfont-gen FONT.ttf OUTPUT.cpp [PICTURE.png DESCRIPTION.fnt]
//
// The optional files receive the picture and the description as they are embedded.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/assetgen/FileOutput.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/systemfont/SystemFontLayout.h"

namespace {

std::string ByteArray(const std::string& bytes) {
  std::string text;
  char item[8];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(item, sizeof item, "0x%02X,", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
    text += item;
    text += (i % 16 == 15) ? "\n" : "";
  }
  return text;
}

// One string literal a line; the description is 7-bit text.
std::string StringLiteral(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n\"\n\"";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: systemfont-gen FONT.ttf OUTPUT.cpp [PICTURE.png DESCRIPTION.fnt]\n");
    return 2;
  }
  try {
    const ORN::AssetGen::CTrueTypeFont face(argv[1]);
    const ORN::SystemFontGen::SSystemFont font = ORN::SystemFontGen::LayOutSystemFont(face);
    const std::string png = ORN::AssetGen::EncodePng(font.picture);
    const std::string description = ORN::SystemFontGen::WriteSystemFontDescription(font.glyphs);

    std::string source =
        "// Made by systemfont-gen from " + std::filesystem::path(argv[1]).filename().string() +
        " at build time.\n"
        "#include \"Management/ResourceManagement/SystemFont.h\"\n\n"
        "namespace ORN {\nnamespace SystemFont {\n\n"
        "const unsigned char kImage[] = {\n" +
        ByteArray(png) +
        "};\nconst std::size_t kImageSize = sizeof kImage;\n\n"
        "const char kDescription[] =\n" +
        StringLiteral(description) +
        ";\nconst std::size_t kDescriptionSize = sizeof kDescription;\n\n"
        "}  // namespace SystemFont\n}  // namespace ORN\n";
    ORN::AssetGen::WriteWholeFile(argv[2], source);
    if (argc == 5) {
      ORN::AssetGen::WriteWholeFile(argv[3], png);
      ORN::AssetGen::WriteWholeFile(argv[4], description);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "systemfont-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
