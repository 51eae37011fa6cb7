#pragma once
// What a profile file holds besides the game states: the player's settings under
// "GameData.Settings", and the "CRC" by which an altered or damaged file is recognised.
// The checksum is the zip CRC-32 of the "GameData" subtree's compact text (made in
// memory, exactly as the JSON writer writes it), stored as a signed 32-bit decimal.

#include <cstdint>
#include <string>

#include "Management/Screens/JsonText.h"
#include "Management/Screens/PlayerSettings.h"

namespace ORN {

// The checksum of a text: the CRC-32 of zip and zlib.
std::uint32_t ComputeCrc(const std::string& text);

// Puts the settings under "GameData.Settings." in their fixed order.
void WriteSettings(const SPlayerSettings& settings, JsonTree& tree);
// Each "GameData.Settings." value that is present and converts replaces its field.
void ReadSettings(SPlayerSettings& settings, const JsonTree& tree);

// Puts "CRC" = the checksum of the tree's "GameData" text (of an empty text when there is
// no "GameData"). False, with the reason, when that text cannot be made.
bool PutProfileChecksum(JsonTree& tree, std::string* error);
// Whether the stored "CRC" (-1 when absent or not a number) differs from the checksum of
// the child `key`'s text. A tree without that child is not corrupted.
bool IsProfileTreeCorrupted(const JsonTree& tree, const std::string& key);

}  // namespace ORN
