#pragma once
// The managers that movie objects play with: the engine's video manager (clips and their
// decoding thread) and audio manager (the sound device and the volume categories), or
// stand-ins that a test put in their place.

class TheoraVideoManager;

namespace ORN {

class CAudioManager;

// Null while there is neither an engine nor a stand-in.
TheoraVideoManager* GetMovieVideoManager();
CAudioManager* GetMovieAudioManager();
// Stand-ins for tests (not owned); null gives the engine's back.
void SetMovieManagers(TheoraVideoManager* video, CAudioManager* audio);

}  // namespace ORN
