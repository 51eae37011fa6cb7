#pragma once
// A sound file played as a stream, from the disk or from its bytes in memory. A file on
// disk is opened only when it is a regular file (System/FileReading.h): a named pipe or a
// device under its name is never waited on nor read. The open file stays with the stream
// for as long as it plays. Either way the file's format passes its check
// (Audio/SoundFileFormat.h) before the stream sizes anything by it.

#include <SFML/Audio/Music.hpp>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace ORN {

// The stream, opened on the file; null when the file cannot be opened as a regular file,
// holds no sound of a kind the library reads, or declares a format that is refused, whose
// reason then goes to `refusal` (which is left empty otherwise).
std::unique_ptr<sf::Music> OpenAudioFile(const std::filesystem::path& file, std::string* refusal);
// The same over a whole file's bytes, which must outlive the stream.
std::unique_ptr<sf::Music> OpenAudioBytes(const void* data, std::size_t size, std::string* refusal);

}  // namespace ORN
