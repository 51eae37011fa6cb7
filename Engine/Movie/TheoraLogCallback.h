#pragma once
// The video kit's messages go to the engine log, at level Debug, after "Theora: ".

#include <string>

void TheoraLogCallback(const std::string& message);
