/*
 * Keeps one borrowed engine pointer; hand-outs only count up, and releases never lower it.
 */
#include "lle/lleStandIn.h"

namespace {

LLE* g_standIn = nullptr;
int g_handedOut = 0;

}  // namespace

void lleSetStandIn(LLE* standIn) {
  g_standIn = standIn;
  g_handedOut = 0;
}

LLE* lleHandOutStandIn() {
  if (g_standIn) ++g_handedOut;
  return g_standIn;
}

int lleStandInReferences() { return g_handedOut; }
