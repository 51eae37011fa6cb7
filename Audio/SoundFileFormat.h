#pragma once
// The check that every sound file passes before a stream is made for it. The library's
// readers trust what a header declares: its stream sizes a buffer of one second of
// samples, the file's sample rate times its channel count, as soon as it opens the file
// (a forged header can ask for gigabytes there), its WAVE reader divides by a sample size
// that a damaged file never sets, its FLAC reader ends the program on a sample size it
// does not decode, and sound of a channel count the output has no layout for plays as
// silence. So the program first reads the header itself (System/SoundFileHeader.h) and
// refuses all of these with the reason; only then does the library open the file, whose
// format is held to the same bounds. FLAC files are opened by the program's own reader
// (System/FlacFileReader.h), which the check registers with the library before the first
// file is opened: a damaged file's frames of another sample size further on play too.

#include <string>

namespace sf {
class InputStream;
}

namespace ORN {

// True when the file's header declares a sound that the library plays and the library
// reads it so. False otherwise: `refusal` then tells why when the header is refused ("the
// sound's sample rate 0 is not valid"), and is empty when the file is no sound file of a
// kind the library reads, or the library does not read it. The input is left at its start.
bool CheckSoundFileFormat(sf::InputStream& input, std::string* refusal);

}  // namespace ORN
