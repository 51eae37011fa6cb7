#include "tools/assetgen/SoundArt.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/Random.h"

namespace ORN {
namespace AssetGen {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.8f;

// A struck bell: inharmonic partials that die away at different speeds.
std::vector<SPartial> BellPartials() {
  return {{1.0, 1.0f, 0.9}, {2.76, 0.45f, 0.35}, {5.40, 0.22f, 0.18}, {8.93, 0.1f, 0.1}};
}

// A plucked string: harmonics dying away, the higher ones sooner.
std::vector<SPartial> PluckPartials() {
  return {{1.0, 1.0f, 0.6}, {2.0, 0.5f, 0.3}, {3.0, 0.25f, 0.18}, {4.0, 0.12f, 0.1}};
}

// A soft sustained pad.
std::vector<SPartial> PadPartials() { return {{1.0, 1.0f, 0.0}, {2.0, 0.25f, 0.0}, {3.0, 0.08f, 0.0}}; }

}  // namespace

SSignal MakeClick() {
  SSignal s = Silence(kRate, 1, 0.06);
  CRandom random(0x434C49434Bull);
  for (std::size_t i = 0; i < s.Frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s.samples[i] = static_cast<float>((random.Range(-1.0f, 1.0f) * std::exp(-t / 0.003) +
                                       0.8 * std::sin(2.0 * kPi * 2200.0 * t) * std::exp(-t / 0.008)));
  }
  Normalise(s, kPeak);
  return s;
}

SSignal MakeChime() {
  SSignal s = Silence(kRate, 1, 2.2);
  AddNote(s, SNote{0.0, 2.0, NoteFrequency(84), 0.5f, 0.0f, 0.002, 0.3, BellPartials()});
  AddNote(s, SNote{0.14, 2.06, NoteFrequency(91), 0.35f, 0.0f, 0.002, 0.3, BellPartials()});
  Normalise(s, kPeak);
  return s;
}

SSignal MakeTone(int midiNote) {
  SSignal s = Silence(kRate, 1, 0.3);
  AddNote(s, SNote{0.0, 0.3, NoteFrequency(midiNote), 0.5f, 0.0f, 0.005, 0.2, {{1.0, 1.0f, 0.0}, {2.0, 0.15f, 0.0}}});
  Normalise(s, kPeak * 0.8f);
  return s;
}

SSignal MakeFoundJingle() {
  SSignal s = Silence(kRate, 1, 0.9);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    AddNote(s, SNote{0.07 * i, 0.9 - 0.07 * i, NoteFrequency(notes[i]), 0.4f, 0.0f, 0.003, 0.25, BellPartials()});
  }
  Normalise(s, kPeak);
  return s;
}

SSignal MakeWrongBuzz() {
  SSignal s = Silence(kRate, 1, 0.42);
  const std::vector<SPartial> buzz{{1.0, 1.0f, 0.0}, {3.0, 0.33f, 0.0}, {5.0, 0.2f, 0.0}, {7.0, 0.14f, 0.0}};
  AddNote(s, SNote{0.0, 0.18, 180.0, 0.5f, 0.0f, 0.005, 0.04, buzz});
  AddNote(s, SNote{0.2, 0.22, 150.0, 0.5f, 0.0f, 0.005, 0.08, buzz});
  Normalise(s, kPeak * 0.8f);
  return s;
}

SSignal MakeHarbourTheme() {
  constexpr double kBeat = 0.625;  // 96 beats a minute
  SSignal s = Silence(kRate, 2, 16 * kBeat);
  // A minor, F major, C major, G major: one bar of four beats each.
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 55, 60}, {55, 59, 62}};
  const int bass[4] = {45, 41, 48, 43};
  const int melody[4][4] = {{76, 72, 69, 72}, {77, 72, 69, 72}, {76, 72, 67, 72}, {74, 71, 67, 71}};
  for (int bar = 0; bar < 4; ++bar) {
    const double start = bar * 4 * kBeat;
    for (int v = 0; v < 3; ++v) {
      AddNote(s, SNote{start, 4 * kBeat + 0.4, NoteFrequency(chords[bar][v]), 0.12f, -0.5f + 0.5f * v, 0.35, 0.6,
                       PadPartials()},
              true);
    }
    for (int b = 0; b < 4; b += 2) {
      AddNote(s, SNote{start + b * kBeat, 2 * kBeat, NoteFrequency(bass[bar] - 12), 0.3f, 0.0f, 0.01, 0.3, PluckPartials()},
              true);
    }
    for (int b = 0; b < 4; ++b) {
      AddNote(s, SNote{start + b * kBeat, 1.4, NoteFrequency(melody[bar][b]), 0.22f, 0.3f, 0.004, 0.3, PluckPartials()},
              true);
      if (b % 2 == 1) {  // an echo of the off-beat note, quieter and further away
        AddNote(s, SNote{start + (b + 0.5) * kBeat, 1.2, NoteFrequency(melody[bar][b] + 12), 0.07f, -0.4f, 0.004, 0.3,
                         PluckPartials()},
                true);
      }
    }
  }
  Normalise(s, kPeak);
  return s;
}

SSignal MakeSeaAmbience() {
  constexpr int kRateAmbient = 22050;
  constexpr double kLength = 8.0;
  constexpr double kWave = 4.0;  // seconds from one breaking wave to the next; divides the loop
  SSignal s = Silence(kRateAmbient, 1, kLength);
  const std::size_t frames = s.Frames();
  CRandom random(0x5345414E4F495345ull);
  std::vector<float> noise(frames);
  for (float& n : noise) n = random.Range(-1.0f, 1.0f);
  // A one-pole low-pass for the roar and its remainder for the hiss. Running it twice
  // round the loop starts the second pass in the state the end leaves, so the loop
  // joins without a click.
  float low = 0.0f;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < frames; ++i) {
      low += 0.04f * (noise[i] - low);
      if (pass == 1) {
        const double t = static_cast<double>(i) / kRateAmbient;
        const double swell = 0.5 - 0.5 * std::cos(2.0 * kPi * t / kWave);
        s.samples[i] = static_cast<float>(low * (0.35 + 0.65 * swell) * 3.0 + (noise[i] - low) * 0.08 * swell * swell);
      }
    }
  }
  Normalise(s, kPeak * 0.7f);
  return s;
}

SSignal MakeClipSound() {
  SSignal s = Silence(kRate, 2, 2.0);
  for (const int note : {48, 55, 60, 64}) {
    AddNote(s, SNote{0.0, 2.0, NoteFrequency(note), 0.15f, (note - 56) / 10.0f, 0.8, 0.5, PadPartials()});
  }
  AddNote(s, SNote{0.9, 1.1, NoteFrequency(84), 0.3f, 0.2f, 0.002, 0.3, BellPartials()});
  Normalise(s, kPeak);
  return s;
}

}  // namespace AssetGen
}  // namespace ORN
