/*
 * Decides byte by byte whether a typed character may enter an edit box, by searching constant
 * tables that the caller's class switches turn on or off.
 */
#include "Engine/Widgets/EditTextCharacters.h"

#include <string_view>

namespace ORN {
namespace {

constexpr std::string_view kLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";
// Windows-1252: ä å ö Ä Å Ö.
constexpr std::string_view kEuropean = "\xE4\xE5\xF6\xC4\xC5\xD6";
// Windows-1251: ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ and the same in small letters.
constexpr std::string_view kCyrillic =
    "\xC9\xD6\xD3\xCA\xC5\xCD\xC3\xD8\xD9\xC7\xD5\xDA\xD4\xDB\xC2\xC0"
    "\xCF\xD0\xCE\xCB\xC4\xC6\xDD\xDF\xD7\xD1\xCC\xC8\xD2\xDC\xC1\xDE"
    "\xE9\xF6\xF3\xEA\xE5\xED\xE3\xF8\xF9\xE7\xF5\xFA\xF4\xFB\xE2\xE0"
    "\xEF\xF0\xEE\xEB\xE4\xE6\xFD\xFF\xF7\xF1\xEC\xE8\xF2\xFC\xE1\xFE";
constexpr std::string_view kSeparators = "()-[]_ .";

// The cast gives the byte the same char value as in the tables, so bytes from 0x80 up match even
// where char is signed.
bool Holds(std::string_view table, unsigned char character) {
  return table.find(static_cast<char>(character)) != std::string_view::npos;
}

}  // namespace

bool IsEditTextCharacterAccepted(unsigned char character, const SEditTextCharacterClasses& classes) {
  if (character == 0) return false;
  if (Holds(kLatin, character) || Holds(kDigits, character)) return true;
  if (classes.european && Holds(kEuropean, character)) return true;
  // All six bytes of kEuropean also occur in this table, so switching on the Cyrillic class admits
  // them even while the European class is off.
  if (classes.cyrillic && Holds(kCyrillic, character)) return true;
  return classes.separators && Holds(kSeparators, character);
}

}  // namespace ORN
