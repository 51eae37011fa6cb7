#pragma once
// One named cursor: the picture the engine draws in the custom mode (a frame animation
// the scripts made, owned here) and the system cursor shown in the system mode.

#include <memory>
#include <string>

#include "Helpers/ObjectsTracker.h"
#include "lle/lleTypes.h"

namespace ORN {

class CAnimation;

class CCursor : private CObjectsTracker<CCursor> {
 public:
  explicit CCursor(std::string name);
  virtual ~CCursor();
  CCursor(const CCursor&) = delete;
  CCursor& operator=(const CCursor&) = delete;

  const std::string& GetName() const { return name_; }
  // Takes the animation (null: no picture).
  void SetCustomImage(std::unique_ptr<CAnimation> image);
  CAnimation* GetCustomImage() const { return customImage_.get(); }
  // Null is the system arrow.
  void SetSystemCursor(lleCursor cursor) { systemCursor_ = cursor; }
  lleCursor GetSystemCursor() const { return systemCursor_; }

  // Draws the picture with its hot spot at (x, y) in the custom mode; the other modes
  // draw nothing. A cursor without a picture is reported once, not every frame.
  void Render(int mode, float x, float y);

 private:
  std::string name_;
  std::unique_ptr<CAnimation> customImage_;
  lleCursor systemCursor_;
  bool missingImageReported_ = false;
};

}  // namespace ORN
