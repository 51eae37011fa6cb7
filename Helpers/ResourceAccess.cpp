/*
 * Fetches resources from the low-level engine, or from a replacement source that takes over
 * completely while one is set. Engine bytes stay in the engine's buffer, and LoadResource passes
 * that buffer to CResourceBytes together with the engine reference; clear() returns both. Bytes
 * from a replacement live in replaced_ instead, with lle_ and buffer_ null, which is how data()
 * tells the two apart.
 */
#include "Helpers/ResourceAccess.h"

#include "Log/Log.h"
#include "System/FileReading.h"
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

CResourceBytes& CResourceBytes::operator=(CResourceBytes&& other) noexcept {
  // Moving an object onto itself would otherwise clear its own bytes.
  if (this == &other) return *this;
  clear();
  lle_ = other.lle_;
  buffer_ = other.buffer_;
  size_ = other.size_;
  // clear() has emptied replaced_, so the swap also leaves other empty.
  replaced_.swap(other.replaced_);
  other.lle_ = nullptr;
  other.buffer_ = nullptr;
  other.size_ = 0;
  return *this;
}

const char* CResourceBytes::data() const {
  if (buffer_) return reinterpret_cast<const char*>(buffer_);
  return replaced_.data();
}

void CResourceBytes::clear() {
  if (lle_) {
    // The buffer goes back first, while the reference to its engine is still held.
    lle_->Resource_Free(buffer_);
    lle_->Release();
  }
  lle_ = nullptr;
  buffer_ = nullptr;
  size_ = 0;
  // Swapping with a temporary releases the string's storage, which its own clear() need not do.
  std::string().swap(replaced_);
}

bool IsResourcePacked(const std::string& name) {
  if (IResourceSource* source = ReplacedSource()) return source->IsPacked(name);
  // The temporary reference lasts to the end of this statement, so it is released after the answer
  // is obtained.
  return CEngineReference()->Resource_Exists(name);
}

bool LoadResource(const std::string& name, CResourceBytes* bytes, std::size_t bound) {
  bytes->clear();
  if (IResourceSource* source = ReplacedSource()) {
    std::string read;
    if (!source->Load(name, &read)) return false;
    if (read.size() > bound) {
      CLog::Instance().Error(name + ": " + System::SReadFailure::Beyond(bound, read.size()).Text());
      return false;
    }
    bytes->size_ = read.size();
    bytes->replaced_.swap(read);
    return true;
  }
  LLE* lle = lleCreate();
  std::size_t size = 0;
  unsigned char* buffer = lle->Resource_Load(name, &size, bound);
  if (!buffer) {
    lle->Release();
    return false;
  }
  // The reference from lleCreate passes to *bytes, so this path doesn't release it.
  bytes->lle_ = lle;
  bytes->buffer_ = buffer;
  bytes->size_ = size;
  return true;
}

void SetResourceSource(IResourceSource* source) { ReplacedSource() = source; }

}  // namespace ORN
