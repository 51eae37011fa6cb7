#pragma once
// How the file helpers and the string tables reach game files through the low-level
// engine's resource layer (loose files under the program folder, then attached packs).

#include <string>

namespace ORN {

class IResourceSource {
 public:
  virtual ~IResourceSource() = default;
  // Whether an attached pack holds the name (disk files are not asked).
  virtual bool IsPacked(const std::string& name) = 0;
  // The whole resource, from disk or from a pack; false when it is nowhere.
  virtual bool Load(const std::string& name, std::string* bytes) = 0;
};

bool IsResourcePacked(const std::string& name);
bool LoadResource(const std::string& name, std::string* bytes);

// Puts another source in place of the low-level engine (tests); null puts it back.
void SetResourceSource(IResourceSource* source);

}  // namespace ORN
