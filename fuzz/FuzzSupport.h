#pragma once
// What every fuzz target shares. A target is one source file that defines libFuzzer's
// entry LLVMFuzzerTestOneInput and ORN::Fuzz::WriteSeeds, which writes its seed files:
// run with the environment variable ORN_FUZZ_SEEDS naming a folder, a target writes its
// seeds there and exits instead of fuzzing (scripts/fuzz does this before every run).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ORN {
namespace Fuzz {

class CSeedWriter {
 public:
  explicit CSeedWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // One seed file of that name in the folder.
  void Add(const std::string& name, const std::string& bytes);
  const std::filesystem::path& Folder() const { return folder_; }
  int Count() const { return count_; }

 private:
  std::filesystem::path folder_;
  int count_ = 0;
};

// Defined by each target.
void WriteSeeds(CSeedWriter& seeds);

// The input as bytes of text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A file of the project's sources (relative to its root), for seeds taken from the sample
// game; empty when it cannot be read.
std::string ReadSourceFile(const std::string& relative);

// A path in a folder of the process's own (in memory when the machine has /dev/shm),
// removed when the process ends: for parsers that read files.
std::filesystem::path ScratchPath(const std::string& name);
// Writes the bytes to the scratch path of that name and returns the path.
std::filesystem::path WriteScratchFile(const std::string& name, const std::string& bytes);

}  // namespace Fuzz
}  // namespace ORN
