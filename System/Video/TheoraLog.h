#pragma once
// Where the video kit's messages go: a function the program installs (by default they go
// nowhere). It is called from the program's threads and from the decoding thread.

#include <string>

using TheoraLogFunction = void (*)(const std::string& message);

void TheoraSetLogFunction(TheoraLogFunction function);
void TheoraLog(const std::string& message);
