#include "lle/lleWindowPlace.h"

namespace {

// Requests for the place in one settling, the first included.
constexpr int kMostRequests = 3;
// How long a manager may take to carry a request out, on a busy machine too; past it the
// window is left where the manager has it, and a later move is the player's.
constexpr double kPatience = 5000.0;

}  // namespace

void lleWindowPlace::Keep(int x, int y) {
  x_ = x;
  y_ = y;
  settling_ = false;
  held_ = false;
}

void lleWindowPlace::Hold(int x, int y) {
  held_ = true;
  heldX_ = x;
  heldY_ = y;
}

void lleWindowPlace::Asked(double now) {
  if (!settling_) {
    requests_ = 0;
    since_ = now;
  }
  settling_ = true;
  ++requests_;
}

bool lleWindowPlace::Seen(int x, int y, bool moved, double now) {
  if (settling_) {
    if (x == x_ && y == y_) {
      settling_ = false;
      held_ = false;
      return false;
    }
    if (now - since_ > kPatience) {
      settling_ = false;
      if (!moved) {
        Hold(x, y);  // the manager keeps it there
        return false;
      }
      // A move long after the request is the player's.
    } else if (!moved) {
      return false;  // the manager has yet to answer
    } else if (requests_ < kMostRequests) {
      return true;
    } else {
      settling_ = false;
      Hold(x, y);  // the manager's last word
      return false;
    }
  }
  if (moved && !HeldThere(x, y)) Keep(x, y);
  return false;
}

void lleWindowPlace::Read(int x, int y) {
  if (settling_) {
    settling_ = false;
    return;
  }
  if (!HeldThere(x, y)) Keep(x, y);
}
