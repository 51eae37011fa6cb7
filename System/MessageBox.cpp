/*
 * Converts the caption and text to UTF-8, then shows them through SDL or prints them to the
 * standard error stream. Printing serves both unattended runs and a box that SDL fails to show.
 */
#include "System/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "System/TextEncoding.h"
#include "System/Window.h"

namespace ORN {
namespace System {

void ShowMessageBox(const Window* owner, const std::string& caption, const std::string& text,
                    MessageBoxIcon icon) {
  const std::string utf8Caption = Cp1252ToUtf8(caption);
  const std::string utf8Text = Cp1252ToUtf8(text);
  // Only the variable's presence counts, so even an empty value suppresses the box.
  if (std::getenv("ORN_NONINTERACTIVE")) {
    std::fprintf(stderr, "Message box \"%s\": %s\n", utf8Caption.c_str(), utf8Text.c_str());
    return;
  }
  Uint32 flags = SDL_MESSAGEBOX_ERROR;
  if (icon == MessageBoxIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
  if (icon == MessageBoxIcon::Information) flags = SDL_MESSAGEBOX_INFORMATION;
  // Without an owner, SDL gets a null parent and the box belongs to no window.
  SDL_Window* parent = owner ? static_cast<SDL_Window*>(owner->NativeHandle()) : nullptr;
  if (SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), parent) != 0) {
    // No way to show it: the text must not be lost.
    std::fprintf(stderr, "Message box \"%s\": %s\n", utf8Caption.c_str(), utf8Text.c_str());
  }
}

}  // namespace System
}  // namespace ORN
