#pragma once
// While one of these lives, the audio library keeps its device and context open (it
// otherwise closes them whenever its last stream is destroyed and opens them again for
// the next one).

#include <SFML/Audio/AlResource.hpp>

namespace ORN {

class CAudioDeviceHold : private sf::AlResource {};

}  // namespace ORN
