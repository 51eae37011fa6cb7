/*
 * Keeps a scratch folder for the process and writes the seed files. The first ScratchPath call
 * makes the folder and registers its removal at exit; later calls reuse it. libFuzzer runs
 * LLVMFuzzerInitialize before any input, and a seed run ends there. A file that cannot be written
 * ends the process with status 1.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ORN {
namespace Fuzz {
namespace {

std::filesystem::path& ScratchFolder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveScratchFolder() {
  // With an error code, a failed removal is dropped; an exception leaving an exit handler would
  // terminate the process.
  std::error_code error;
  if (!ScratchFolder().empty()) std::filesystem::remove_all(ScratchFolder(), error);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

void CSeedWriter::Add(const std::string& name, const std::string& bytes) {
  WriteBytes(folder_ / name, bytes);
  ++count_;
}

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(ORN_SOURCE_DIR) / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path ScratchPath(const std::string& name) {
  std::filesystem::path& folder = ScratchFolder();
  if (folder.empty()) {
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real folder name.
    std::string pattern = (base / "orn-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "fuzz: cannot make a scratch folder under %s\n", base.c_str());
      std::exit(1);
    }
    folder = pattern;
    // Registered after the static path is constructed, so at exit the removal runs before that
    // path is destroyed.
    std::atexit(RemoveScratchFolder);
  }
  return folder / name;
}

std::filesystem::path WriteScratchFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = ScratchPath(name);
  WriteBytes(path, bytes);
  return path;
}

}  // namespace Fuzz
}  // namespace ORN

// Before fuzzing: with ORN_FUZZ_SEEDS set, write the seeds into that folder and stop.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* folder = std::getenv("ORN_FUZZ_SEEDS");
  if (!folder || !*folder) return 0;
  std::error_code error;
  // The error is not read: without the folder, the first Add cannot open its file and exits with
  // 1.
  std::filesystem::create_directories(folder, error);
  ORN::Fuzz::CSeedWriter seeds{std::filesystem::path(folder)};
  ORN::Fuzz::WriteSeeds(seeds);
  std::printf("%d seeds in %s\n", seeds.Count(), folder);
  std::exit(seeds.Count() > 0 ? 0 : 1);
}
