#pragma once
// The characters that may be typed into an edit box, by class: Latin letters and digits
// always; the European letters ä å ö Ä Å Ö, the Cyrillic letters (the 64 bytes of the
// Windows-1251 capitals and small letters, without Ё and ё) and the separators
// "()-[]_ ." when the box accepts them. Characters are single bytes.

namespace ORN {

struct SEditTextCharacterClasses {
  bool separators = true;
  bool european = false;
  bool cyrillic = false;
};

// Looks the character up in the classes in the order above: the first class that holds it
// and is switched on accepts it; every other character is refused.
bool IsEditTextCharacterAccepted(unsigned char character, const SEditTextCharacterClasses& classes);

}  // namespace ORN
