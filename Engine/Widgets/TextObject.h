#pragma once
// A scene object that draws one text with a shared bitmap font: button captions, the
// hidden-object panel's task list, any text the scripts place. It is a widget so that it
// can be hovered (its colour then becomes the highlight colour), but it starts ignoring
// hit tests and sends no action of its own. Scripts hand it texts already resolved from
// the string tables.
//
// Drawing. The font is shared with every other user of the same file, so the text object
// changes the font's scale, colour, blend mode and line spacing only for the length of one
// measuring or drawing call (`CFontStateGuard`). The drawing scale is the object's screen
// scale (the larger one in magnitude) x the font's own scale x the text's own scale
// (`SetTextScale`, "SetScale" for scripts). Placement follows the `ETextAlignment` flags:
// - without a border box the text is drawn at the object's screen position, rotated with
//   the object, shrunk to the auto-scaling limits when it is larger (never enlarged), with
//   the optional background animation stretched behind it; justification is refused;
// - with a border box ("SetBorderSize") the font wraps the text at spaces to the box and
//   places the block in it; neither rotation, auto-scaling nor the background apply.
// Nothing of the layout is kept between frames: it follows the current text, scales and
// flags.
//
// Texts are Windows-1252 bytes. The font draws "\n" as a line break and "^" as a space at
// which no line, sentence or page ever breaks; `PrepareText` ("SetText") turns tabs into
// four spaces and ties a title to the capitalised name after it ("Mr. Smith" becomes
// "Mr.^Smith"); "SetTextRaw" stores a text as it is.
//
// Pages: `ExplodeText` cuts a long text into pages that each fit a box of this object's
// font, scale and line spacing, breaking between sentences where it can.
//
// Ownership: the text object holds its background animation (see
// "Engine/Animation/Animation.h"): a new one deletes the old one, and so does the text
// object's end. The font is a shared handle.
//
// For widgets built on texts: the button makes a text object its caption; other widgets
// that draw with a shared font use `CFontStateGuard` ("Font/FontStateGuard.h") the same
// way, and `ParseColor` reads the scripts' colour strings.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Widgets/WidgetObject.h"
#include "Management/ResourceManagement/ResourceTypes.h"

namespace ORN {

class CAnimation;

// Placement flags. Horizontal: the low four bits as a whole (right, centre, else from the
// left edge; justify only in a border box). Vertical: the bits 16, 32 and 64 as a whole
// (vertical centre, bottom at the position, else top at the position).
struct ETextAlignment {
  enum enum_type {
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_CENTER = 4,
    ALIGN_JUSTIFY = 8,
    ALIGN_TOP = 16,
    ALIGN_BOTTOM = 32,
    ALIGN_VCENTER = 64,
    HORIZONTAL_MASK = 15,
    VERTICAL_MASK = 112
  };
};

class CTextObject : public CWidgetObject {
 public:
  static constexpr const char* kDefaultName = "TextObject";

  // An empty name gives "TextObject". The new object ignores hit tests once.
  explicit CTextObject(const std::string& name);
  ~CTextObject() override;

  // A text object with the font of the file and `PrepareText`(text), registered with the
  // object manager, without a parent. Only the normal colour takes the font's colour.
  static CTextObject* Create(const std::string& fontFileName, const std::string& text);

  // The widget's update, then the background animation advances while the object is
  // visible (paused or not).
  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;
  // The highlight colour while hovered, the normal colour otherwise; a paused object
  // keeps its colour.
  void OnMouseOver(bool over) override;

  // The shared font of the file; all three colours become the font's colour.
  void SetFont(const std::string& fontFileName);
  void SetFont(const FontPtr& font);
  const FontPtr& GetFont() const { return font_; }

  // `PrepareText` of the text.
  void SetText(const std::string& text);
  void SetTextRaw(const std::string& text) { text_ = text; }
  const std::string& GetText() const { return text_; }

  // Holds the animation (a copy when another holder has it), loops it from frame 0 and
  // records its size as the size the adaptive scale stretches from. Null removes the
  // background.
  void SetBackgroundAnimation(CAnimation* animation);
  CAnimation* GetBackgroundAnimation() const { return backgroundAnimation_; }
  // True (the default): the background is stretched to the text's width and height.
  void EnableAdaptiveBackgroundAnimationScale(bool enable) { adaptiveBackgroundScale_ = enable; }
  // Extra scales of the background and the offset of its centre from the text's centre.
  void AdjustBackgroundAnimation(float scaleX, float scaleY, float offsetX, float offsetY);

  // Clips the object to the rectangle given relative to the parent's screen position.
  void EnableClipping(float x, float y, float width, float height);

  void SetTextAlignment(int alignment) { alignment_ = alignment; }
  int GetTextAlignment() const { return alignment_; }
  // The alignment shares at least one bit with the flags.
  bool IsTextAlignedTo(int flags) const { return (alignment_ & flags) != 0; }

  // Measuring, at the measuring scale (see above) and the object's line spacing; no
  // auto-scaling, no border box. 0 (and a failed check) without a font.
  float GetOneLineHeight() const;
  float GetHeight() const { return GetHeight(text_); }
  float GetHeight(const std::string& text) const;
  // The widest line.
  float GetWidth() const { return GetWidth(text_); }
  float GetWidth(const std::string& text) const;
  // The font's scale x the object's screen scale x the text's own scale.
  float GetMeasuringScale() const;

  // Limits in logical pixels; 0 or less turns a limit off.
  void EnableAutoScaling(float maxWidth, float maxHeight);
  // The box counts as set while neither value is -1.
  void SetBorderSize(float width, float height);
  bool HasBorderBox() const;

  // Hexadecimal ARGB texts (see `ParseColor`). The normal colour is drawn at once; the
  // highlight colour waits for the hover.
  void SetColor(const std::string& colour) { SetColor(ParseColor(colour)); }
  void SetColor(std::uint32_t colour);
  void SetHighlightColor(const std::string& colour) { highlightColor_ = ParseColor(colour); }
  void SetHighlightColor(std::uint32_t colour) { highlightColor_ = colour; }
  std::uint32_t GetColor() const { return color_; }
  std::uint32_t GetHighlightColor() const { return highlightColor_; }
  std::uint32_t GetCurrentColor() const { return currentColor_; }
  // The font's blend-mode bits while this object draws (2: alpha blending, colour
  // multiplied).
  void SetBlendMode(int blend) { blendMode_ = blend; }
  int GetBlendMode() const { return blendMode_; }

  // The text's own scale ("SetScale"/"GetScale" for scripts; the object's scales stay).
  void SetTextScale(float scale) { scale_ = scale; }
  float GetTextScale() const { return scale_; }
  // A line-spacing factor that replaces the font's while this object measures or draws.
  void SetSpacing(float spacing) { spacing_ = spacing; }
  // The object's spacing when set, else the font's (0 and a failed check without either).
  float GetSpacing() const;

  // Pages of the text (prepared first) that each fit a box of width x height at this
  // object's measuring scale, as one string each (lines joined by single spaces). Pages
  // break between sentences where they can; with indent, the text and every page that
  // starts a sentence begin with four spaces. Empty for an empty text or without a font.
  std::vector<std::string> ExplodeText(const std::string& text, float width, float height, bool indent) const;
  // The lines of the text, filled word by word to the width, grouped into pages of the
  // height; a word that cannot fit a line alone is cut over lines of its own.
  std::vector<std::string> SplitIntoPages(const std::string& text, float width, float height) const;

  // Tabs become four spaces; the one space between "Mr.", "Ms." or "Mrs." and a capital
  // letter becomes "^" (a line break there stays).
  static std::string PrepareText(const std::string& text);
  // Hexadecimal digits, most significant first, into a 32-bit value (the last eight
  // digits count); a letter beyond F counts as 15; the empty text gives 0.
  static std::uint32_t ParseColor(const std::string& colour);

  static void RegisterScriptApi(lua_State* L);

 private:
  // Shrinks the font's present scale to the limits (never enlarges).
  void ApplyAutoScaling(CFont& font) const;
  void RenderInBorderBox(CFont& font, float opacity);
  void RenderFree(CFont& font, float opacity);
  void RenderBackground(float x, float y, float halfTracking, float opacity, const CFont& font);
  // Sets the font to the measuring scale and this object's line spacing; the caller
  // guards the font's state (`CFontStateGuard`) around it.
  void SetMeasuringState(CFont& font) const;
  // The font, or null after a failed check.
  CFont* FontForMeasuring() const;

  std::string text_;
  std::optional<float> spacing_;
  FontPtr font_;
  CAnimation* backgroundAnimation_ = nullptr;
  std::uint32_t color_ = 0xFFFFFFFFu;
  std::uint32_t highlightColor_ = 0xFFFFFFFFu;
  std::uint32_t currentColor_ = 0xFFFFFFFFu;
  int blendMode_ = 2;
  int alignment_ = ETextAlignment::ALIGN_TOP | ETextAlignment::ALIGN_CENTER;
  float backgroundWidth_ = 0.0f;
  float backgroundHeight_ = 0.0f;
  float backgroundScaleX_ = 1.0f;
  float backgroundScaleY_ = 1.0f;
  float backgroundOffsetX_ = 0.0f;
  float backgroundOffsetY_ = 0.0f;
  float maxWidth_ = 0.0f;
  float maxHeight_ = 0.0f;
  float borderWidth_ = -1.0f;
  float borderHeight_ = -1.0f;
  float scale_ = 1.0f;
  bool adaptiveBackgroundScale_ = true;
};

}  // namespace ORN
