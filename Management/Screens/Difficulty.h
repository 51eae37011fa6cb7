#pragma once

#include <cstdint>

namespace ORN {

// The game's difficulty; scripts pass it as an integer. 0 means not chosen yet.
struct EDifficulty {
  enum enum_type : std::int32_t { None = 0, Casual = 1, Advanced = 2, Hard = 3 };
};

}  // namespace ORN
