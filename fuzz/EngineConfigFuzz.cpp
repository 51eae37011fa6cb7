// The configuration file "config.json".

#include <boost/property_tree/exceptions.hpp>
#include <string>

#include "Engine/Config/EngineConfig.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = ORN::Fuzz::WriteScratchFile("config.json", ORN::Fuzz::Text(data, size));
  ORN::SEngineConfig config;
  try {
    config.Load(path);
    config.GetStringList("config", {});
  } catch (const boost::property_tree::ptree_error&) {
    // A file that does not parse, and a list asked of a key that is missing, raise the
    // property tree's errors, as specified.
  }
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  seeds.Add("sample.json", ReadSourceFile("game/config.json"));
  seeds.Add("every-key.json",
            "\xEF\xBB\xBF{\"config\": {\"application_folder_name\": \"Caf\xC3\xA9\", \"studio_folder_name\": \"S\\u00e9\","
            " \"is_portal_build\": true, \"is_survey_mode\": \"1\", \"is_ce\": 0, \"pack_password\": \"secret\","
            " \"aspect_ratio_correction\": \"1\","
            " \"list\": [\"a\", \"b\"]}}");
  seeds.Add("odd-types.json", R"({"config": {"is_ce": "maybe", "is_portal_build": [1], "application_folder_name": {"x": 1}}})");
  seeds.Add("deep.json", "{\"config\": " + std::string(300, '[') + std::string(300, ']') + "}");
  seeds.Add("broken.json", R"({"config": {"is_ce": true,)");
}
