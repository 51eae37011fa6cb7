#pragma once
// The platform's video subsystem is shared by reference: the game window, the machine
// report, the display queries and the clipboard each hold it while they need it, and it
// closes with the last holder.

namespace ORN {
namespace System {

// Takes one reference; false (and no reference) when there is no display.
bool AcquireVideo();
void ReleaseVideo();
// Whether anyone holds the video subsystem now.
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
