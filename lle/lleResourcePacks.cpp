#include "lle/lleResourcePacks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "Log/Log.h"
#include "Packs/PackNames.h"
#include "System/FileReading.h"
#include "System/Paths.h"

namespace {

bool IsAbsoluteName(const std::string& name) {
  return name.size() >= 2 && (name[0] == '\\' || name[0] == '/' || name[1] == ':');
}

// A resource refused for its size, as a file on disk or an entry in a pack: "NAME: File too
// large: SIZE bytes, more than the BOUND bytes such a file may hold".
void ReportTooLarge(const std::string& name, const ORN::System::SReadFailure& failure) {
  ORN::CLog::Instance().Error(name + ": " + failure.Text());
}

}  // namespace

lleResourcePacks::~lleResourcePacks() { RemoveAll(); }

std::string lleResourcePacks::MakePath(const std::string& name) const {
  if (IsAbsoluteName(name)) return name;
  return applicationFolder_ + name;
}

bool lleResourcePacks::AttachPack(const std::string& pack, const std::string& password) {
  const std::string path = MakePath(pack);
  std::lock_guard<std::mutex> lock(index_.Lock());
  for (const SPack& attached : packs_) {
    if (attached.path == path) return false;
  }
  std::shared_ptr<llePackArchive> archive = llePackArchive::Open(ORN::System::PathFromAnsi(path));
  if (!archive) return false;
  // The whole directory is read before anything is recorded: a damaged archive adds
  // nothing to the index.
  std::vector<std::pair<std::string, llePackPosition>> entries;
  if (!archive->ListEntries(&entries)) return false;
  for (const auto& entry : entries) index_.Record(entry.first, entry.second);
  index_.StoreArchive(path, std::move(archive));
  packs_.push_front(SPack{path, ORN::Pack::ArchivePassword(password)});
  return true;
}

void lleResourcePacks::RemoveLocked(std::list<SPack>::iterator pack) {
  index_.DropArchive(pack->path);
  packs_.erase(pack);
}

void lleResourcePacks::RemovePack(const std::string& pack) {
  const std::string path = MakePath(pack);
  std::lock_guard<std::mutex> lock(index_.Lock());
  for (auto it = packs_.begin(); it != packs_.end(); ++it) {
    if (it->path == path) {
      RemoveLocked(it);
      return;
    }
  }
}

void lleResourcePacks::RemoveAll() {
  std::lock_guard<std::mutex> lock(index_.Lock());
  while (!packs_.empty()) RemoveLocked(packs_.begin());
}

bool lleResourcePacks::Exists(const std::string& name) {
  std::lock_guard<std::mutex> lock(index_.Lock());
  return index_.Find(index_.KeyOf(name)) != nullptr;
}

unsigned char* lleResourcePacks::Load(const std::string& name, std::size_t* size, std::size_t bound) {
  // Absolute names and names of regular files on disk are read from the disk: a loose
  // file overrides a packed one. A folder of that name does not.
  std::error_code error;
  const bool askPacks =
      !IsAbsoluteName(name) && !std::filesystem::is_regular_file(ORN::System::PathFromAnsi(MakePath(name)), error);
  if (askPacks) {
    bool found = false;
    unsigned char* buffer = LoadFromPacks(name, size, bound, &found);
    if (found) return buffer;
  }
  return LoadFromDisk(name, size, bound);
}

unsigned char* lleResourcePacks::LoadFromPacks(const std::string& name, std::size_t* size, std::size_t bound,
                                               bool* found) {
  std::lock_guard<std::mutex> lock(index_.Lock());
  const std::string& key = index_.KeyOf(name);
  const llePackPosition* position = index_.Find(key);
  if (!position || packs_.empty()) return nullptr;
  const auto read = [&](llePackArchive& archive, const SPack& pack) {
    *found = true;
    std::uint64_t tooLarge = 0;
    unsigned char* buffer = archive.ReadCurrent(pack.archivePassword, bound, size, &tooLarge);
    if (tooLarge > 0) ReportTooLarge(name, ORN::System::SReadFailure::Beyond(bound, tooLarge));
    return buffer;
  };
  // Newest first, the first pack that holds this very entry at the recorded place.
  for (const SPack& pack : packs_) {
    llePackArchive* archive = index_.Archive(pack.path);
    if (archive && archive->Select(*position, key)) return read(*archive, pack);
  }
  // The place was recorded from a pack that is gone; an older pack may still hold the
  // entry elsewhere in its directory.
  for (const SPack& pack : packs_) {
    llePackArchive* archive = index_.Archive(pack.path);
    if (archive && archive->Locate(key)) return read(*archive, pack);
  }
  return nullptr;
}

unsigned char* lleResourcePacks::LoadFromDisk(const std::string& name, std::size_t* size, std::size_t bound) const {
  const std::filesystem::path file = ORN::System::PathFromAnsi(MakePath(name));
  // Only regular files: a folder has no bytes, and a pipe or device could block forever. A
  // file beyond the bound of its kind is refused unread; what one grows by while it is
  // read is left out.
  ORN::System::SReadFailure failure;
  std::size_t known = 0;
  const int fd = ORN::System::OpenFileToReadWhole(file, bound, &known, &failure);
  if (fd < 0) {
    if (failure.error == EFBIG) ReportTooLarge(MakePath(name), failure);
    return nullptr;
  }
  auto* buffer = new (std::nothrow) unsigned char[known];
  const ssize_t got = buffer ? ORN::System::ReadUpTo(fd, buffer, known) : -1;
  ::close(fd);
  if (got < 0) {
    delete[] buffer;
    return nullptr;
  }
  if (size) *size = static_cast<std::size_t>(got);
  return buffer;
}
