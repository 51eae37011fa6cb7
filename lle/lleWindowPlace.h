#pragma once
// The window's place while windowed: its outer corner (the frame's, under a window manager),
// as the player left it. The window is asked to go there as it opens and as it comes back
// from full screen, and a window manager may put it elsewhere at first: it fits a new window
// onto the screen as it appears, or carries out the request before its frame is back around
// the window. Until the window is seen at the place, where it is seen is the manager's doing,
// not the player's: the place is kept, and a move away from it is answered by asking again,
// a few times at most, as a move after the window is shown is what a drag is. A manager that
// still refuses keeps the window where it wants, and the place stays the one kept, for the
// next start, until the player moves the window. Times are milliseconds of the platform's
// monotonic clock.

class lleWindowPlace {
 public:
  // The place to keep; nothing to put right.
  void Keep(int x, int y);
  int X() const { return x_; }
  int Y() const { return y_; }

  // The window has just been asked to go to the place.
  void Asked(double now);
  // Whether the window has been asked to go to the place and not yet been seen there.
  bool Settling() const { return settling_; }
  // The window is no longer to be put there (it goes full screen).
  void StopSettling() { settling_ = false; }

  // Where the window is seen: after it moved (`moved`) or looked at while it settles. True
  // when it is to be asked to go to the place again. A move seen while it does not settle
  // (or long after the first request) is the player's, and the place becomes the one kept.
  bool Seen(int x, int y, bool moved, double now);
  // Where the window is as its place is taken to be kept (as it goes full screen, or closes,
  // where a move may have gone untold): the place becomes that one, unless the window is
  // still on its way there, or where a manager has kept it instead.
  void Read(int x, int y);

 private:
  // Where a manager keeps the window, refusing the place.
  void Hold(int x, int y);
  bool HeldThere(int x, int y) const { return held_ && x == heldX_ && y == heldY_; }

  int x_ = 0;
  int y_ = 0;
  bool settling_ = false;
  int requests_ = 0;
  double since_ = 0.0;
  bool held_ = false;
  int heldX_ = 0;
  int heldY_ = 0;
};
