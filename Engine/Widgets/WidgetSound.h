#pragma once

#include <string>

namespace ORN {

// Stops the named sound track and plays it again from its start, once, through the audio
// manager: the widgets' action and hover sounds. Nothing without an audio manager.
void PlayWidgetSound(const std::string& name);

}  // namespace ORN
