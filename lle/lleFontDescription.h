#pragma once
// The reader of one line of a font description. A description is text: the first line is
// exactly "[FONT]"; a "Bitmap" line names the glyph image ("Bitmap = name"); a "Char" line
// gives one glyph: the character, quoted ("A", with """ for the double quote) or as
// hexadecimal digits, then six numbers: x, y, width and height of its rectangle on the
// image, the space before it and the space after it ("Char = 41, 0, 0, 12, 19, 0, 1").
// Anything else is ignored.

#include <string>
#include <string_view>

struct lleFontLine {
  enum Kind { Ignored, Bitmap, Char };

  Kind kind = Ignored;
  std::string bitmap;      // Bitmap: the image name as written
  unsigned char code = 0;  // Char: the character
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
};

// A "Char" line without a character, with a code above 255 or without all six numbers, and
// a "Bitmap" line without a name, are ignored.
lleFontLine lleReadFontLine(std::string_view line);
