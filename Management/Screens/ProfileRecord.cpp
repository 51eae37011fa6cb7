/*
 * Moves settings between their struct and the tree, and computes and checks the checksum of a
 * profile. Settings lie inside "GameData", so they must be written before PutProfileChecksum runs;
 * a later change there would no longer match. "CRC" stands beside "GameData", outside the text it
 * covers.
 */
#include "Management/Screens/ProfileRecord.h"

#include <boost/property_tree/ptree.hpp>

#include "Management/Screens/TreeValues.h"
#include "System/Crc32.h"

namespace ORN {
namespace {

constexpr const char* kSettings = "GameData.Settings.";

std::optional<std::string> Leaf(const JsonTree& tree, const std::string& path) {
  if (const auto value = tree.get_optional<std::string>(path)) return *value;
  return std::nullopt;
}

// The parser returns an optional; a missing or unreadable entry leaves the field untouched. The
// cast lets the integer read for the difficulty go into its enum field.
template <class T, class Parse>
void ReadField(const JsonTree& tree, const char* name, T& field, Parse parse) {
  if (const auto text = Leaf(tree, std::string(kSettings) + name)) {
    if (const auto value = parse(*text)) field = static_cast<T>(*value);
  }
}

}  // namespace

std::uint32_t ComputeCrc(const std::string& text) { return System::Crc32Update(0, text.data(), text.size()); }

void WriteSettings(const SPlayerSettings& settings, JsonTree& tree) {
  // The order of these lines fixes the order of newly created children, and with it the text that
  // is checksummed.
  const std::string base = kSettings;
  tree.put(base + "SoundVolume", FormatTreeFloat(settings.soundVolume_));
  tree.put(base + "VoiceVolume", FormatTreeFloat(settings.voiceVolume_));
  tree.put(base + "MusicVolume", FormatTreeFloat(settings.musicVolume_));
  tree.put(base + "FullScreen", FormatTreeBool(settings.fullScreen_));
  tree.put(base + "CustomCursor", FormatTreeBool(settings.customCursor_));
  tree.put(base + "AspectRatio", FormatTreeBool(settings.aspectRatio_));
  tree.put(base + "Difficulty", std::to_string(static_cast<std::int32_t>(settings.difficulty_)));
}

void ReadSettings(SPlayerSettings& settings, const JsonTree& tree) {
  ReadField(tree, "SoundVolume", settings.soundVolume_, ParseTreeFloat);
  ReadField(tree, "VoiceVolume", settings.voiceVolume_, ParseTreeFloat);
  ReadField(tree, "MusicVolume", settings.musicVolume_, ParseTreeFloat);
  ReadField(tree, "FullScreen", settings.fullScreen_, ParseTreeBool);
  ReadField(tree, "CustomCursor", settings.customCursor_, ParseTreeBool);
  ReadField(tree, "AspectRatio", settings.aspectRatio_, ParseTreeBool);
  ReadField(tree, "Difficulty", settings.difficulty_, ParseTreeInt32);
}

bool PutProfileChecksum(JsonTree& tree, std::string* error) {
  std::string text;
  if (const auto gameData = tree.get_child_optional("GameData")) {
    if (!SerializeJsonText(*gameData, &text, error)) return false;
  }
  // The unsigned checksum is stored through a signed cast: 0xFFFFFFFE becomes "-2".
  // IsProfileTreeCorrupted casts it back before comparing.
  tree.put("CRC", std::to_string(static_cast<std::int32_t>(ComputeCrc(text))));
  return true;
}

bool IsProfileTreeCorrupted(const JsonTree& tree, const std::string& key) {
  // With no readable "CRC" the comparison runs against 0xFFFFFFFF, so any other checksum counts as
  // corrupted.
  std::int32_t stored = -1;
  if (const auto text = Leaf(tree, "CRC")) {
    if (const auto value = ParseTreeInt32(*text)) stored = *value;
  }
  const auto child = tree.get_child_optional(key);
  if (!child) return false;
  std::string text;
  // A subtree that cannot be written as text has no checksum to compare, and is reported as
  // corrupted.
  if (!SerializeJsonText(*child, &text, nullptr)) return true;
  return ComputeCrc(text) != static_cast<std::uint32_t>(stored);
}

}  // namespace ORN
