#pragma once
// The game's own files that start-up reads from the program's folder: the configuration
// files and the assets folder. When one is missing or cannot be read, the error says
// plainly which of them it is and in which folder the program looked.

#include <filesystem>
#include <string>
#include <system_error>

namespace ORN {

struct SCommonConfig;

// Loads the record from the file, named relative to the program's folder (the current
// folder). When the file is missing or cannot be opened, the reader's error is thrown as
// std::runtime_error, its text followed by lines that name the file (as `what`, say
// "configuration file") and the folder; any other error passes unchanged.
void LoadGameConfigFile(SCommonConfig& record, const std::filesystem::path& file, const std::string& what,
                        const std::filesystem::path& programFolder);

// The text of the error for the game's folder (relative to the program's folder) that
// could not be listed for the reason given.
std::string GameFolderErrorText(const std::filesystem::path& folder, const std::filesystem::path& programFolder,
                                const std::error_code& reason);

}  // namespace ORN
