#pragma once
// The configuration files, looked up in the current folder (the program's folder when
// the engine reads them).

#include <filesystem>

namespace ORN {

std::filesystem::path EngineConfigFileName();     // "config.json"
std::filesystem::path StreamingConfigFileName();  // "streaming_config.xml"
std::filesystem::path CurrentFolderPath();        // "./"

}  // namespace ORN
