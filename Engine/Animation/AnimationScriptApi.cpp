/*
 * Exposes sprites and animations to Lua through luabind, with small adapters where a script's
 * arguments differ from the native ones. Paths are converted from ANSI text and colours are passed
 * as text. Scripts create animations from a texture or by copying, and can delete them while no
 * holder has taken them. `ParseColor` reports malformed decimal text by throwing before any colour
 * is changed.
 */
#include <luabind/luabind.hpp>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Engine/Animation/Animation.h"
#include "Helpers/FileUtilities.h"
#include "Helpers/StringUtilities.h"
#include "Log/ErrorReport.h"
#include "Management/ResourceManagement/ResourceManager.h"
#include "Engine/Engine.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {
namespace {

// The two functions give luabind one fixed signature each, so a script may call `SetFlip` with two
// or three arguments.
void SpriteSetFlip(lleSprite& sprite, bool horizontal, bool vertical) { sprite.SetFlip(horizontal, vertical); }
void SpriteSetFlipWithHotSpot(lleSprite& sprite, bool horizontal, bool vertical, bool hotSpot) {
  sprite.SetFlip(horizontal, vertical, hotSpot);
}

// "0x..." is hexadecimal; anything else a signed decimal number, or a script error.
std::uint32_t ParseColor(const std::string& text) {
  // The two prefix characters are cut off, so "0xFF00FF00" is parsed as "FF00FF00". A minus sign
  // in front of the prefix does not match and leads to the decimal branch.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHexString(text.substr(2));
  }
  char* end = nullptr;
  // A `long long` holds both the signed and the unsigned spelling of a 32-bit colour, where a
  // 32-bit `long` would not.
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // Parsing must have used up the whole text: "12a" stops after two of three characters and is
  // refused. Empty text needs its own test, because there the end is reached without a digit.
  if (text.empty() || end != text.c_str() + text.size()) throw std::invalid_argument("bad cast");
  // The conversion keeps the low 32 bits, so "-16711936" and "4278255360" both become 0xFF00FF00.
  return static_cast<std::uint32_t>(value);
}

void AnimationSetColor(lleAnimation* animation, const std::string& text) {
  ORN_ASSERT(animation, "");
  // The test stands beside the assertion so that a null animation is not dereferenced if execution
  // continues.
  if (animation) animation->SetAllColors(ParseColor(text));
}

std::string AnimationGetColorStr(const lleAnimation* animation) {
  ORN_ASSERT(animation, "");
  // Reads the colour at index 0 alone, which stands for the whole animation after
  // `AnimationSetColor` has set all of them alike.
  return animation ? ToHexString(animation->GetColor(0)) : std::string();
}

// Scripts give the rectangle first and the frame count and speed last; the constructor wants the
// frame count and speed before the rectangle.
CAnimation* ScriptCreateAnimation(const std::string& path, float x, float y, float width, float height,
                                  int framesCount, float fps) {
  TexturePtr texture = _ENGINE->GetResourceManager()->GetTexture(FS::FromAnsi(path), false);
  return new CAnimation(std::move(texture), framesCount, fps, x, y, width, height);
}

CAnimation* ScriptCreateAnimationByPath(const std::string& path) {
  return CAnimation::CreateFromTexture(FS::FromAnsi(path));
}

// The copy is unheld even when the original has a holder, so a script may delete it. Nil gives
// nil.
CAnimation* CopyAnimation(const CAnimation* animation) { return animation ? animation->Clone() : nullptr; }

}  // namespace

void CAnimation::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // The order matters: `lleSprite`, `lleAnimation` and `CAnimation` are registered base first, as
  // each derived class refers to its base. `DeleteAnimation` is bound to the function that refuses
  // held animations, not to a bare delete.
  module(L)[class_<lleSprite>("lleSprite")
                .def("SetFlip", &SpriteSetFlip)
                .def("SetFlip", &SpriteSetFlipWithHotSpot)
                .def("GetColor", &lleSprite::GetColor),
            class_<lleAnimation, lleSprite>("lleAnimation")
                .def("Play", &lleAnimation::Play)
                .def("Stop", &lleAnimation::Stop)
                .def("Resume", &lleAnimation::Resume)
                .def("IsPlaying", &lleAnimation::IsPlaying)
                .def("GetFrame", &lleAnimation::GetFrame)
                .def("SetFrame", &lleAnimation::SetFrame)
                .def("GetFrames", &lleAnimation::GetFrames)
                .def("SetFrames", &lleAnimation::SetFrames)
                .def("Rewind", &lleAnimation::Rewind)
                .def("SetMode", &lleAnimation::SetMode)
                .def("GetMode", &lleAnimation::GetMode)
                .def("SetHotSpot", &lleAnimation::SetHotSpot)
                .def("SetBlendMode", &lleAnimation::SetBlendMode)
                .def("GetWidth", &lleAnimation::GetWidth)
                .def("GetHeight", &lleAnimation::GetHeight)
                .def("GetSpeed", &lleAnimation::GetSpeed)
                .def("SetSpeed", &lleAnimation::SetSpeed)
                .def("GetHotX", &lleAnimation::GetHotX)
                .def("GetHotY", &lleAnimation::GetHotY)
                .def("SetColor", &AnimationSetColor)
                .def("GetColorStr", &AnimationGetColorStr)
                .def("GetColor", &lleAnimation::GetColor)
                .def("ChangeTextureRect", &lleAnimation::ChangeTextureRect)
                .def("SetTextureRect", &lleAnimation::SetTextureRect),
            class_<CAnimation, lleAnimation>("CAnimation").def("GetAnimationDuration", &CAnimation::GetAnimationDuration),
            def("ScriptCreateAnimation", &ScriptCreateAnimation),
            def("ScriptCreateAnimationByPath", &ScriptCreateAnimationByPath),
            def("CopyAnimation", &CopyAnimation),
            def("DeleteAnimation", &DeleteAnimation)];
}

}  // namespace ORN
