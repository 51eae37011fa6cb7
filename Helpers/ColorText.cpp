/*
 * Reads a colour as "0x" with one to eight hex digits, or else as a signed decimal, raising
 * bad_lexical_cast for other text.
 */
#include <boost/lexical_cast.hpp>

#include "Helpers/StringUtilities.h"

namespace ORN {

std::uint32_t ParseColorString(const std::string& text) {
  if (text.compare(0, 2, "0x") == 0) {
    const std::string digits = text.substr(2);
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      throw boost::bad_lexical_cast(typeid(std::string), typeid(std::uint32_t));
    }
    return ParseHexString(digits);
  }
  // Read as signed, so "-1" gives 0xFFFFFFFF, while decimals above 2147483647 are refused.
  return static_cast<std::uint32_t>(boost::lexical_cast<std::int32_t>(text));
}

}  // namespace ORN
