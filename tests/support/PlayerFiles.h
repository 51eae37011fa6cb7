#pragma once
// Player profiles for tests, made without the engine's own code: the text of a profile
// file around a "GameData" text, with its checksum computed by zlib.

#include <filesystem>
#include <string>

namespace ORN {
namespace Test {

// The file text of a profile: {"GameData":<gameData>,"CRC":"<checksum>"} and a line feed,
// the checksum being zlib's CRC-32 of gameData followed by a line feed, as a signed number.
std::string ProfileFileText(const std::string& gameData);
// The signed decimal form of zlib's CRC-32 of the text.
std::string SignedCrc(const std::string& text);

// A current player "Tester" who plays in a window, and the settings file (which must
// start the game in a window), in the storage folder of a game. playerSettings adds
// members to the player's "Settings" (e.g. "\"SoundVolume\":\"0.25\"").
void WriteWindowedPlayer(const std::filesystem::path& storage,
                         const std::string& settings = R"({"Layout": {"FullScreen": "0"}})",
                         const std::string& playerSettings = "");

}  // namespace Test
}  // namespace ORN
