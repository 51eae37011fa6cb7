#pragma once
// The program's own reader of FLAC files for the audio library, over libFLAC's stream
// decoder. The library's own FLAC reader decodes frames of 8, 16, 24 and 32 bits a sample
// only, and ends the program on any other; the decoder does not hold a frame's sample size
// to the stream info's, so a damaged file may name any size in any frame. This reader
// plays a frame of any size the format allows (4 to 32 bits), each sample turned into 16
// bits by a shift, as the library's reader turns the sizes it knows. The channel count and
// the largest block are the stream info's: a frame of another channel count, or of a
// larger block, is left out as silence of its own length, so that every sample keeps its
// place in time and a seek lands where the stream's clock says. A seek goes through the
// decoder's own (by the frames' sample numbers); one that fails ends the sound there,
// except one back to the start, which starts the file over as a looping stream asks.
//
// The audio library asks the readers it knows in the order they were registered, and
// registers its own at the first sound file it opens: registered before that, this reader
// is asked first about every file, and takes every FLAC file.

namespace sf {
class SoundFileReader;
}

namespace ORN {

// Registers the reader with the audio library, the first time only. Called before the
// program opens its first sound file (Audio/SoundFileFormat.h does, for every file).
void RegisterFlacFileReader();

// Whether a reader that the audio library made for a file is this one.
bool IsFlacFileReader(const sf::SoundFileReader& reader);

}  // namespace ORN
