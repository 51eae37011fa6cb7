#include "System/Clipboard.h"

#include <SDL.h>

#include "System/SdlVideo.h"
#include "System/TextEncoding.h"

namespace ORN {
namespace System {

bool SetClipboardText(const std::string& cp1252Text) {
  // On X11 the text is served by the video subsystem as long as it runs: opening it here
  // only for the call would drop the text again at once.
  if (!IsVideoActive()) return false;
  return SDL_SetClipboardText(Cp1252ToUtf8(cp1252Text).c_str()) == 0;
}

std::string GetClipboardText() {
  if (!IsVideoActive() || !SDL_HasClipboardText()) return std::string();
  char* text = SDL_GetClipboardText();
  if (!text) return std::string();
  std::string result = Utf8ToCp1252(text);
  SDL_free(text);
  return result;
}

}  // namespace System
}  // namespace ORN
