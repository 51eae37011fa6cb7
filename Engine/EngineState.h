#pragma once

namespace ORN {

// The engine's run state.
struct EEngineState {
  enum enum_type {
    Created = 0,       // constructed, not running
    Active = 1,        // running with focus
    LosingFocus = 2,   // focus lost, the delayed focus-loss step still pending
    Inactive = 3,      // running without focus
    ShuttingDown = 4   // destructor entered
  };
};

}  // namespace ORN
