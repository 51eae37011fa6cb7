/*
 * Joins short pieces with snprintf in a local buffer and returns exactly the length it reports, or
 * nothing on failure.
 */
#include "Packs/PackPassword.h"

#include <cstdio>

namespace ORN {
namespace Pack {

std::string DefaultPassword() {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%s%s%s-%s%s%s.%s%s%s", "Qv", "7", "rN", "kE", "2", "wz",
                                   "Ht", "9", "Lp");
  return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace Pack
}  // namespace ORN
