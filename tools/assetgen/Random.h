#pragma once
// A small random number generator with a fixed sequence for a given seed (SplitMix64),
// so that every run draws the same pictures and sounds.

#include <cstdint>

namespace ORN {
namespace AssetGen {

class CRandom {
 public:
  explicit CRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
  // Uniform in [low, high).
  float Range(float low, float high) { return low + (high - low) * Unit(); }

 private:
  std::uint64_t state_;
};

}  // namespace AssetGen
}  // namespace ORN
