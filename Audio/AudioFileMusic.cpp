#include "Audio/AudioFileMusic.h"

#include <sys/stat.h>

#include <SFML/System/InputStream.hpp>
#include <SFML/System/MemoryInputStream.hpp>
#include <cstdio>

#include "Audio/SoundFileFormat.h"
#include "System/FileReading.h"

namespace ORN {
namespace {

// The library's input over an open stdio stream, which it closes.
class CFileInput : public sf::InputStream {
 public:
  explicit CFileInput(std::FILE* file) : file_(file) {}
  ~CFileInput() override { std::fclose(file_); }
  CFileInput(const CFileInput&) = delete;
  CFileInput& operator=(const CFileInput&) = delete;

  sf::Int64 read(void* data, sf::Int64 size) override {
    if (size < 0) return -1;
    const std::size_t got = std::fread(data, 1, static_cast<std::size_t>(size), file_);
    return std::ferror(file_) ? -1 : static_cast<sf::Int64>(got);
  }
  sf::Int64 seek(sf::Int64 position) override {
    return ::fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0 ? position : -1;
  }
  sf::Int64 tell() override { return static_cast<sf::Int64>(::ftello(file_)); }
  sf::Int64 getSize() override {
    struct stat status {};
    return ::fstat(::fileno(file_), &status) == 0 ? static_cast<sf::Int64>(status.st_size) : -1;
  }

 private:
  std::FILE* file_;
};

// The input, as a base that comes before the music's own.
struct SInputHolder {
  explicit SInputHolder(std::FILE* file) : input(file) {}
  CFileInput input;
};

// Music that owns the input it streams from. The music reads that input until its very
// end (its destructor still seeks it), so the input is a base made before the music and
// destroyed after it.
class CFileMusic : private SInputHolder, public sf::Music {
 public:
  explicit CFileMusic(std::FILE* file) : SInputHolder(file) {}

  bool Open(std::string* refusal) { return CheckSoundFileFormat(input, refusal) && openFromStream(input); }
};

}  // namespace

std::unique_ptr<sf::Music> OpenAudioFile(const std::filesystem::path& file, std::string* refusal) {
  refusal->clear();
  std::FILE* stream = System::OpenFileStreamToRead(file);
  if (!stream) return nullptr;
  auto music = std::make_unique<CFileMusic>(stream);
  if (!music->Open(refusal)) return nullptr;
  return music;
}

std::unique_ptr<sf::Music> OpenAudioBytes(const void* data, std::size_t size, std::string* refusal) {
  sf::MemoryInputStream bytes;
  bytes.open(data, size);
  if (!CheckSoundFileFormat(bytes, refusal)) return nullptr;
  auto music = std::make_unique<sf::Music>();
  if (!music->openFromMemory(data, size)) return nullptr;
  return music;
}

}  // namespace ORN
