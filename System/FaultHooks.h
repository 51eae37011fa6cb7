#pragma once
// Failures of the platform that cannot be provoked on demand, made reachable for tests.
// Nothing in the program arms them.

namespace ORN {
namespace System {

// The next `count` device resets fail.
void FailNextDeviceResets(int count);
// Consumes one armed reset failure; true when the current reset is to fail.
bool TakeDeviceResetFault();

}  // namespace System
}  // namespace ORN
