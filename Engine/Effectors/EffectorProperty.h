#pragma once

namespace ORN {

// The properties an effector animates, in the order of its tracks. Scripts pass the
// plain numbers.
struct EProperty {
  enum enum_type { X = 0, Y = 1, Angle = 2, Opacity = 3, Scale = 4, ScaleX = 5, ScaleY = 6, Count = 7 };
};

// How an effector's X and Y keys are meant: bit 0 set, as screen coordinates (applied
// through the object's screen-position operations); clear, as the object's local
// coordinates. Other bits mean nothing.
struct EPositionsMode {
  enum enum_type { Local = 0, Screen = 1 };
};

// Whether a number from a script names one of the seven tracks; reports the error
// "No such effector property - <number>" when it does not. A number that fails is never
// used as a track index.
bool CheckEffectorProperty(int property);

}  // namespace ORN
