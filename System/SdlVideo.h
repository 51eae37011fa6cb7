#pragma once
// The platform's video subsystem opens once for the whole run: its first user opens it
// and it stays open until the program ends. Every opening connects to the display server
// again (tens of milliseconds each, more with OpenGL) and drops what the server knew of
// us, so the game window, the machine report, the display queries and the cursors only
// take and give back references to the one opening.

namespace ORN {
namespace System {

// Takes one reference, opening the subsystem for the run if it is not open yet; false
// (and no reference) when there is no display.
bool AcquireVideo();
void ReleaseVideo();
// Whether the video subsystem is open (from its first user to the end of the run).
bool IsVideoActive();

// Holds the video subsystem for its lifetime.
class VideoSession {
 public:
  VideoSession() : active_(AcquireVideo()) {}
  ~VideoSession() {
    if (active_) ReleaseVideo();
  }
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;

  bool IsActive() const { return active_; }

 private:
  bool active_;
};

}  // namespace System
}  // namespace ORN
