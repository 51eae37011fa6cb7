#pragma once
// Names of the signals the crash reporter handles, as constant texts (safe in a handler).

namespace ORN {
namespace System {

// "SIGSEGV" and so on; "signal" for others.
const char* SignalName(int signal);
// "segmentation fault" and so on; "" for others.
const char* SignalDescription(int signal);

}  // namespace System
}  // namespace ORN
