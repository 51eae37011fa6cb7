/*
 * Builds the surroundings the audio tests run in and drives the manager through time. The
 * constructor sets up the log, the failure count, the Lua state and then the manager, which needs
 * that state; the destructor takes them down. Tests act through Lua or the manager directly, let
 * time pass with synthetic or real updates, and then read the tracks, the callback's record or the
 * log file.
 */
#include "tests/Audio/AudioTestSupport.h"

#include <lua.hpp>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Audio/AmbientSound.h"
#include "Audio/Music.h"
#include "Audio/Sound.h"
#include "Audio/SoundBase.h"
#include "Audio/Track.h"
#include "Log/ErrorReport.h"
#include "Log/Log.h"
#include "System/FlacFileReader.h"

namespace ORN {
namespace Test {

// For FLAC the tone is made as WAVE, decoded to 16-bit samples and encoded again through a scratch
// file; other formats come straight from MakeToneFile.
std::string ToneFile(const std::string& extension, double seconds, float amplitude, int channels) {
  const std::string wave = MakeToneFile(seconds, extension == ".flac" ? ".wav" : extension, amplitude, channels);
  if (extension != ".flac") return wave;
  // Registered before the library's own readers, as the program does before its first file.
  RegisterFlacFileReader();
  sf::InputSoundFile in;
  if (!in.openFromMemory(wave.data(), wave.size())) throw std::runtime_error("the tone cannot be read");
  // The count covers all channels together, so it is the full size of the buffer.
  std::vector<sf::Int16> samples(static_cast<std::size_t>(in.getSampleCount()));
  in.read(samples.data(), samples.size());
  TempDir scratch;
  const auto path = scratch / "tone.flac";
  {
    // The writer lives in a block of its own: its destructor completes the file before it is read
    // back.
    sf::OutputSoundFile out;
    if (!out.openFromFile(path.string(), in.getSampleRate(), in.getChannelCount())) {
      throw std::runtime_error("the tone cannot be encoded");
    }
    out.write(samples.data(), samples.size());
  }
  return ReadFile(path);
}

AudioTest::AudioTest() {
  CLog::Instance().SetFilePath(dir / "Log.log");
  // The hook holds this fixture's address, so the destructor must take it away again.
  SetFailureHook([this] { ++failures; });
  scripts = std::make_unique<CScriptManager>(std::vector<CScriptManager::RegistrarEntry>{
      {"CAudioManager", &CAudioManager::RegisterScriptApi},
      {"CSoundBase", &CSoundBase::RegisterScriptApi},
      {"CSound", &CSound::RegisterScriptApi},
      {"CMusic", &CMusic::RegisterScriptApi},
      {"CAmbientSound", &CAmbientSound::RegisterScriptApi}});
  scripts->RegisterScriptApi();
  StartManager();
  Lua("finished = {}\n"
      "function PlayRandomMusic(name, ended) table.insert(finished, name .. ':' .. tostring(ended)) end");
}

void AudioTest::StartManager() {
  // The new manager is built before the assignment destroys the old one; Init runs when only the
  // new one is left.
  am = std::make_unique<CAudioManager>(scripts->GetLuaState());
  am->Init();
}

AudioTest::~AudioTest() {
  // The engine's order: the scripts end before the audio.
  scripts.reset();
  am.reset();
  SetFailureHook(nullptr);
  // The log is closed while its folder still exists, as the members are destroyed after this body.
  CLog::Instance().Close();
}

void AudioTest::Lua(const std::string& code) {
  lua_State* L = scripts->GetLuaState();
  // A true result means an error, with its message on top of the stack. The test is marked as
  // failed but goes on.
  if (scripts->DoBuffer(code)) {
    ADD_FAILURE() << "Lua: " << lua_tostring(L, -1);
    lua_pop(L, 1);
  }
}

std::string AudioTest::LuaText(const std::string& expression) {
  lua_State* L = scripts->GetLuaState();
  CLuaStackGuard guard(L);
  if (luaL_loadstring(L, ("return tostring(" + expression + ")").c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    ADD_FAILURE() << "Lua: " << lua_tostring(L, -1);
    return std::string();
  }
  // The text is copied into the result before the guard is destroyed, so it does not depend on the
  // Lua value staying on the stack.
  return lua_tostring(L, -1);
}

void AudioTest::Advance(float seconds, float step) {
  // Whole steps, counted, so that rounding never adds or drops one.
  const int steps = static_cast<int>(seconds / step + 0.5f);
  for (int i = 0; i < steps; ++i) am->Update(step);
}

bool AudioTest::UpdateUntilRunsPlayed(const CTrack& track, int runs, const std::function<void()>& each) {
  int played = 0;
  float peak = 0.0f;
  return UpdateUntil([&] {
    if (each) each();
    const float position = track.GetPosition();
    // With positions 0.05, 0.19, 0.02 the last lies more than 0.1 below the peak of 0.19, so one
    // run is counted and the peak starts over. Small steps back do not count.
    if (position + 0.1f < peak && peak > 0.15f) {
      ++played;
      peak = 0.0f;
    }
    peak = std::max(peak, position);
    return played >= runs;
  });
}

void AudioTest::UpdateFor(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The ten-second limit of UpdateUntil holds here too.
  UpdateUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

bool AudioTest::UpdateUntil(const std::function<bool()>& condition) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  auto last = Clock::now();
  while (Clock::now() < deadline) {
    const auto now = Clock::now();
    am->Update(std::chrono::duration<float>(now - last).count());
    // Taken from before the update, so the time the update and the sleep use is counted in the
    // next step.
    last = now;
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::string AudioTest::Clip(const std::string& name, double seconds, float amplitude) {
  const auto path = dir / name;
  WriteFile(path, ToneFile(path.extension().string(), seconds, amplitude));
  return path.string();
}

CMusicTrack* AudioTest::MusicTrack(const std::string& name) const {
  return static_cast<CMusicTrack*>(am->LookUpTrack(ETrackList::Music, name));
}

CMusicTrack* AudioTest::AmbientTrack(const std::string& name) const {
  // Ambient tracks are of the same type as music tracks; a null result stays null through the
  // cast.
  return static_cast<CMusicTrack*>(am->LookUpTrack(ETrackList::Ambient, name));
}

CSoundTrack* AudioTest::SoundTrack(const std::string& name) const {
  // Voice sounds are found here too, as they share the list with the other sounds.
  return static_cast<CSoundTrack*>(am->LookUpTrack(ETrackList::Sounds, name));
}

std::string AudioTest::Log() const { return ReadFile(dir / "Log.log"); }

bool AudioTest::Reported(const std::string& text) const {
  return Log().find("): " + text + "\n") != std::string::npos;
}

int AudioTest::CountInLog(const std::string& text) const {
  const std::string log = Log();
  int count = 0;
  // Goes on behind each match, so matches do not overlap; the text must not be empty, or the
  // search would not move.
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

}  // namespace Test
}  // namespace ORN
