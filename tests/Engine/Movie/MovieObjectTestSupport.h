#pragma once
// What the movie-object tests share: a real window (movies draw through the real
// low-level engine), a video manager with its decoding thread, an object manager, the
// scripts with the movie classes and an end action that records its calls, the log of
// the test's own, and time passing in engine frames of a fixed length.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Audio/AudioManager.h"
#include "Engine/LowLevelEngine.h"
#include "Engine/Movie/MovieObject.h"
#include "Engine/Movie/MovieObjectOld.h"
#include "Engine/Movie/MovieServices.h"
#include "Engine/Object/ObjectManager.h"
#include "Engine/Script/ValueTypesScriptApi.h"
#include "Scripting/ScriptHandle.h"
#include "Scripting/ScriptManager.h"
#include "System/Video/TheoraVideoManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealWindow.h"
#include "tests/support/TestClips.h"

namespace ORN {
namespace Test {

// The two kinds of movie object, for the behaviours they share.
enum class EMovieKind { Kit, SelfDecoding };

inline const char* KindName(EMovieKind kind) { return kind == EMovieKind::Kit ? "CMovieObject" : "CMovieObjectOld"; }

class MovieObjectTest : public RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    SetLowLevelEngine(lle);
    objects = std::make_unique<CObjectManager>();
    scripts = std::make_unique<CScriptManager>(std::vector<CScriptManager::RegistrarEntry>{
        {"values", &RegisterValueTypesScriptApi},
        {"CObject", &CObject::RegisterScriptApi},
        {"CMovieObjectOld", &CMovieObjectOld::RegisterScriptApi},
        {"CMovieObject", &CMovieObject::RegisterScriptApi}});
    scripts->RegisterScriptApi();
    // Each end action call: the movie's path, whether it is still visible (not
    // destroyed) and whether it still plays.
    Lua("ended = {}\n"
        "function Record(movie, by)\n"
        "  ended[#ended + 1] = by .. ':' .. movie:GetVideoPath():match('[^/]*$') .. ':' ..\n"
        "      tostring(movie:IsVisible()) .. ':' .. tostring(movie:IsPlaying())\n"
        "end\n"
        "function OnEnd(movie) Record(movie, 'function') end\n"
        "watcher = {}\n"
        "function watcher:Done(movie) Record(movie, 'method') end\n");
    SetMovieManagers(&videos, audio.get());
  }
  void TearDown() override {
    objects.reset();  // the movies go first, with their clips and textures
    scripts.reset();
    audio.reset();
    SetMovieManagers(nullptr, nullptr);
    SetLowLevelEngine(nullptr);
    RealWindowTest::TearDown();
  }
  // Tests of sound make the audio manager before SetUp (OpenAL's null device).
  void UseAudio() { audio = std::make_unique<CAudioManager>(); }

  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = dir / name;
    WriteFile(path, bytes);
    return path;
  }

  CMovieObjectBase* Make(EMovieKind kind, const std::filesystem::path& video, const std::string& sound = "",
                         bool alpha = false) {
    const std::string path = video.string();
    if (kind == EMovieKind::SelfDecoding) return CMovieObjectOld::Create(path, sound, alpha);
    CMovieObject* movie = CMovieObject::Create(path, sound, alpha);
    kitMovies_.emplace_back(movie, movie->GetScriptHandleToken());
    return movie;
  }

  // One engine frame of `seconds`, shifted so that a movie sees the clock after it: the
  // clips' clocks move, the decoding thread catches up, then the objects are updated.
  void Advance(float seconds) {
    videos.Update(seconds);
    for (const auto& made : kitMovies_) {
      if (!made.second.expired() && made.first->GetClip()) Settle(made.first);
    }
    objects->Update(seconds);
  }
  // Waits until the clip's queue is as full as it will get.
  static void Settle(const CMovieObject* movie) {
    const TheoraVideoClip* clip = movie->GetClip();
    ASSERT_TRUE(Eventually([&] {
      return !clip->HasPendingSeek() &&
             (clip->GetReadyFrameCount() == clip->GetQueueSize() || clip->IsEndOfStream() || clip->IsFailed());
    }));
  }
  // The counting frame the movie's texture shows; -1 for none.
  int Shown(const CMovieObjectBase* movie) {
    const std::vector<std::uint32_t> pixels = Pixels(movie->GetTexture());
    return pixels.empty() ? -1 : CountingFrameOf(pixels[0]);
  }

  static bool Eventually(const std::function<bool()>& condition, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  }

  void Lua(const std::string& code) {
    lua_State* L = scripts->GetLuaState();
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
  }
  std::string LuaText(const std::string& expression) {
    lua_State* L = scripts->GetLuaState();
    if (luaL_dostring(L, ("return tostring(" + expression + ")").c_str()) != 0) {
      const std::string message = lua_tostring(L, -1);
      lua_pop(L, 1);
      return "error: " + message;
    }
    const std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return text;
  }
  std::string Ended() { return LuaText("table.concat(ended, ' ')"); }
  // A native movie as the script global of the name.
  void Publish(const std::string& name, CMovieObjectBase* movie) {
    lua_State* L = scripts->GetLuaState();
    ScriptHandleDetail::PushHandle(L, static_cast<CObject*>(movie));
    lua_setglobal(L, name.c_str());
  }

  CLogCapture log;
  TempDir dir;
  TheoraVideoManager videos{1};
  std::unique_ptr<CAudioManager> audio;
  std::unique_ptr<CObjectManager> objects;
  std::unique_ptr<CScriptManager> scripts;

 private:
  // The kit movies made, whose decoding Advance waits for while they live.
  std::vector<std::pair<CMovieObject*, std::weak_ptr<const void>>> kitMovies_;
};

}  // namespace Test
}  // namespace ORN
