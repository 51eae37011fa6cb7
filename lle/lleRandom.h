#pragma once
// The process's one random-number generator: a linear congruential sequence
// (seed = seed * 214013 + 2531011), so that a seed always replays the same numbers.

namespace lleRandom {

// Seed 0 takes the current calendar time in seconds.
void Seed(unsigned int seed);
// min..max inclusive; max below min yields min.
int Int(int min, int max);
// In [min, max).
float Float(float min, float max);

}  // namespace lleRandom
