#pragma once
// A column of item names, one a line, centred on the list box's position, of which the
// player picks one with the left button or the Up and Down keys. The selected item is
// drawn with its own font and covered by a select animation, which may follow the width
// of the selected name (the adaptive scale). Every pick sends the widget action. There is
// no scrolling: only the lines that fit in the rectangle are drawn, and only those can be
// picked with the mouse.
//
// Layout: line k takes the band from top + k * line height to top + (k + 1) * line
// height; lines are drawn while (k + 1) < rectangle height / line height. Drawing measures
// top from the list box's screen position (screen y minus half the rectangle's height),
// the mouse from the rectangle's upper edge: the two agree when the rectangle is set with
// `SetRectSize`, which centres it on the list box.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Widgets/WidgetObject.h"
#include "Management/ResourceManagement/ResourceTypes.h"

namespace ORN {

class CAnimation;
class CFont;

class CListboxObject : public CWidgetObject {
 public:
  static constexpr std::uint32_t kNoSelection = 0xFFFFFFFFu;
  static constexpr int kUpKey = System::VirtualKey::Up;
  static constexpr int kDownKey = System::VirtualKey::Down;

  struct SItem {
    std::uint32_t id = 0;  // kept for the scripts, read by nothing here
    std::string name;
  };

  CListboxObject();
  ~CListboxObject() override;

  // A new list box, initialised and registered with the object manager.
  static CListboxObject* Create();

  void Update(float seconds, SMouseHitContext& context) override;
  void Render() override;
  // A press picks the line under the pointer (when it shows an item) and sends the action
  // in every case; a release does nothing.
  void OnLeftButton(bool down) override;

  // The rectangle of that size centred on the list box's screen position; it follows the
  // list box from now on.
  void SetRectSize(float width, float height);
  // The font of the items and of the selected item.
  void SetFontName(const std::string& fileName);
  // The font of the selected item only.
  void SetSelectFontName(const std::string& fileName);
  void SetFontScale(float scale) { fontScale_ = scale; }
  // A height of 0 or less is reported; such a list draws no line and picks none.
  void SetLineHeight(float height);
  float GetLineHeight() const;

  // An empty name adds nothing; the selection stays.
  void AddItem(const std::string& name, std::uint32_t id);
  void RemoveAllItems();
  const std::vector<SItem>& GetItems() const { return items_; }
  // An index beyond the items keeps the selection. No action; the animation is not restarted.
  void SetSelectedPos(std::size_t index);
  std::uint32_t GetSelectedPos() const { return selectedPos_; }
  // Empty when nothing is selected.
  std::string GetSelectedName() const;
  // The number of items drawn (and pickable with the mouse).
  std::size_t GetVisibleItemCount() const;

  // The list box holds the animation from now on (see "Engine/Animation/Animation.h") and
  // deletes the one it held; null leaves none. Made white, forward once, on its first
  // frame, not started.
  void SetSelectAnimation(CAnimation* animation);
  CAnimation* GetSelectAnimation() const { return selectAnimation_; }
  void AdjustSelectAnimation(float scaleX, float scaleY, float offsetX, float offsetY);
  // The animation's horizontal factor follows the selected name's width, clamped to
  // [minWidth, maxWidth], divided by normalizedWidth. The checks of the widths are
  // reported, and the widths are stored all the same.
  void EnableAdaptiveSelectAnimationScale(float minWidth, float normalizedWidth, float maxWidth);
  // The same with the widths of the three texts.
  void EnableAdaptiveSelectAnimationScale(const std::string& minText, const std::string& normalizedText,
                                          const std::string& maxText);
  void DisableAdaptiveSelectAnimationScale() { adaptiveScaleEnabled_ = false; }
  float GetAdaptiveScale() const { return adaptiveScale_; }

  static void RegisterScriptApi(lua_State* L);

 private:
  // Selects by mouse or key: the animation restarts and the adaptive scale follows.
  void Pick(std::size_t index);
  void UpdateAdaptiveScale();
  // The text's width in the selected item's font at the list's scale.
  float MeasureTextWidth(const std::string& text) const;
  // The font's own scale times the screen scale times the list's factor.
  float ListFontScale(const CFont& font) const;
  // The top of the name's text on the line, with the font at its current scale.
  float ItemTextY(const CFont& font, std::size_t line, const std::string& name) const;
  CFont* ItemFont() const;
  CFont* SelectFont() const;

  std::string fontName_;
  std::string selectFontName_;
  std::vector<SItem> items_;
  CAnimation* selectAnimation_ = nullptr;
  // Taken from the resource manager at the first use after the name was set.
  mutable FontPtr itemFont_;
  mutable FontPtr selectFont_;
  std::uint32_t selectedPos_ = kNoSelection;
  float fontScale_ = 1.0f;
  float lineHeight_ = 35.0f;
  float adaptiveScale_ = 1.0f;
  float normalizedWidth_ = 1.0f;
  float minWidth_ = 1.0f;
  float maxWidth_ = 1.0f;
  float selectScaleX_ = 1.0f;
  float selectScaleY_ = 1.0f;
  float selectOffsetX_ = 0.0f;
  float selectOffsetY_ = 0.0f;
  bool adaptiveScaleEnabled_ = false;
};

}  // namespace ORN
