#pragma once
// Test seam: while a stand-in engine is set, lleCreate() hands out the stand-in instead of
// the shared instance and counts the references it handed out. The stand-in's Release is
// called as usual when a holder lets go. Unit tests only; the program never sets one.

class LLE;

// Null switches back to the shared instance. Setting resets the count.
void lleSetStandIn(LLE* standIn);
// The stand-in, counted as one more reference handed out; null when none is set.
LLE* lleHandOutStandIn();
// References handed out since the stand-in was set.
int lleStandInReferences();
