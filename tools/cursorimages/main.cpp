// cursorimages-gen: draws the program's own cursors and writes them as a C++ source that
// registers each picture under "#<resource id>" (see System/ProgramImages.h).
//
//   cursorimages-gen OUTPUT.cpp

#include <cstdio>
#include <exception>
#include <string>

#include "tools/assetgen/CursorArt.h"
#include "tools/assetgen/FileOutput.h"
#include "tools/assetgen/ProgramCursors.h"

namespace {

// Turns each program cursor into two pieces of C++ text, a pixel array and a registration call,
// then joins them around a fixed frame and writes the result in one go. PixelArray formats the
// ARGB values, eight to a row; the comma after the last one is legal in a C++ initialiser. Both
// pieces are built from the same id, so the names in the output always match.
std::string PixelArray(const std::vector<std::uint32_t>& argb) {
  std::string text;
  // "0x%08X," gives 11 characters for a 32-bit value, plus the terminator, so 16 is enough.
  char item[16];
  for (std::size_t i = 0; i < argb.size(); ++i) {
    std::snprintf(item, sizeof item, "0x%08X,", static_cast<unsigned>(argb[i]));
    text += item;
    text += (i % 8 == 7) ? "\n" : "";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cursorimages-gen OUTPUT.cpp\n");
    return 2;
  }
  try {
    using namespace ORN::AssetGen;
    CAssetContext context;
    const std::string size = std::to_string(kCursorSize);
    std::string arrays;
    std::string registrations;
    for (const SProgramCursor& cursor : ProgramCursors()) {
      // The id becomes part of an identifier, so ids must be unique: 5 gives kCursor5 and "#5",
      // and a second 5 would define the array twice.
      const std::string id = std::to_string(cursor.id);
      arrays += "const std::uint32_t kCursor" + id + "[] = {\n" + PixelArray(ProgramCursorPixels(cursor, context)) +
                "};\n\n";
      registrations += "  Register(\"#" + id + "\", kCursor" + id + ", " + std::to_string(cursor.hotX) + ", " +
                       std::to_string(cursor.hotY) + ");\n";
    }
    // Register takes a reference to an array of exactly size * size elements, so a picture with
    // another pixel count stops the generated source from compiling.
    const std::string source =
        "// Made by cursorimages-gen at build time.\n"
        "#include \"src/Base/GameCursorImages.h\"\n\n"
        "#include <cstdint>\n#include <iterator>\n\n"
        "#include \"System/ProgramImages.h\"\n\n"
        "namespace {\n\n" +
        arrays +
        "void Register(const char* name, const std::uint32_t (&argb)[" + size + " * " + size +
        "], int hotX, int hotY) {\n"
        "  ORN::System::RegisterProgramImage(name, {" + size + ", " + size +
        ", hotX, hotY, {std::begin(argb), std::end(argb)}});\n"
        "}\n\n"
        "}  // namespace\n\n"
        "void RegisterGameCursorImages() {\n" +
        registrations + "}\n";
    // Reached only once every cursor is drawn; an earlier exception leaves the output path
    // untouched.
    WriteWholeFile(argv[1], source);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cursorimages-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
