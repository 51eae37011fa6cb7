// The settings file: read in every type (which must leave the file as it was), then
// written (a file that does not parse, or whose shape is in the way, is kept aside first),
// and every value written must read back.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "fuzz/FuzzSupport.h"
#include "lle/lleSettingsFile.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A folder of its own for every input, so that the copies kept aside do not pile up.
  const std::filesystem::path folder = ORN::Fuzz::ScratchPath("settings");
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directory(folder, error);
  const std::string input = ORN::Fuzz::Text(data, size);
  const std::string path = ORN::Fuzz::WriteScratchFile("settings/config.json", input).string();
  lleSettingsFile settings;
  settings.SetPath(path);
  settings.GetInt("Layout", "FullScreen", 1);
  settings.GetFloat("Configuration", "SoundVolume", 0.5f);
  settings.GetString("Configuration", "Name", "");
  settings.GetInt("Layout", "x", 5);
  Require(Bytes(path) == input);
  settings.SetInt("Layout", "x", 100);
  Require(settings.GetInt("Layout", "x", 5) == 100);
  settings.SetString("Configuration", "Name", "caf\xE9");
  Require(settings.GetString("Configuration", "Name", "") == "caf\xE9");
  settings.SetFloat("Layout.x", "deeper", 0.25f);  // the value "Layout.x" is in the way now
  Require(settings.GetFloat("Layout.x", "deeper", 0.5f) == 0.25f);
  Require(settings.GetString("Configuration", "Name", "") == "caf\xE9");
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  seeds.Add("settings.json",
            "{\n    \"Layout\": {\n        \"FullScreen\": \"0\",\n        \"x\": \"120\",\n        \"y\": \"-40\"\n"
            "    },\n    \"Configuration\": {\n        \"SoundVolume\": \"0.25\",\n        \"MusicVolume\": \"1e-3\",\n"
            "        \"Name\": \"caf\\u00e9 \\\"quoted\\\" \\\\\"\n    },\n    \"Debug\": {\n        \"AutoShowLogFileOnFailure\": \"1\"\n"
            "    }\n}\n");
  seeds.Add("nested.json", R"({"Layout": {"x": {"deep": "1"}, "y": [1, 2, 3], "z": 7, "w": true, "v": null}})");
  seeds.Add("broken.json", R"({"Layout": {"x": "3"} "Configuration": {"MusicVolume": "0.2"}})");
  seeds.Add("empty.json", "");
  seeds.Add("deep.json", "{\"Layout\": " + std::string(300, '[') + std::string(300, ']') + "}");
  seeds.Add("bom.json", "\xEF\xBB\xBF{\"Layout\": {\"x\": \"1\"}}");
}
