#include "lle/lleResourcePacks.h"

#include <fstream>
#include <iterator>

#include "System/Paths.h"

namespace {

bool IsAbsoluteName(const std::string& name) {
  return name.size() >= 2 && (name[0] == '\\' || name[0] == '/' || name[1] == ':');
}

}  // namespace

std::string lleResourcePacks::MakePath(const std::string& name) const {
  if (IsAbsoluteName(name)) return name;
  return applicationFolder_ + name;
}

bool lleResourcePacks::AttachPack(const std::string&, const std::string&) { return false; }

void lleResourcePacks::RemovePack(const std::string&) {}

void lleResourcePacks::RemoveAll() {}

bool lleResourcePacks::Exists(const std::string&) const { return false; }

unsigned char* lleResourcePacks::Load(const std::string& name, std::size_t* size) {
  return LoadFromDisk(name, size);
}

unsigned char* lleResourcePacks::LoadFromDisk(const std::string& name, std::size_t* size) const {
  std::ifstream in(ORN::System::PathFromAnsi(MakePath(name)), std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  if (length < 0) return nullptr;
  in.seekg(0, std::ios::beg);
  auto* buffer = new unsigned char[static_cast<std::size_t>(length)];
  in.read(reinterpret_cast<char*>(buffer), length);
  const std::streamsize got = in.gcount();
  if (size) *size = static_cast<std::size_t>(got);
  return buffer;
}
