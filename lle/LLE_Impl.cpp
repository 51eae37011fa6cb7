/*
 * Creates, shares and destroys the single engine object, and routes its numbered states to
 * whatever holds them. lleCreate and Release keep a reference count, and the last Release shuts
 * down an open window before deleting the object. The state setters either store a value or pass
 * it to the component concerned, and some apply it to the window at once. Sizes and colour depth
 * can change only until the graphics device exists, so they have to be set before System_Initiate.
 * The getters read from the same places, and unknown states give false, zero or null.
 */
#include "lle/LLE_Impl.h"

#include "System/Clock.h"
#include "System/MouseSpeed.h"
#include "System/Paths.h"
#include "lle/lleRandom.h"
#include "lle/lleStandIn.h"

namespace {

// Null until lleCreate first builds the engine, and null again after the last Release.
LLE_Impl* g_lle = nullptr;
int g_references = 0;

}  // namespace

LLE* lleCreate() {
  if (LLE* standIn = lleHandOutStandIn()) return standIn;
  if (!g_lle) g_lle = new LLE_Impl();
  ++g_references;
  return g_lle;
}

// Takes no reference and never creates the engine, so callers must be ready for null.
LLE_Impl* LLE_Impl::Instance() { return g_lle; }

LLE_Impl::LLE_Impl() {
  // System_Shutdown always writes this value back, so it must hold the real system speed even if
  // full screen never scaled it.
  savedMouseSpeed_ = ORN::System::GetMouseSpeed();
  resources_.SetApplicationFolder(ORN::System::AnsiFromPath(ORN::System::ProgramFolder()));
}

LLE_Impl::~LLE_Impl() = default;

void LLE_Impl::Release() {
  // With a count of 1 the test fails and the teardown below runs.
  if (g_references > 1) {
    --g_references;
    return;
  }
  // Shutdown stores the window's place through settings_ and releases the graphics, so it must run
  // while the members still exist.
  if (window_) System_Shutdown();
  Resource_RemoveAllPacks();
  g_references = 0;
  // Cleared before the delete so that Instance does not hand out a dying object; a later lleCreate
  // builds a new one.
  g_lle = nullptr;
  delete this;
}

void LLE_Impl::System_SetStateBool(lleBoolState::enum_type state, bool value) {
  switch (state) {
    // SetWindowed can leave the mode as it was, for instance while a scene is open or a parent is
    // set, so read the state back instead of assuming the change.
    case lleBoolState::Windowed: SetWindowed(value); break;
    case lleBoolState::TextureFilter: graphics_.SetTextureFilter(value); break;
    case lleBoolState::ScaleMouseSpeed: states_.scaleMouseSpeed = value; break;
    case lleBoolState::RunWhileInactive: states_.runWhileInactive = value; break;
    case lleBoolState::HideCursor:
      states_.hideCursor = value;
      UpdateCursorVisibility();
      break;
    case lleBoolState::AspectCorrection:
      states_.aspectCorrection = value;
      // This state decides whether the pointer is confined to the picture in full screen, so the
      // bounds are worked out again at once.
      HoldPointerOverPicture();
      break;
    case lleBoolState::DebugOutlines: states_.debugOutlines = value; break;
    case lleBoolState::TopMost:
      states_.topMost = value;
      ApplyWindowMode();
      break;
    default: break;  // read-only or unknown
  }
}

bool LLE_Impl::System_GetStateBool(lleBoolState::enum_type state) {
  switch (state) {
    case lleBoolState::Windowed: return states_.windowed;
    case lleBoolState::TextureFilter: return states_.textureFilter;
    case lleBoolState::ScaleMouseSpeed: return states_.scaleMouseSpeed;
    case lleBoolState::RunWhileInactive: return states_.runWhileInactive;
    case lleBoolState::HideCursor: return states_.hideCursor;
    case lleBoolState::AspectCorrection: return states_.aspectCorrection;
    case lleBoolState::DebugOutlines: return states_.debugOutlines;
    // Computed from the screen mapping; the setter has no case for it.
    case lleBoolState::AspectDiffers: return mapping_.AspectDiffers();
    case lleBoolState::TopMost: return states_.topMost;
    default: return false;
  }
}

void LLE_Impl::System_SetStateListener(lleListenerState::enum_type state, IlleListener* value) {
  // Kept as a plain pointer and called from the frame loop, so the listener must stay alive while
  // it is set. System_Start refuses to run without one.
  if (state == lleListenerState::Listener) states_.listener = value;
}

IlleListener* LLE_Impl::System_GetStateListener(lleListenerState::enum_type state) {
  return state == lleListenerState::Listener ? states_.listener : nullptr;
}

void LLE_Impl::System_SetStateHwnd(lleWindowState::enum_type state, lleWindow value) {
  // The engine's own window is read only; a parent can be set only while no window exists.
  if (state == lleWindowState::Parent && !window_) parent_ = value;
}

lleWindow LLE_Impl::System_GetStateHwnd(lleWindowState::enum_type state) {
  switch (state) {
    case lleWindowState::Window: return window_.get();
    case lleWindowState::Parent: return parent_;
    default: return nullptr;
  }
}

// Each size state changes one dimension and reads the other back from the mapping: with a window
// of 800 by 600, setting WindowWidth to 1024 stores 1024 by 600. Once the device exists these
// calls are ignored silently.
void LLE_Impl::System_SetStateInt(lleIntState::enum_type state, int value) {
  const bool frozen = graphics_.HasDevice();  // sizes and depth are fixed with the device
  switch (state) {
    case lleIntState::WindowWidth:
      if (!frozen) mapping_.SetWindowSize(value, mapping_.WindowHeight());
      break;
    case lleIntState::WindowHeight:
      if (!frozen) mapping_.SetWindowSize(mapping_.WindowWidth(), value);
      break;
    case lleIntState::BitsPerPixel:
      if (!frozen) states_.bitsPerPixel = value;
      break;
    case lleIntState::FullScreenWidth:
      if (!frozen) mapping_.SetFullScreenSize(value, mapping_.FullScreenHeight());
      break;
    case lleIntState::FullScreenHeight:
      if (!frozen) mapping_.SetFullScreenSize(mapping_.FullScreenWidth(), value);
      break;
    case lleIntState::Fps:
      // The frame rate may change while the device exists, but not inside an open scene. The
      // stored state and the timer are set together so that the getter agrees with the pacing.
      if (!graphics_.SceneOpen()) {
        states_.fps = value;
        frameTimer_.SetFps(value);
      }
      break;
    case lleIntState::TextureAddress: graphics_.SetTextureAddress(value); break;
    case lleIntState::LogicalWidth:
      if (!frozen) mapping_.SetLogicalSize(value, mapping_.LogicalHeight());
      break;
    case lleIntState::LogicalHeight:
      if (!frozen) mapping_.SetLogicalSize(mapping_.LogicalWidth(), value);
      break;
    default: break;
  }
}

int LLE_Impl::System_GetStateInt(lleIntState::enum_type state) {
  switch (state) {
    case lleIntState::WindowWidth: return mapping_.WindowWidth();
    case lleIntState::WindowHeight: return mapping_.WindowHeight();
    case lleIntState::BitsPerPixel: return states_.bitsPerPixel;
    case lleIntState::FullScreenWidth: return mapping_.FullScreenWidth();
    case lleIntState::FullScreenHeight: return mapping_.FullScreenHeight();
    case lleIntState::Fps: return states_.fps;
    case lleIntState::TextureAddress: return states_.textureAddress;
    case lleIntState::LogicalWidth: return mapping_.LogicalWidth();
    case lleIntState::LogicalHeight: return mapping_.LogicalHeight();
    default: return 0;
  }
}

void LLE_Impl::System_SetStateString(lleStringState::enum_type state, const char* value) {
  switch (state) {
    case lleStringState::Icon:
      icon_ = value;  // kept by reference, as the caller promised
      // ApplyIcon does nothing without a window; System_Initiate calls it again and reads icon_
      // then, so the caller's string must still be valid.
      ApplyIcon();
      break;
    case lleStringState::Title:
      // Null becomes an empty title, since a std::string must not be assigned a null pointer.
      // Without a window the title waits for System_Initiate.
      title_ = value ? value : "";
      if (window_) window_->SetTitle(title_);
      break;
    case lleStringState::SettingsFile:
      // Null clears the path, which the getter then reports as null, not as an empty string.
      settings_.SetPath(value ? Resource_MakePath(value) : std::string());
      break;
    default: break;
  }
}

const char* LLE_Impl::System_GetStateString(lleStringState::enum_type state) {
  switch (state) {
    case lleStringState::Icon: return icon_;
    // The pointer is into title_ and may dangle once the title is set again.
    case lleStringState::Title: return title_.c_str();
    case lleStringState::SettingsFile: return settings_.Path().empty() ? nullptr : settings_.Path().c_str();
    default: return nullptr;
  }
}

// System_Initiate seeds with 0, so a seed chosen before it is lost.
void LLE_Impl::Random_Seed(unsigned int seed) { lleRandom::Seed(seed); }
int LLE_Impl::Random_Int(int min, int max) { return lleRandom::Int(min, max); }
float LLE_Impl::Random_Float(float min, float max) { return lleRandom::Float(min, max); }

// Reads the clock directly, whereas Timer_GetTime reports the frame timer's total.
double LLE_Impl::Timer_GetTicks() { return ORN::System::GetClock().Milliseconds(); }
