// The screen transform of an object: its local values composed through the ancestors,
// recomputed on every query, and the setters that store the local values giving asked-for
// screen values.

#include <algorithm>
#include <cmath>

#include "Engine/Object/Object.h"

namespace ORN {
namespace {

constexpr float kPi = 3.1415927f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

}  // namespace

float CObject::GetScreenAngle() const { return parent_ ? angle_ + parent_->GetScreenAngle() : angle_; }
float CObject::GetScreenZ() const { return parent_ ? z_ + parent_->GetScreenZ() : z_; }
float CObject::GetScreenScaleX() const { return parent_ ? scaleX_ * parent_->GetScreenScaleX() : scaleX_; }
float CObject::GetScreenScaleY() const { return parent_ ? scaleY_ * parent_->GetScreenScaleY() : scaleY_; }
float CObject::GetScreenOpacity() const { return parent_ ? opacity_ * parent_->GetScreenOpacity() : opacity_; }

float CObject::GetScreenScale() const {
  const float x = GetScreenScaleX();
  const float y = GetScreenScaleY();
  return std::fabs(x) >= std::fabs(y) ? x : y;
}

// The object's own angle and scales act on its children and its drawing, not on its own
// position.
float CObject::GetScreenX() const {
  if (!parent_) return x_;
  const float t = Radians(parent_->GetScreenAngle());
  const float scaledX = x_ * parent_->GetScreenScaleX();
  const float scaledY = y_ * parent_->GetScreenScaleY();
  return parent_->GetScreenX() + std::cos(t) * scaledX - std::sin(t) * scaledY;
}

float CObject::GetScreenY() const {
  if (!parent_) return y_;
  const float t = Radians(parent_->GetScreenAngle());
  const float scaledX = x_ * parent_->GetScreenScaleX();
  const float scaledY = y_ * parent_->GetScreenScaleY();
  return parent_->GetScreenY() + std::sin(t) * scaledX + std::cos(t) * scaledY;
}

float CObject::GetUnrotatedScreenX() const {
  return parent_ ? parent_->GetUnrotatedScreenX() + x_ * parent_->GetScreenScaleX() : x_;
}

float CObject::GetUnrotatedScreenY() const {
  return parent_ ? parent_->GetUnrotatedScreenY() + y_ * parent_->GetScreenScaleY() : y_;
}

// The exact inverse of GetScreenX and GetScreenY: the offset from the parent is turned
// back by the parent's screen angle, then divided by the parent's screen scales.
void CObject::SetScreenXY(float x, float y) {
  if (!parent_) {
    SetXY(x, y);
    return;
  }
  const float a = -Radians(parent_->GetScreenAngle());
  const float dx = x - parent_->GetScreenX();
  const float dy = y - parent_->GetScreenY();
  const float rotatedX = dx * std::cos(a) - dy * std::sin(a);
  const float rotatedY = dx * std::sin(a) + dy * std::cos(a);
  const float scaleX = parent_->GetScreenScaleX();
  const float scaleY = parent_->GetScreenScaleY();
  SetXY(scaleX != 0.0f ? rotatedX / scaleX : x_, scaleY != 0.0f ? rotatedY / scaleY : y_);
}

void CObject::SetScreenX(float x) { SetScreenXY(x, GetScreenY()); }
void CObject::SetScreenY(float y) { SetScreenXY(GetScreenX(), y); }

void CObject::SetScreenZ(float z) { SetZ(parent_ ? z - parent_->GetScreenZ() : z); }

void CObject::SetScreenAngle(float degrees) { SetAngle(parent_ ? degrees - parent_->GetScreenAngle() : degrees); }

namespace {

float LocalScale(float screenScale, float parentScale) {
  return parentScale == 0.0f ? 0.0f : screenScale / parentScale;
}

}  // namespace

void CObject::SetScreenScaleX(float scale) {
  SetScaleX(parent_ ? LocalScale(scale, parent_->GetScreenScaleX()) : scale);
}

void CObject::SetScreenScaleY(float scale) {
  SetScaleY(parent_ ? LocalScale(scale, parent_->GetScreenScaleY()) : scale);
}

void CObject::SetScreenScale(float scale) {
  if (!parent_) {
    SetScaleXY(scale, scale);
    return;
  }
  SetScaleXY(LocalScale(scale, parent_->GetScreenScaleX()), LocalScale(scale, parent_->GetScreenScaleY()));
}

void CObject::SetScreenOpacity(float opacity) {
  // No number shows nothing, as `SetOpacity` has it.
  float value = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f);
  if (parent_) {
    const float parentOpacity = parent_->GetScreenOpacity();
    if (parentOpacity != 0.0f) value = std::clamp(value / parentOpacity, 0.0f, 1.0f);
  }
  opacity_ = value;
}

}  // namespace ORN
