#pragma once
// Receives the sound of a clip that carries a Vorbis stream. The kit calls it from its
// decoding thread; the sink does its own locking.

class TheoraAudioSink {
 public:
  virtual ~TheoraAudioSink() = default;

  // Samples of every channel interleaved, `frames` per channel; the first one belongs at
  // `time` seconds of the clip.
  virtual void OnAudio(const float* samples, int frames, int channels, int rate, double time) = 0;
  // The clip jumped (a seek or a restart): what was delivered before is not to be played;
  // the next samples belong at `time` seconds or later.
  virtual void OnAudioReset(double time) = 0;
};
