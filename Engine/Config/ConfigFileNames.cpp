/*
 * Supplies relative paths, so the working directory at the time of use decides where they lead.
 */
#include "Engine/Config/ConfigFileNames.h"

namespace ORN {

std::filesystem::path EngineConfigFileName() { return "config.json"; }

std::filesystem::path StreamingConfigFileName() { return "streaming_config.xml"; }

std::filesystem::path CurrentFolderPath() { return "./"; }

}  // namespace ORN
