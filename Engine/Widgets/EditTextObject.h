#pragma once
// The one-line text entry of the screens. It shows its text in a bitmap font, centred in
// its rectangle, with a blinking caret "|" after the last character; it takes the typed
// characters of the frame's input queue (Windows-1252 bytes), keeps those of its accepted
// character classes up to a length limit, removes the last one on Backspace and sends its
// widget action on Enter. The caret always stands at the end: there is no caret movement,
// selection or clipboard.
//
// An editable box drains the whole input queue of every frame in which no other widget
// holds the input: with two editable boxes on screen the first one updated gets all the
// typing, and later readers of the queue (the console) find it empty.

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Widgets/EditTextCharacters.h"
#include "Engine/Widgets/WidgetObject.h"
#include "Management/ResourceManagement/ResourceTypes.h"

namespace ORN {

class CEditTextObject : public CWidgetObject {
 public:
  static constexpr int kBackspaceKey = 8;
  static constexpr int kEnterKey = 13;

  // An empty name gives "TextObject".
  explicit CEditTextObject(const std::string& name);
  ~CEditTextObject() override;

  // A new edit box (named "TextObject") with the font of the file, initialised and
  // registered with the object manager.
  static CEditTextObject* Create(const std::string& fontFileName);

  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;

  const std::string& GetText() const { return text_; }
  // Stored as given: no filtering, no length limit; the caret keeps its cycle.
  void SetText(const std::string& text) { text_ = text; }
  // Takes the font of the file from the resource manager, letting go of the former one.
  void SetFont(const std::string& fontFileName);
  bool IsEditable() const { return editable_; }
  void SetEditable(bool editable) { editable_ = editable; }
  // Negative: no limit. The current text is not shortened.
  int GetMaxLength() const { return maxLength_; }
  void SetMaxLength(int length) { maxLength_ = length; }
  // Pixels added after every glyph when drawing.
  void SetTracking(float tracking) { tracking_ = tracking; }
  // Hexadecimal digits AARRGGBB; only the last eight count.
  void SetColor(const std::string& hexDigits);
  std::uint32_t GetColor() const { return color_; }
  // The widest and highest the drawn text may be; 0 or less: no limit on that axis.
  void EnableAutoScaling(float width, float height);
  bool IsSeparatorCharactersAccepted() const { return accepted_.separators; }
  void SetAcceptSeparatorCharacters(bool accept) { accepted_.separators = accept; }
  bool IsEuropeanCharactersAccepted() const { return accepted_.european; }
  void SetAcceptEuropeanCharacters(bool accept) { accepted_.european = accept; }
  bool IsCyrillicCharactersAccepted() const { return accepted_.cyrillic; }
  void SetAcceptCyrillicCharacters(bool accept) { accepted_.cyrillic = accept; }
  bool IsCaretVisible() const { return caretVisible_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  // Backspace and Enter; false for every other key.
  bool HandleKey(int key, SMouseHitContext& context);
  void AddCharacter(unsigned char character);
  // The font's scale for the text to fit the auto-scaling limits, from the scale given.
  float FitFontScale(float scale) const;

  std::string text_;
  std::optional<float> tracking_;
  FontPtr font_;
  std::uint32_t color_ = 0xFFFFFFFFu;
  int maxLength_ = -1;
  float caretBlinkPeriod_ = 1.2f;
  float caretTimer_ = 0.0f;
  float autoScaleWidth_ = 0.0f;
  float autoScaleHeight_ = 0.0f;
  bool editable_ = true;
  bool caretVisible_ = false;
  SEditTextCharacterClasses accepted_;
};

}  // namespace ORN
