#pragma once
// One reference to the shared low-level engine, held for the life of the object.

#include "lle/lle.h"

class lleReference {
 public:
  lleReference() : lle_(lleCreate()) {}
  ~lleReference() { lle_->Release(); }
  lleReference(const lleReference&) = delete;
  lleReference& operator=(const lleReference&) = delete;

  LLE* operator->() const { return lle_; }
  LLE* get() const { return lle_; }

 private:
  LLE* lle_;
};
