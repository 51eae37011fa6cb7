#pragma once
// Bindings of the one OpenGL context that several System classes share, so that a
// deleted object never leaves a stale cached binding behind. Internal to System/.

namespace ORN {
namespace System {
namespace GlState {

// The texture bound to unit 0 for drawing (0: none or unknown).
extern unsigned boundTexture;
// The framebuffer bound for drawing; ~0u when unknown.
extern unsigned boundFramebuffer;

// Unit 0 is the drawing unit; uploads and read-backs go through this one.
constexpr unsigned kWorkUnit = 1;

}  // namespace GlState
}  // namespace System
}  // namespace ORN
