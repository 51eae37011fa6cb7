/*
 * Owns the OpenGL context and renderer of one window and runs the scenes drawn through them. Setup
 * builds everything and ReleaseAll takes it down; in between, a non-null renderer_ is the sign
 * that drawing is possible. Drawing happens between BeginScene and EndScene, through a batcher
 * that collects work, so a change of sampler, matrix or viewport flushes it first. The matrix sent
 * to the renderer joins view_, set by SetTransform, with projection_, set by the clipping methods.
 * Reset brings the same state back after a mode change, a resize or a lost device.
 */
#include "lle/lleGraphics.h"

#include "System/Clock.h"
#include "System/FaultHooks.h"
#include "System/GlContext.h"
#include "System/GlRenderer.h"
#include "System/MessageBox.h"
#include "System/Texture.h"
#include "System/Window.h"
#include "lle/lle.h"
#include "lle/lleDisplayModes.h"

using ORN::System::PixelFormat;

namespace {

constexpr double kResetRetryDelay = 1000.0;  // milliseconds
const char* const kResetFailedText = "Can't reset video device. Please restart the application.";

}  // namespace

lleGraphics::lleGraphics(lleStates& states, lleScreenMapping& mapping, const std::string& title)
    : states_(states), mapping_(mapping), title_(title), batcher_(states) {}

lleGraphics::~lleGraphics() { ReleaseAll(); }

// Lets Setup give up at any step: what was created so far is released, and a later Setup can start
// again.
bool lleGraphics::Fail() {
  ReleaseAll();
  return false;
}

PixelFormat lleGraphics::ActiveFormat() const { return states_.windowed ? windowedFormat_ : fullScreenFormat_; }

bool lleGraphics::Setup(ORN::System::Window& window) {
  if (renderer_) return false;
  window_ = &window;
  context_ = ORN::System::GlContext::Create(window);
  if (!context_) return Fail();

  ORN::System::DisplayMode desktop;
  const bool haveDesktop =
      ORN::System::GetDesktopDisplayMode(desktop) && desktop.format != PixelFormat::Unknown;
  // A window takes the desktop's format, so it cannot do without one. A full-screen start can go
  // on, but CanSwitchMode then answers false.
  if (!haveDesktop && states_.windowed) return Fail();
  windowedFormat_ = haveDesktop ? desktop.format : PixelFormat::Unknown;

  fullScreenFormat_ = lleDisplayModes::ChooseFullScreenFormat(
      ORN::System::ListDisplayModes(), mapping_.FullScreenWidth(), mapping_.FullScreenHeight(), states_.bitsPerPixel);
  // X servers list few modes (often only the monitor's own) and show a full-screen
  // window of another size through the closest one, so the desktop's format serves.
  if (fullScreenFormat_ == PixelFormat::Unknown) fullScreenFormat_ = windowedFormat_;
  if (fullScreenFormat_ == PixelFormat::Unknown && !states_.windowed) return Fail();
  // Up to here bitsPerPixel was the depth asked for; from now on it is the depth of the format in
  // use.
  states_.bitsPerPixel = lleDisplayModes::BitsPerPixel(ActiveFormat());

  renderer_ = ORN::System::GlRenderer::Create(lleBatcher::kVertices);
  if (!renderer_) return Fail();
  textures_.SetPowerOfTwoOnly(false);  // OpenGL 3.3 takes any size
  batcher_.Attach(renderer_.get());
  // This uses renderer_ without a check, so it has to come after the renderer is created and
  // attached.
  RestoreDrawingState();

  Clear(0, nullptr);
  context_->Present();
  return true;
}

void lleGraphics::ReleaseAll() {
  // OpenGL objects can only be deleted while their context is current. For the same reason the
  // textures, targets and renderer go before the context. After a failed Setup the destructor runs
  // this a second time, so each step must cope with having nothing to release.
  if (renderer_) context_->MakeCurrent();
  batcher_.Close();
  batcher_.Attach(nullptr);
  textures_.FreeAll();
  targets_.FreeAll();
  renderer_.reset();
  context_.reset();
  window_ = nullptr;
  currentTarget_ = nullptr;
  surfaceSet_ = false;
  lost_ = false;
}

void lleGraphics::BackBufferSize(int& width, int& height) const {
  if (states_.windowed) {
    width = mapping_.WindowWidth();
    height = mapping_.WindowHeight();
  } else {
    width = mapping_.FullScreenWidth();
    height = mapping_.FullScreenHeight();
  }
}

void lleGraphics::ApplyBackBuffer() {
  if (!renderer_) return;
  int width = 0;
  int height = 0;
  BackBufferSize(width, height);
  int drawableWidth = width;
  int drawableHeight = height;
  // The drawable can have more pixels than the window's nominal size, as on high-density displays,
  // so the renderer is given both sizes.
  context_->GetDrawableSize(drawableWidth, drawableHeight);
  renderer_->SetBackBuffer(width, height, drawableWidth, drawableHeight);
}

void lleGraphics::SetTextureAddress(int mode) {
  // Quads already collected belong to the old sampler setting, so they are drawn before it
  // changes. The new value is stored even without a renderer, and Setup applies it later through
  // RestoreDrawingState.
  batcher_.Flush();
  states_.textureAddress = mode;
  if (renderer_) renderer_->SetSampler(states_.textureFilter, mode);
}

void lleGraphics::SetTextureFilter(bool linear) {
  batcher_.Flush();
  states_.textureFilter = linear;
  if (renderer_) renderer_->SetSampler(linear, states_.textureAddress);
}

bool lleGraphics::CanSwitchMode() const {
  return windowedFormat_ != PixelFormat::Unknown && fullScreenFormat_ != PixelFormat::Unknown;
}

// Expects states_.windowed to hold the new mode already: both ActiveFormat and the back-buffer
// size used by Reset are read from it.
bool lleGraphics::SwitchMode() {
  if (!renderer_) return false;
  states_.bitsPerPixel = lleDisplayModes::BitsPerPixel(ActiveFormat());
  return Reset();
}

void lleGraphics::ResizeEmbedded(int width, int height) {
  // Stored before the renderer check, so a size given before Setup is the one Setup starts with.
  mapping_.SetWindowSize(width, height);
  if (!renderer_) return;
  Reset();
}

// On the first failure this blocks for a second, tries again, then shows the message box and asks
// the listener to exit. Later failures return at once, leaving lost_ set so that BeginScene tries
// again. A false result does not always mean a lost device: after a successful reset it is the
// listener's own answer.
bool lleGraphics::Reset() {
  if (!renderer_) return false;
  bool ok = TryReset();
  // Once the failure has been reported, a lost device is tried once a scene, never waited on.
  if (!ok && !resetBoxShown_) {
    ORN::System::GetClock().Sleep(kResetRetryDelay);
    ok = TryReset();
  }
  if (!ok) {
    lost_ = true;
    if (!resetBoxShown_) {
      resetBoxShown_ = true;
      ORN::System::ShowMessageBox(title_, kResetFailedText, ORN::System::MessageBoxKind::Error, window_);
      if (states_.listener) states_.listener->OnExitRequest();
    }
    return false;
  }
  lost_ = false;
  return states_.listener ? states_.listener->OnGfxRestore() : true;
}

bool lleGraphics::TryReset() {
  if (ORN::System::TakeDeviceResetFault()) return false;
  context_->MakeCurrent();
  renderer_->Restore();
  RestoreDrawingState();
  return true;
}

// Goes back to the window's surface with a default view and a projection over the whole back
// buffer, so an earlier transform, clipping or render target is dropped.
void lleGraphics::RestoreDrawingState() {
  renderer_->SetSampler(states_.textureFilter, states_.textureAddress);
  batcher_.ResetState();
  ApplyBackBuffer();
  int width = 0;
  int height = 0;
  BackBufferSize(width, height);
  // Must be cleared before SetSurfaceProjection, since Letterboxed looks at it to decide on the
  // viewport.
  currentTarget_ = nullptr;
  surfaceSet_ = true;
  renderer_->BindSurface(nullptr);
  view_ = lleAffine();
  SetSurfaceProjection(width, height);
}

bool lleGraphics::RecoverLostDevice() {
  if (states_.windowed) {
    ORN::System::DisplayMode desktop;
    // The desktop's format may have changed while the device was lost, so a window reads it again.
    // Without one there is no reset, and the next scene tries again.
    if (!ORN::System::GetDesktopDisplayMode(desktop) || desktop.format == PixelFormat::Unknown) return false;
    windowedFormat_ = desktop.format;
    states_.bitsPerPixel = lleDisplayModes::BitsPerPixel(desktop.format);
  }
  return Reset();
}

void lleGraphics::SetSurfaceProjection(int width, int height) {
  int x = 0;
  int y = 0;
  int viewportWidth = width;
  int viewportHeight = height;
  if (Letterboxed()) mapping_.LetterboxViewport(x, y, viewportWidth, viewportHeight);
  renderer_->SetViewport(x, y, viewportWidth, viewportHeight);
  projection_ = lleView::Projection(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  ApplyMatrix();
}

bool lleGraphics::Letterboxed() const {
  // Bands apply only to the full-screen back buffer; a render target is drawn to in full.
  return !currentTarget_ && !states_.windowed && states_.aspectCorrection && mapping_.AspectDiffers();
}

void lleGraphics::ApplyMatrix() {
  // The view is applied first and the projection second. Changing either has no effect on drawing
  // until this is called.
  const lleAffine m = view_.Then(projection_);
  ORN::System::Transform2D t;
  t.a = m.a;
  t.b = m.b;
  t.c = m.c;
  t.d = m.d;
  t.e = m.e;
  t.f = m.f;
  renderer_->SetTransform(t);
}

bool lleGraphics::BeginScene(lleTarget target) {
  // The counters start afresh even when the scene is then refused.
  batcher_.ResetCounters();
  if (!renderer_) return false;
  if (lost_ && !RecoverLostDevice()) return false;
  if (batcher_.IsOpen()) return false;
  if (target && !targets_.Contains(target)) return false;

  context_->MakeCurrent();
  ApplyBackBuffer();  // the window may have changed size with its mode
  // Beginning again on the same surface skips this, so the transform and clipping of the previous
  // scene stay in force. A change of surface resets both.
  if (!surfaceSet_ || target != currentTarget_) {
    renderer_->BindSurface(target ? target->frame.get() : nullptr);
    currentTarget_ = target;
    surfaceSet_ = true;
    int width = 0;
    int height = 0;
    if (target) {
      width = target->width;
      height = target->height;
    } else {
      BackBufferSize(width, height);
    }
    view_ = lleAffine();
    SetSurfaceProjection(width, height);
  }
  batcher_.Open();
  return true;
}

void lleGraphics::EndScene() {
  if (!batcher_.IsOpen()) return;
  batcher_.Close();
  // A scene drawn to a render target is not presented; only one drawn to the window ends a visible
  // frame.
  if (!currentTarget_) context_->Present();
}

void lleGraphics::Clear(std::uint32_t colour, const lleQuad* quad) {
  if (!renderer_) return;
  // Replaces the clipping in force and does not put it back, so a caller with its own clip must
  // set it again. It also flushes the batch, so earlier quads are drawn before the clear and not
  // on top of it.
  SetClipping(0, 0, 0, 0, true);
  renderer_->Clear(colour);
  if (quad) batcher_.RenderQuad(*quad);
}

void lleGraphics::SetClipping(int x, int y, int width, int height, bool noLetterbox) {
  if (!renderer_) return;
  int targetWidth = mapping_.LogicalWidth();
  int targetHeight = mapping_.LogicalHeight();
  if (currentTarget_) {
    targetWidth = currentTarget_->width;
    targetHeight = currentTarget_->height;
  }
  lleView::ClipToTarget(x, y, width, height, targetWidth, targetHeight);

  batcher_.Flush();
  // The projection needs the rectangle in logical units, so it is built before the same variables
  // are converted to pixels for the viewport.
  projection_ = lleView::Projection(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                    static_cast<float>(height));
  ApplyMatrix();

  if (!currentTarget_) {
    // Logical units to back-buffer pixels; a render target's pixels are logical units.
    if (states_.windowed) {
      mapping_.GameToWindow(x, y);
      mapping_.GameToWindow(width, height);
    } else {
      mapping_.GameToFullScreen(x, y);
      mapping_.GameToFullScreen(width, height);
      if (!noLetterbox && Letterboxed()) mapping_.LetterboxViewport(x, y, width, height);
    }
  }
  renderer_->SetViewport(x, y, width, height);
}

void lleGraphics::SetClippingToScreen() {
  if (!renderer_) return;
  if (!Letterboxed()) {
    SetClipping(0, 0, 0, 0, true);
    return;
  }
  batcher_.Flush();
  // The logical rectangle the whole screen shows when the letterbox's scale and offsets,
  // which the pointer is mapped through, are carried on over the bands.
  const int width = mapping_.FullScreenWidth();
  const int height = mapping_.FullScreenHeight();
  const float scale = mapping_.LetterboxScale();
  // The scale serves as logical units per pixel: at 0.5, a screen of 1920 by 1080 pixels spans 960
  // by 540 units.
  projection_ = lleView::Projection(mapping_.LetterboxOffsetX(), mapping_.LetterboxOffsetY(),
                                    scale * static_cast<float>(width), scale * static_cast<float>(height));
  ApplyMatrix();
  renderer_->SetViewport(0, 0, width, height);
}

void lleGraphics::SetTransform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) {
  view_ = lleView::Transform(x, y, dx, dy, rotation, hscale, vscale);
  if (!renderer_) return;
  // The renderer still holds the old matrix here, so what was collected under the earlier view is
  // drawn with it.
  batcher_.Flush();
  ApplyMatrix();
}

lleTexture lleGraphics::CreateTexture(int width, int height) {
  if (!renderer_) return nullptr;
  return textures_.Create(width, height);
}

lleTexture lleGraphics::LoadTexture(const unsigned char* bytes, std::size_t size, bool mipmap, std::string* error) {
  if (!renderer_) return nullptr;
  return textures_.Load(bytes, size, mipmap, error);
}

void lleGraphics::FreeTexture(lleTexture texture) {
  // A null or unknown handle, such as one already freed, is ignored. The batcher lets go of the
  // texture before it is destroyed.
  if (!texture || !textures_.Contains(texture)) return;
  batcher_.ForgetTexture(texture);
  textures_.Free(texture);
}

std::uint32_t* lleGraphics::LockTexture(lleTexture texture, bool readOnly, int left, int top, int width,
                                         int height, int* pitch) {
  if (!texture || !renderer_) return nullptr;
  // What the batch holds for a render target must be in it before it is read.
  batcher_.Flush();
  return texture->Lock(readOnly, left, top, width, height, pitch);
}

void lleGraphics::UnlockTexture(lleTexture texture) {
  if (texture && renderer_) texture->Unlock();
}

lleTarget lleGraphics::CreateTarget(int width, int height) {
  if (!renderer_) return nullptr;
  return targets_.Create(width, height);
}

void lleGraphics::FreeTarget(lleTarget target) {
  if (!targets_.Contains(target)) return;
  batcher_.ForgetTexture(target->texture.get());
  if (target == currentTarget_) {
    // Quads still waiting are drawn while the target is bound, and the target is unbound before it
    // is destroyed.
    batcher_.Flush();
    renderer_->BindSurface(nullptr);
    currentTarget_ = nullptr;
    surfaceSet_ = false;  // the next scene sets its surface up again
  }
  targets_.Free(target);
}
