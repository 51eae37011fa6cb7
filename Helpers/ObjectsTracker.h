#pragma once

namespace ORN {

// The common base of the engine's classes, one instantiation per class: a place to hook
// instance accounting into without touching the classes themselves.
template <class T>
class CObjectsTracker {
 protected:
  CObjectsTracker() = default;
  ~CObjectsTracker() = default;
};

}  // namespace ORN
