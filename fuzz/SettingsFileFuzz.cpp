// The settings file: read in every type, then written (a file that does not parse is
// moved aside first), then read again.

#include <string>

#include "fuzz/FuzzSupport.h"
#include "lle/lleSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ORN::Fuzz::WriteScratchFile("config.json", ORN::Fuzz::Text(data, size)).string();
  lleSettingsFile settings;
  settings.SetPath(path);
  settings.GetInt("Layout", "FullScreen", 1);
  settings.GetFloat("Configuration", "SoundVolume", 0.5f);
  settings.GetString("Configuration", "Name", "");
  settings.GetInt("Layout", "x", 5);
  settings.SetInt("Layout", "x", 100);
  settings.SetString("Configuration", "Name", "caf\xE9");
  settings.GetInt("Layout", "x", 5);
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
