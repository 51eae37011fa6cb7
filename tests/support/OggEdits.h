#pragma once
// Edits of Ogg files for the video tests and the clip reader's fuzz target: the checksum
// of every page set again after its bytes changed, and a clip's granule positions
// rewritten (each edit leaves the pages' checksums right, so a reader takes them).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ORN {
namespace Test {

// Sets the checksum of every whole Ogg page in the bytes (the capture pattern "OggS" with
// the header and body it declares inside them) to match its content; other bytes stay.
void SetOggChecksums(std::uint8_t* bytes, std::size_t size);

// The clip's Theora stream (made by libtheora, bitstream version 3.2.1) relabelled as the
// older version 3.2.0 with a keyframe granule shift of 0: each data page's granule
// position is then the number of its last frame.
std::string WithPlainTheoraGranules(const std::string& clip);

enum class EOggStream { Theora, Vorbis };

// The clip with the first packet of the stream (its identification header, alone on its
// page) changed in place.
std::string WithFirstPacket(const std::string& clip, EOggStream stream,
                            const std::function<void(std::uint8_t* packet, std::size_t size)>& edit);

// The clip with the sample rate in its Vorbis identification header replaced.
std::string WithSampleRate(const std::string& clip, std::uint32_t rate);

// The clip with the granule position of one data page of the stream replaced: page 0 is
// the first after the headers, -1 the last.
std::string WithGranule(const std::string& clip, EOggStream stream, int page, std::int64_t granule);

// The clip with no data page of the stream carrying a granule position (each says -1, as a
// page on which no packet ends does).
std::string WithoutGranules(const std::string& clip, EOggStream stream);

}  // namespace Test
}  // namespace ORN
