#include "System/X11Errors.h"

#include <X11/Xlib-xcb.h>

namespace ORN {
namespace System {
namespace {

// Every failure under a trap is counted; a trap compares the count with the one it began
// with. The platform speaks to the server from one thread.
int failures = 0;

int NoteFailure(::Display*, XErrorEvent*) {
  ++failures;
  return 0;
}

// Whether the resource was made by this connection: the server gives each client a range
// of identifiers, told when the connection opens. Unknown counts as ours.
bool OfThisConnection(::Display* display, XID resource) {
  xcb_connection_t* connection = XGetXCBConnection(display);
  const xcb_setup_t* setup = connection ? xcb_get_setup(connection) : nullptr;
  if (!setup) return true;
  return (resource & ~static_cast<XID>(setup->resource_id_mask)) == setup->resource_id_base;
}

XErrorHandler handedOnTo = nullptr;

int PassOverWindowsOfOthers(::Display* display, XErrorEvent* error) {
  const bool aboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (aboutAWindow && !OfThisConnection(display, error->resourceid)) return 0;
  return handedOnTo ? handedOnTo(display, error) : 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(::Display* display) : display_(display), failuresBefore_(failures) {
  XSync(display_, False);
  previous_ = XSetErrorHandler(&NoteFailure);
}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool X11ErrorTrap::Failed() {
  XSync(display_, False);
  return failures != failuresBefore_;
}

void PassOverOtherProgramsWindowsGone(::Display* display) {
  if (!display) return;
  const XErrorHandler current = XSetErrorHandler(&PassOverWindowsOfOthers);
  if (current != &PassOverWindowsOfOthers) handedOnTo = current;
}

}  // namespace System
}  // namespace ORN
