#pragma once
// A clipping rectangle that can be switched on and applied around drawing. Nested
// clippings share one stack, so ending an inner one restores the outer; the low-level
// engine is called only when the rectangle in force really changes.

#include <cstddef>

#include "lle/lleRect.h"

struct lua_State;

namespace ORN {

class CRenderClipper {
 public:
  CRenderClipper() = default;
  virtual ~CRenderClipper() = default;

  void SetClippingRect(float x, float y, float w, float h);
  void ResetClippingRect() { isSet_ = false; }
  void AssignClippingRect(const CRenderClipper* other);
  void BeginClipping();
  void EndClipping();

  bool IsClippingSet() const { return isSet_; }
  const lleRect& GetClippingRect() const { return clippingRect_; }

  // Depth of the shared stack (zero between frames when every begin had its end).
  static std::size_t ClippingDepth();
  // Applies the rectangle in force again (the whole target when none is), after drawing
  // that set the low-level engine's clipping itself.
  static void RestoreClipping();

  static void RegisterScriptApi(lua_State* L);

 protected:
  lleRect clippingRect_;
  bool isSet_ = false;
};

}  // namespace ORN
