/*
 * Extends the drawing fixture with more widget kinds, simulated typing and measuring by colour.
 * The base constructor takes the extra registrars, and only then is the block font written and its
 * path given to the scripts. `Type` turns each character into a key stroke with `StrokeOf` and
 * queues SDL events, while `Tap` goes through the inherited `Key`; both end with a frame. After a
 * `Draw`, the span methods search the kept pixels for a colour.
 */
#include "tests/Engine/Widgets/WidgetKindsHarness.h"

#include <cstdlib>

#include "Engine/Animation/Animation.h"
#include "Engine/Widgets/EditTextObject.h"
#include "Engine/Widgets/ListboxObject.h"
#include "Engine/Widgets/ProgressBar.h"
#include "Engine/Widgets/Slider.h"
#include "Scripting/ScriptHandle.h"
#include "System/TextEncoding.h"
#include "tests/support/ImageFiles.h"

namespace ORN {
namespace Test {
namespace {

// An animation of one frame of one colour, its hot spot in its middle, as pictures that
// scripts load have it.
CAnimation* CreateColourAnimation(int width, int height, double argb) {
  CAnimation* animation = CreatePictureAnimation(width, height, argb, 1, 0.0f, width);
  // The hot spot decides which point of the picture lands on the drawing position: a 20 by 10
  // picture gets (10, 5).
  animation->SetHotSpot(static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f);
  return animation;
}

void RegisterColourAnimations(lua_State* L) {
  luabind::module(L)[luabind::def("CreateColourAnimation", &CreateColourAnimation)];
}

// The key and modifiers a US keyboard types the character with; characters beyond ASCII
// come from a key whose layout gives that letter (SDL then reports the letter's code).
struct SKeyStroke {
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 mod;
};

// Letters share one key for both cases and differ in the modifier: 'b' and 'B' are both SDLK_a +
// 1, the second with left shift.
SKeyStroke StrokeOf(unsigned char c) {
  auto plain = [](SDL_Keycode key) { return SKeyStroke{key, SDL_GetScancodeFromKey(key), KMOD_NONE}; };
  auto shifted = [](SDL_Keycode key) { return SKeyStroke{key, SDL_GetScancodeFromKey(key), KMOD_LSHIFT}; };
  if (c >= 'a' && c <= 'z') return plain(SDLK_a + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return shifted(SDLK_a + (c - 'A'));
  if (c >= '0' && c <= '9') return plain(SDLK_0 + (c - '0'));
  switch (c) {
    case ' ': return plain(SDLK_SPACE);
    case '.': return plain(SDLK_PERIOD);
    case ',': return plain(SDLK_COMMA);
    case '-': return plain(SDLK_MINUS);
    case '[': return plain(SDLK_LEFTBRACKET);
    case ']': return plain(SDLK_RIGHTBRACKET);
    case '_': return shifted(SDLK_MINUS);
    case '(': return shifted(SDLK_9);
    case ')': return shifted(SDLK_0);
    case '!': return shifted(SDLK_1);
    case '~': return shifted(SDLK_BACKQUOTE);
    default: break;
  }
  // Reached by characters that have no case above. An ASCII one, such as '?', is a single byte in
  // UTF-8, so its code stays 0 and only the text event tells what was typed; add a case where the
  // key itself matters.
  const std::string utf8 = System::Cp1252ToUtf8(std::string(1, static_cast<char>(c)));
  // The code point of the letter, as SDL names keys that type it.
  SDL_Keycode code = 0;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  // Two bytes carry 5 + 6 bits: 0xE9 becomes C3 A9, and (3 << 6) | 0x29 gives 0xE9 again.
  if (utf8.size() == 2) code = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
  if (utf8.size() == 3) {
    // Three bytes carry 4 + 6 + 6 bits: 0x80, the euro sign, becomes E2 82 AC, which gives 0x20AC.
    code = ((lead & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(utf8[2]) & 0x3F);
  }
  // These characters all share one scancode, so only the keycode tells them apart.
  return {code, SDL_SCANCODE_APOSTROPHE, KMOD_NONE};
}

// A picture of two cells, the left one white, the right one clear, and a description
// that gives every byte but the space the white cell.
std::string WriteBlockFont(const TempDir& dir) {
  constexpr int w = 10, h = 20;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(2 * w * h), 0u);
  // Each row is 2 * w pixels long and only its first w are filled, which leaves the right cell
  // clear.
  for (int y = 0; y < h; ++y) std::fill_n(pixels.begin() + y * 2 * w, w, 0xFFFFFFFFu);
  WriteFile(dir / "fonts/block.png", EncodePng(2 * w, h, pixels));
  std::string description = "[FONT]\nBitmap = block.png\n";
  char line[64];
  for (int code = 1; code < 256; ++code) {
    // The space takes the cell at x = 10, all others the one at x = 0: 'A' gives
    // "Char=41,0,0,10,20,0,0" and the space "Char=20,10,0,10,20,0,0".
    std::snprintf(line, sizeof line, "Char=%X,%d,0,%d,%d,0,0\n", code, code == ' ' ? w : 0, w, h);
    description += line;
  }
  WriteFile(dir / "fonts/block.fnt", description);
  return (dir / "fonts/block.fnt").string();
}

}  // namespace

WidgetKindsHarness::WidgetKindsHarness()
    : WidgetHarness({{"CSlider", &CSlider::RegisterScriptApi},
                     {"CEditTextObject", &CEditTextObject::RegisterScriptApi},
                     {"ListboxObject", &CListboxObject::RegisterScriptApi},
                     {"CProgressBar", &CProgressBar::RegisterScriptApi},
                     {"colour animations", &RegisterColourAnimations}}) {
  blockFont = WriteBlockFont(dir);
  // Lua's long brackets take the path literally, so backslashes in it are not read as escapes.
  Run("BLOCK_FONT = [[" + blockFont + "]]");
}

// The events of the whole text are queued before the single frame at the end, so a test that needs
// a frame between characters has to call this once for each. An empty text still runs the frame.
void WidgetKindsHarness::Type(const std::string& text) {
  const std::uint32_t window = lle->System_GetStateHwnd(lleWindowState::Window)->Id();
  for (const char c : text) {
    const SKeyStroke stroke = StrokeOf(static_cast<unsigned char>(c));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = stroke.key;
    key.key.keysym.scancode = stroke.scancode;
    key.key.keysym.mod = stroke.mod;
    SDL_PushEvent(&key);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = window;
    // Text events carry UTF-8, so the byte is converted; one character takes at most three bytes
    // and fits the event's buffer.
    SDL_strlcpy(typed.text.text, System::Cp1252ToUtf8(std::string(1, c)).c_str(), sizeof typed.text.text);
    SDL_PushEvent(&typed);
    // The release reuses the press event, so key, scancode and modifiers are the same in both.
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    SDL_PushEvent(&key);
  }
  Frame();
}

void WidgetKindsHarness::Tap(SDL_Keycode key) {
  Key(key, true);
  Key(key, false);
  Frame();
}

// Gaps are not seen: matches at 3, 4 and 9 give (3, 9), so two separate patches of the colour come
// out as one span.
std::pair<int, int> WidgetKindsHarness::Span(int fixed, bool alongRow, std::uint32_t colour) const {
  std::pair<int, int> span{-1, -1};
  for (int at = 0; at < (alongRow ? kWidth : kHeight); ++at) {
    if (!SameColour(alongRow ? At(at, fixed) : At(fixed, at), colour, 24)) continue;
    if (span.first < 0) span.first = at;
    span.second = at;
  }
  return span;
}

::testing::AssertionResult WidgetKindsHarness::SpanNear(std::pair<int, int> actual, std::pair<int, int> expected) {
  // Each end is compared by itself: (10, 50) matches (11, 49), but not (12, 50).
  if (std::abs(actual.first - expected.first) <= 1 && std::abs(actual.second - expected.second) <= 1) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "span (" << actual.first << ", " << actual.second << "), expected ("
                                       << expected.first << ", " << expected.second << ")";
}

}  // namespace Test
}  // namespace ORN
