/*
 * Keeps one picture per name; registering a name again overwrites the picture behind pointers
 * already handed out.
 */
#include "System/ProgramImages.h"

#include <map>

namespace ORN {
namespace System {
namespace {

std::map<std::string, ProgramImage>& Images() {
  // Built at first use, so static initialisers elsewhere may register.
  static std::map<std::string, ProgramImage> images;
  return images;
}

}  // namespace

void RegisterProgramImage(const std::string& name, ProgramImage image) { Images()[name] = std::move(image); }

const ProgramImage* FindProgramImage(const std::string& name) {
  const auto found = Images().find(name);
  return found == Images().end() ? nullptr : &found->second;
}

}  // namespace System
}  // namespace ORN
