#pragma once
// The check that every sound file passes before a stream is made for it. The library's
// stream sizes a buffer of one second of samples, the file's sample rate times its channel
// count, as soon as it opens the file, and a forged header can ask for gigabytes there. So
// the format is first read through the library's own file readers (WAV, Ogg Vorbis, FLAC),
// which size nothing by it, and held to the bounds of every sound (System/SoundFormat.h).

#include <string>

namespace sf {
class InputStream;
}

namespace ORN {

// True when the library reads the input's sound and its rate and channel count are within
// the bounds. False otherwise: `refusal` then tells why when the file declares a format
// outside the bounds ("the sound's sample rate 0 is not valid"), and is empty when the
// library does not read the file at all. The input is left at its start.
bool CheckSoundFileFormat(sf::InputStream& input, std::string* refusal);

}  // namespace ORN
