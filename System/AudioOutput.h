#pragma once
// Whether the program has somewhere to send its sound: the default OpenAL device opens.
//
// The environment variable ORN_NO_AUDIO_DEVICE, set to anything but "" or "0", makes the
// answer false without asking OpenAL, so that the silent mode can be run on any machine.

namespace ORN {
namespace System {

bool CanOpenDefaultAudioDevice();

}  // namespace System
}  // namespace ORN
