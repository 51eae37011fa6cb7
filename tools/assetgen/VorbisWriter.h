#pragma once
// Encodes sound with Vorbis (libvorbisenc, variable bit rate) into Ogg pages or a whole
// Ogg Vorbis file.

#include <string>

#include "tools/assetgen/OggStream.h"
#include "tools/assetgen/Signal.h"

namespace ORN {
namespace AssetGen {

// quality: -0.1 (smallest) to 1.0 (best); serial: the Ogg stream's serial number.
SOggStreamPages EncodeVorbisPages(const SSignal& signal, float quality, int serial);
std::string EncodeOggVorbis(const SSignal& signal, float quality, int serial);

}  // namespace AssetGen
}  // namespace ORN
