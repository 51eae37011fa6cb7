// Drawing, textures and render targets.

#include "lle/LLE_Impl.h"

int LLE_Impl::Gfx_GetQuadCount() { return 0; }

bool LLE_Impl::Gfx_BeginScene(lleTarget) { return false; }
void LLE_Impl::Gfx_EndScene() {}
void LLE_Impl::Gfx_Clear(std::uint32_t, const lleQuad*) {}
void LLE_Impl::Gfx_RenderLine(float, float, float, float, std::uint32_t, float) {}
void LLE_Impl::Gfx_RenderQuadFrame(float, float, float, float, float, float, float, float, std::uint32_t) {}
void LLE_Impl::Gfx_RenderRect(float, float, float, float, std::uint32_t) {}
void LLE_Impl::Gfx_RenderTriple(const lleTriple*) {}
void LLE_Impl::Gfx_RenderQuad(const lleQuad*) {}
lleVertex* LLE_Impl::Gfx_StartBatch(int, lleTexture, int, int*) { return nullptr; }
void LLE_Impl::Gfx_FinishBatch(int) {}
void LLE_Impl::Gfx_SetClipping(int, int, int, int, bool) {}
void LLE_Impl::Gfx_SetTransform(float, float, float, float, float, float, float) {}

lleTarget LLE_Impl::Target_Create(int, int) { return nullptr; }
void LLE_Impl::Target_Free(lleTarget) {}
lleTexture LLE_Impl::Target_GetTexture(lleTarget) { return nullptr; }

lleTexture LLE_Impl::Texture_Create(int, int) { return nullptr; }
lleTexture LLE_Impl::Texture_Load(const char*, std::size_t, bool) { return nullptr; }
void LLE_Impl::Texture_Free(lleTexture) {}
int LLE_Impl::Texture_GetWidth(lleTexture, bool) { return 0; }
int LLE_Impl::Texture_GetHeight(lleTexture, bool) { return 0; }
std::uint32_t* LLE_Impl::Texture_Lock(lleTexture, bool, int, int, int, int, int*) { return nullptr; }
void LLE_Impl::Texture_Unlock(lleTexture) {}
