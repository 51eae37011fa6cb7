/*
 * Holds a single failure text for the whole program, each note replacing the last.
 */
#include "System/WindowFailure.h"

#include <utility>

namespace ORN {
namespace System {
namespace {

std::string& Failure() {
  static std::string failure;
  return failure;
}

}  // namespace

// Later notes and clears show through this reference.
const std::string& LastWindowFailure() { return Failure(); }

void NoteWindowFailure(std::string cause) { Failure() = std::move(cause); }

void ClearWindowFailure() { Failure().clear(); }

}  // namespace System
}  // namespace ORN
