/*
 * Holds one cursor's picture and system cursor, and draws the picture only in the custom mode.
 */
#include "Engine/Cursor/Cursor.h"

#include "Engine/Animation/Animation.h"
#include "Engine/Cursor/CursorMode.h"
#include "Log/ErrorReport.h"

namespace ORN {

CCursor::CCursor(std::string name) : name_(std::move(name)), systemCursor_(nullptr) {}

// Defined here, where CAnimation is complete, as the unique_ptr needs to delete it.
CCursor::~CCursor() = default;

void CCursor::SetCustomImage(std::unique_ptr<CAnimation> image) {
  customImage_ = std::move(image);
  // A new picture, or its removal, allows one more report.
  missingImageReported_ = false;
}

void CCursor::Render(int mode, float x, float y) {
  switch (mode) {
    case ECursorMode::Custom:
      if (customImage_) {
        customImage_->Render(x, y);
      } else if (!missingImageReported_) {
        missingImageReported_ = true;
        // The pointer is null in this branch, so the assertion fails and serves as the report.
        ORN_ASSERT(customImage_, "");
      }
      return;
    case ECursorMode::None:
    case ECursorMode::CursorSystem:
    case ECursorMode::SystemArrow:
      return;
    default:
      ORN_REPORT_ERROR(std::to_string(mode) + " - unsupported cursor mode.");
      return;
  }
}

}  // namespace ORN
