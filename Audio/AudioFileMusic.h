#pragma once
// A sound file on disk played as a stream. The file is opened only when it is a regular
// file (System/FileReading.h): a named pipe or a device under its name is never waited on
// nor read. The open file stays with the stream for as long as it plays.

#include <SFML/Audio/Music.hpp>
#include <filesystem>
#include <memory>

namespace ORN {

// The stream, opened on the file; null when the file cannot be opened as a regular file or
// holds no sound of a kind the library reads.
std::unique_ptr<sf::Music> OpenAudioFile(const std::filesystem::path& file);

}  // namespace ORN
