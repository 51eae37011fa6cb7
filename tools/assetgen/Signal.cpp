/*
 * Makes sound by adding notes into a buffer of interleaved samples. Silence fixes the rate,
 * channels and length, AddNote mixes any number of notes on top of each other, and Normalise comes
 * last, because the sums are not limited to -1 to 1 on the way.
 */
#include "tools/assetgen/Signal.h"

#include <algorithm>
#include <cmath>

namespace ORN {
namespace AssetGen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt2 = 1.41421356237309504880;

}  // namespace

SSignal Silence(int sampleRate, int channels, double seconds) {
  SSignal signal;
  signal.sampleRate = sampleRate;
  signal.channels = channels;
  // Rounded to whole frames: 10 seconds at 44100 give 441000 frames, or 882000 samples in stereo.
  const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
  signal.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
  return signal;
}

void AddNote(SSignal& signal, const SNote& note, bool wrap) {
  const std::size_t frames = signal.Frames();
  if (frames == 0) return;
  const double rate = signal.sampleRate;
  const auto first = static_cast<long long>(std::llround(note.start * rate));
  const auto count = static_cast<long long>(std::llround(note.length * rate));
  // Equal-power panning.
  const double angle = (std::clamp(static_cast<double>(note.pan), -1.0, 1.0) + 1.0) * kPi * 0.25;
  // The squares of both gains always sum to 2: pan 0 gives 1 and 1, pan -1 gives 1.414 and 0.
  const float left = signal.channels == 1 ? 1.0f : static_cast<float>(std::cos(angle) * kSqrt2);
  const float right = signal.channels == 1 ? 1.0f : static_cast<float>(std::sin(angle) * kSqrt2);
  for (long long i = 0; i < count; ++i) {
    long long index = first + i;
    if (wrap) {
      index %= static_cast<long long>(frames);
      // The remainder of a negative number is negative, so a note that starts before 0 needs this
      // shift to land at the loop's end.
      if (index < 0) index += static_cast<long long>(frames);
    } else if (index < 0 || index >= static_cast<long long>(frames)) {
      continue;
    }
    const double t = static_cast<double>(i) / rate;
    double envelope = note.attack > 0.0 ? std::min(1.0, t / note.attack) : 1.0;
    const double untilEnd = note.length - t;
    // Multiplied onto the attack, so a note too short for both ramps simply peaks lower.
    if (note.release > 0.0 && untilEnd < note.release) envelope *= std::max(0.0, untilEnd / note.release);
    double value = 0.0;
    for (const SPartial& p : note.partials) {
      const double fade = p.decay > 0.0 ? std::exp(-t / p.decay) : 1.0;
      value += p.amplitude * fade * std::sin(2.0 * kPi * note.frequency * p.ratio * t);
    }
    const float sample = static_cast<float>(value * envelope) * note.gain;
    float* frame = &signal.samples[static_cast<std::size_t>(index) * static_cast<std::size_t>(signal.channels)];
    if (signal.channels == 1) {
      frame[0] += sample;
    } else {
      frame[0] += sample * left;
      frame[1] += sample * right;
    }
  }
}

// Twelve semitones double the frequency: note 81 gives 880 Hz.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void Normalise(SSignal& signal, float peak) {
  float loudest = 0.0f;
  for (const float s : signal.samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by and stays as it is.
  if (loudest <= 0.0f) return;
  const float factor = peak / loudest;
  for (float& s : signal.samples) s *= factor;
}

}  // namespace AssetGen
}  // namespace ORN
