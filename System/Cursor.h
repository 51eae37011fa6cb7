#pragma once
// A mouse cursor of the platform: one of the system's shapes or a picture of our own.

#include <cstdint>
#include <memory>
#include <string>

namespace ORN {
namespace System {

class Cursor {
 public:
  enum class Shape { Arrow, Hand, Forbidden, Wait, Crosshair, IBeam };

  static std::unique_ptr<Cursor> CreateSystem(Shape shape);
  // One process-wide cursor of each system shape, kept (with the video subsystem it
  // needs) until the process ends; null when there is no display.
  static Cursor* Shared(Shape shape);
  // One process-wide cursor made from the program's own picture of that name (see
  // ProgramImages.h), kept like the shared system shapes; null when the program has no
  // such picture or there is no display.
  static Cursor* SharedProgramCursor(const std::string& name);
  // ARGB pixels, row after row; null when the platform refuses them.
  static std::unique_ptr<Cursor> CreateFromPixels(const std::uint32_t* argb, int width, int height, int hotX,
                                                  int hotY);
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  void* NativeHandle() const { return cursor_; }

  // What the platform shows over the program's windows now: whether the cursor is the
  // one set last (null: the platform's default arrow), and whether any is shown.
  static bool IsCurrent(const Cursor* cursor);
  static bool IsShown();

 private:
  explicit Cursor(void* cursor) : cursor_(cursor) {}
  void* cursor_;
};

}  // namespace System
}  // namespace ORN
