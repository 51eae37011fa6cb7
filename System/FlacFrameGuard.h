#pragma once
// The guard between the audio library's FLAC reader and the FLAC decoder. The reader ends
// the program (a failed assertion) on a decoded frame whose samples are of other than 8,
// 16, 24 or 32 bits. The header check (System/SoundFileHeader.h) refuses a file whose
// stream info or first frame names such a size; a damaged or forged file may still hold
// such a frame further on, and nothing short of decoding the whole file tells where the
// decoder will find its frames. So every decoder the library starts is started through
// this program's own FLAC__stream_decoder_init_stream, which the library's calls reach
// before the decoder's (a program's definition comes first), and passes a decoded frame on
// to the library's reader only when its samples are of those sizes: any other frame is
// left out, and heard as a gap.

namespace ORN {

// Whether a FLAC decoder has been started through the guard in this process: true once
// the library has opened a FLAC file (the program then knows its definition is the one
// the library calls).
bool FlacDecodersGuarded();

}  // namespace ORN
