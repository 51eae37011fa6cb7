/*
 * Finds the answer by opening the default device and closing it at once, so no device stays held;
 * the environment variable is checked first and can skip the attempt.
 */
#include "System/AudioOutput.h"

#include <AL/alc.h>

#include <cstdlib>
#include <cstring>

namespace ORN {
namespace System {
namespace {

bool NoDeviceForced() {
  const char* value = std::getenv("ORN_NO_AUDIO_DEVICE");
  return value && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace

bool CanOpenDefaultAudioDevice() {
  if (NoDeviceForced()) return false;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return false;
  alcCloseDevice(device);
  return true;
}

}  // namespace System
}  // namespace ORN
