#include "Engine/Widgets/WidgetSound.h"

namespace ORN {

void PlayWidgetSound(const std::string&) {}

}  // namespace ORN
