// Resources: loose files and packs.

#include "lle/LLE_Impl.h"

// The caller gives the buffer back through Resource_Free, as Texture_Load does; null means nothing
// was loaded.
unsigned char* LLE_Impl::Resource_Load(const std::string& name, std::size_t* size, std::size_t bound) {
  return resources_.Load(name, size, bound);
}

void LLE_Impl::Resource_Free(unsigned char* buffer) { lleResourcePacks::Free(buffer); }

bool LLE_Impl::Resource_AttachPack(const std::string& pack, const std::string& password) {
  return resources_.AttachPack(pack, password);
}

void LLE_Impl::Resource_RemovePack(const std::string& pack) { resources_.RemovePack(pack); }

// Release also calls this just before it deletes the engine, so callers need not detach their
// packs first.
void LLE_Impl::Resource_RemoveAllPacks() { resources_.RemoveAll(); }

std::string LLE_Impl::Resource_MakePath(const std::string& name) { return resources_.MakePath(name); }

bool LLE_Impl::Resource_Exists(const std::string& name) { return resources_.Exists(name); }
