#pragma once
// Sound being made: floating-point samples from -1 to 1, channels interleaved, and the
// instruments that write into it.

#include <cstddef>
#include <vector>

namespace ORN {
namespace AssetGen {

struct SSignal {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // frame after frame, one sample per channel

  std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

SSignal Silence(int sampleRate, int channels, double seconds);

// One sine component of a note: frequency ratio to the note, amplitude, and the time in
// seconds in which it dies down to 1/e (0: it does not die down).
struct SPartial {
  double ratio = 1.0;
  float amplitude = 1.0f;
  double decay = 0.0;
};

struct SNote {
  double start = 0.0;      // seconds
  double length = 0.5;     // seconds, the release included
  double frequency = 440.0;
  float gain = 0.5f;
  float pan = 0.0f;        // -1 left, 0 centre, 1 right (stereo only)
  double attack = 0.005;   // seconds of linear rise
  double release = 0.05;   // seconds of linear fall at the end
  std::vector<SPartial> partials{SPartial{}};
};

// Adds the note. With wrap, samples past the end continue at the start, so a loop
// joins without a seam; otherwise they are cut off.
void AddNote(SSignal& signal, const SNote& note, bool wrap = false);

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

// Scales the signal so that its loudest sample has the given magnitude.
void Normalise(SSignal& signal, float peak);

}  // namespace AssetGen
}  // namespace ORN
