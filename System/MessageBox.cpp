#include "System/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "System/TextEncoding.h"
#include "System/Window.h"

namespace ORN {
namespace System {

bool IsNonInteractive() { return std::getenv("ORN_NONINTERACTIVE") != nullptr; }

void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxKind kind,
                    const Window* owner) {
  const std::string utf8Caption = Cp1252ToUtf8(caption);
  const std::string utf8Text = Cp1252ToUtf8(text);
  if (IsNonInteractive()) {
    std::fprintf(stderr, "[message box] %s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    return;
  }
  Uint32 flags = SDL_MESSAGEBOX_ERROR;
  if (kind == MessageBoxKind::Warning) flags = SDL_MESSAGEBOX_WARNING;
  if (kind == MessageBoxKind::Information) flags = SDL_MESSAGEBOX_INFORMATION;
  SDL_Window* parent = owner ? static_cast<SDL_Window*>(owner->NativeHandle()) : nullptr;
  if (SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), parent) != 0) {
    // No display to show it on: the text must not be lost.
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
  }
}

}  // namespace System
}  // namespace ORN
