#pragma once
// Encodes a sound as a RIFF WAVE file of 16-bit PCM samples.

#include <string>

#include "tools/assetgen/Signal.h"

namespace ORN {
namespace AssetGen {

std::string EncodeWav16(const SSignal& signal);

}  // namespace AssetGen
}  // namespace ORN
