#include "lle/lleRandom.h"

#include <cstdint>
#include <ctime>

namespace lleRandom {
namespace {

std::uint32_t g_seed = 0;

std::uint32_t Next() {
  g_seed = g_seed * 214013u + 2531011u;
  return g_seed;
}

}  // namespace

void Seed(unsigned int seed) {
  g_seed = seed != 0 ? seed : static_cast<std::uint32_t>(std::time(nullptr));
}

int Int(int min, int max) {
  const std::uint32_t seed = Next();
  if (max < min) return min;
  const std::uint32_t mixed = seed ^ (seed >> 15);
  // The width of the whole int range does not fit 32 bits: every value is in range then.
  const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min) + 1u;
  const std::uint32_t offset = span == 0 ? mixed : mixed % span;
  return static_cast<int>(static_cast<std::uint32_t>(min) + offset);
}

float Float(float min, float max) {
  const std::uint32_t seed = Next();
  const double t = static_cast<double>(seed >> 16) * 65537.0 / 4294967296.0;
  return static_cast<float>(static_cast<double>(min) + static_cast<double>(max - min) * t);
}

}  // namespace lleRandom
