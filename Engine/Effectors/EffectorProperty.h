#pragma once

namespace ORN {

// The properties an effector animates, in the order of its tracks. Scripts pass the
// plain numbers.
struct EProperty {
  enum enum_type { X = 0, Y = 1, Angle = 2, Opacity = 3, Scale = 4, ScaleX = 5, ScaleY = 6, Count = 7 };
};

}  // namespace ORN
