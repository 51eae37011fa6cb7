#pragma once
// Text drawn straight onto a picture (titles, logos), from a TrueType font.

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TrueTypeFont.h"

namespace ORN {
namespace AssetGen {

// Width of a line of 7-bit or Windows-1252 text, pixels.
float MeasureText(const CTrueTypeFont& font, const std::string& text, float pixelHeight);
// Draws a line of text with its baseline at y, starting at x.
void DrawText(CCanvas& canvas, const CTrueTypeFont& font, const std::string& text, float x, float baseline,
              float pixelHeight, const Paint& paint);
// The same, centred on x.
void DrawTextCentred(CCanvas& canvas, const CTrueTypeFont& font, const std::string& text, float x,
                     float baseline, float pixelHeight, const Paint& paint);

}  // namespace AssetGen
}  // namespace ORN
