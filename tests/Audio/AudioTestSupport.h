#pragma once
// What the audio tests share: short sound files synthesised into the test's folder, a
// Lua state with the audio classes and a music-finished callback that records its calls,
// an audio manager on OpenAL's null device, the log of the test's own and a count of
// failure hooks. Time passes in two ways: synthetic update steps (volumes, glides and
// fades, no waiting) and real time for streams to reach their end.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/MusicTrack.h"
#include "Audio/SoundTrack.h"
#include "Scripting/ScriptManager.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempDir.h"

namespace ORN {
namespace Test {

// The bytes of a 440 Hz tone of `seconds` (44,100 Hz) in the format of the extension:
// ".wav", ".ogg", or ".flac" (encoded by the audio library's own writer, through a file).
std::string ToneFile(const std::string& extension, double seconds, float amplitude = 0.3f, int channels = 1);

class AudioTest : public ::testing::Test {
 protected:
  AudioTest();
  ~AudioTest() override;

  // Makes the manager (after a test changed the environment) and runs its Init.
  void StartManager();
  // Runs Lua code; a Lua error fails the test.
  void Lua(const std::string& code);
  // The text of a Lua expression.
  std::string LuaText(const std::string& expression);
  // The calls of "PlayRandomMusic" so far, "name:true" each, joined by spaces.
  std::string Finished() { return LuaText("table.concat(finished, ' ')"); }

  // Synthetic time: updates of `step` seconds until `seconds` have passed.
  void Advance(float seconds, float step = 0.01f);
  // Real time: updates with the time that really passed, until the condition holds or
  // ten seconds are over; whether it held.
  bool UpdateUntil(const std::function<bool()>& condition);
  // Real time: updates until the track has played `runs` whole runs (its position rose
  // past 0.15 s and fell back each time), calling `each` after every update.
  bool UpdateUntilRunsPlayed(const CTrack& track, int runs, const std::function<void()>& each = nullptr);
  // Real time: updates for that many seconds.
  void UpdateFor(double seconds);

  // A clip file in the test's folder (ToneFile); its path as the scripts would give it.
  std::string Clip(const std::string& name, double seconds, float amplitude = 0.3f);

  CMusicTrack* MusicTrack(const std::string& name) const;
  CMusicTrack* AmbientTrack(const std::string& name) const;
  CSoundTrack* SoundTrack(const std::string& name) const;

  std::string Log() const;
  // Whether an error report with this text (after "): ") was logged.
  bool Reported(const std::string& text) const;
  // How many log lines hold the text.
  int CountInLog(const std::string& text) const;

  TempDir dir;
  int failures = 0;
  std::unique_ptr<CScriptManager> scripts;
  std::unique_ptr<CAudioManager> am;
};

}  // namespace Test
}  // namespace ORN
