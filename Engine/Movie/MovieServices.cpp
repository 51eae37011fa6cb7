#include "Engine/Movie/MovieServices.h"

#include "Engine/Engine.h"

namespace ORN {
namespace {
TheoraVideoManager* g_videoStandIn = nullptr;
CAudioManager* g_audioStandIn = nullptr;
}  // namespace

TheoraVideoManager* GetMovieVideoManager() {
  if (g_videoStandIn) return g_videoStandIn;
  return CEngine::Instance() ? CEngine::Instance()->GetVideoManager() : nullptr;
}

CAudioManager* GetMovieAudioManager() {
  if (g_audioStandIn) return g_audioStandIn;
  return CEngine::Instance() ? CEngine::Instance()->GetAudioManager() : nullptr;
}

// Each pointer counts separately: a null audio keeps the engine's while video is replaced.
void SetMovieManagers(TheoraVideoManager* video, CAudioManager* audio) {
  g_videoStandIn = video;
  g_audioStandIn = audio;
}

}  // namespace ORN
