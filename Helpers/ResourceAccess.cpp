#include "Helpers/ResourceAccess.h"

#include <cstddef>

#include "lle/lle.h"

namespace ORN {
namespace {

IResourceSource*& ReplacedSource() {
  static IResourceSource* source = nullptr;
  return source;
}

// One reference to the shared low-level engine for the length of a call.
class CEngineReference {
 public:
  CEngineReference() : lle_(lleCreate()) {}
  ~CEngineReference() { lle_->Release(); }
  CEngineReference(const CEngineReference&) = delete;
  CEngineReference& operator=(const CEngineReference&) = delete;
  LLE* operator->() const { return lle_; }

 private:
  LLE* lle_;
};

}  // namespace

bool IsResourcePacked(const std::string& name) {
  if (IResourceSource* source = ReplacedSource()) return source->IsPacked(name);
  return CEngineReference()->Resource_Exists(name);
}

bool LoadResource(const std::string& name, std::string* bytes) {
  if (IResourceSource* source = ReplacedSource()) return source->Load(name, bytes);
  CEngineReference lle;
  std::size_t size = 0;
  unsigned char* buffer = lle->Resource_Load(name, &size);
  if (!buffer) return false;
  bytes->assign(reinterpret_cast<const char*>(buffer), size);
  lle->Resource_Free(buffer);
  return true;
}

void SetResourceSource(IResourceSource* source) { ReplacedSource() = source; }

}  // namespace ORN
