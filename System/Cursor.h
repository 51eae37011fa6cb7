#pragma once
// A mouse cursor of the platform: one of the system's shapes or a picture of our own.

#include <cstdint>
#include <memory>

namespace ORN {
namespace System {

class Cursor {
 public:
  enum class Shape { Arrow, Hand, Forbidden, Wait, Crosshair, IBeam };

  static std::unique_ptr<Cursor> CreateSystem(Shape shape);
  // One process-wide cursor of each system shape, kept (with the video subsystem it
  // needs) until the process ends; null when there is no display.
  static Cursor* Shared(Shape shape);
  // ARGB pixels, row after row; null when the platform refuses them.
  static std::unique_ptr<Cursor> CreateFromPixels(const std::uint32_t* argb, int width, int height, int hotX,
                                                  int hotY);
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  void* NativeHandle() const { return cursor_; }

 private:
  explicit Cursor(void* cursor) : cursor_(cursor) {}
  void* cursor_;
};

}  // namespace System
}  // namespace ORN
