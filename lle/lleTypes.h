#pragma once
// Plain records and enumerations shared by the low-level engine and its users.

#include <cstdint>

namespace ORN {
namespace System {
class Texture;
class Window;
class Cursor;
}  // namespace System
}  // namespace ORN

// A texture of the device; null means no texture.
typedef ORN::System::Texture* lleTexture;

// A render target: the engine's record of its size and texture.
struct lleTargetRecord;
typedef lleTargetRecord* lleTarget;

// A window of the platform layer (the engine's own window, or a parent to embed into).
typedef ORN::System::Window* lleWindow;

// A cursor of the platform layer; null is the system arrow.
typedef ORN::System::Cursor* lleCursor;

// One vertex of the device's vertex stream: 32 bytes.
struct lleVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  std::uint32_t col = 0;  // ARGB
  float tx = 0.0f;
  float ty = 0.0f;
  std::uint32_t reserved[2] = {0, 0};
};
static_assert(sizeof(lleVertex) == 32, "the vertex stream's stride is 32 bytes");

struct lleTriple {
  lleVertex v[3];
  lleTexture tex = nullptr;
  int blend = 2;
};

// Drawn as the triangles 0-1-2 and 2-3-0.
struct lleQuad {
  lleVertex v[4];
  lleTexture tex = nullptr;
  int blend = 2;
};

// Vertices per primitive.
struct llePrimitive {
  enum enum_type { Lines = 2, Triples = 3, Quads = 4 };
};

// Blend bits of quads and triples.
struct lleBlend {
  enum enum_type {
    ColorAdd = 1,    // texture colour plus vertex colour, else times
    AlphaBlend = 2,  // destination weighted by one minus source alpha, else added
    Default = AlphaBlend
  };
};

struct lleBoolState {
  enum enum_type {
    Windowed = 0,
    TextureFilter = 1,
    ScaleMouseSpeed = 2,
    RunWhileInactive = 3,
    HideCursor = 4,
    AspectCorrection = 5,
    DebugOutlines = 6,
    AspectDiffers = 7,  // read only
    TopMost = 8,
    Count
  };
};

struct lleIntState {
  enum enum_type {
    WindowWidth = 0,
    WindowHeight = 1,
    BitsPerPixel = 2,
    FullScreenWidth = 3,
    FullScreenHeight = 4,
    Fps = 5,
    TextureAddress = 6,
    LogicalWidth = 7,
    LogicalHeight = 8,
    Count
  };
};

struct lleStringState {
  enum enum_type { Icon = 0, Title = 1, SettingsFile = 2, Count };
};

struct lleWindowState {
  enum enum_type { Window = 0, Parent = 1, Count };
};

struct lleListenerState {
  enum enum_type { Listener = 0, Count };
};

struct lleInputEventType {
  enum enum_type {
    KeyDown = 1,
    KeyUp = 2,
    MouseButtonDown = 3,
    MouseButtonUp = 4,
    MouseMove = 5,
    MouseWheel = 6
  };
};

struct lleInputFlag {
  enum enum_type {
    Shift = 0x01,
    Ctrl = 0x02,
    Alt = 0x04,
    CapsLock = 0x08,
    ScrollLock = 0x10,
    NumLock = 0x20,
    Repeat = 0x40  // auto-repeated key-down, or the button-down of a double click
  };
};

// One keyboard or mouse event of the frame. Positions are client pixels.
struct lleInputEvent {
  int type = 0;   // lleInputEventType
  int key = 0;    // virtual-key number; the button (1, 2, 4) for button events
  int flags = 0;  // lleInputFlag bits
  int chr = 0;    // the Windows-1252 character a key produced
  int wheel = 0;  // wheel steps
  float x = 0.0f;
  float y = 0.0f;
};
