// The streaming configuration "streaming_config.xml".

#include <boost/property_tree/exceptions.hpp>
#include <string>

#include "Engine/Config/StreamingConfig.h"
#include "fuzz/FuzzSupport.h"

// Loads a streaming configuration from the input, passed through a scratch file because the loader
// takes a path. Each input gets a fresh configuration object, so nothing carries over between
// runs. Errors of the property tree library count as a normal outcome; an exception of another
// type leaves the function and ends the run as a failure. The seeds start from a full document and
// then vary one or two features of it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = ORN::Fuzz::WriteScratchFile("streaming_config.xml", ORN::Fuzz::Text(data, size));
  ORN::SStreamingConfig config;
  try {
    config.Load(path);
  } catch (const boost::property_tree::ptree_error&) {
    // A file that does not parse, or has no SplashScreens element, raises the property
    // tree's error, as specified.
  }
  return 0;
}

void ORN::Fuzz::WriteSeeds(CSeedWriter& seeds) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StreamingServiceConfiguration>\n";
  const std::string tail = "</StreamingServiceConfiguration>\n";
  // Flags are spelled both as words and as digits, and the texts include a character reference, an
  // entity, a CDATA section and a comment between two splashes.
  seeds.Add("full.xml", head +
                            "  <UserInterfaceConfiguration>\n    <OptionsMenuButtonEnabled>false</OptionsMenuButtonEnabled>\n"
                            "    <SoundVolumeEnabled>0</SoundVolumeEnabled>\n    <MusicVolumeEnabled>true</MusicVolumeEnabled>\n"
                            "    <FullScreenEnabled>1</FullScreenEnabled>\n  </UserInterfaceConfiguration>\n"
                            "  <FPS>30</FPS>\n  <ForceCustomCursor>true</ForceCustomCursor>\n"
                            "  <SplashScreens>\n    <Splash>assets/Texture/Logo/one.png</Splash>\n"
                            "    <!-- a comment -->\n    <Splash name=\"x\">Caf&#233; &amp; two</Splash>\n  </SplashScreens>\n"
                            "  <Logs>\n    <LoggingEnabled>true</LoggingEnabled>\n    <LogFilePath>C:\\logs\\game.log</LogFilePath>\n"
                            "    <CachedFilePath><![CDATA[cache <here>]]></CachedFilePath>\n  </Logs>\n" +
                            tail);
  seeds.Add("no-splash.xml", head + "  <FPS>abc</FPS>\n" + tail);
  // The element is present but has no children, unlike the seed above, where it is missing.
  seeds.Add("empty-splash.xml", head + "  <SplashScreens/>\n" + tail);
  std::string deep;
  // The 300 tags are never closed, so the closing root tag in the tail does not match the
  // innermost one.
  for (int i = 0; i < 300; ++i) deep += "<a>";
  seeds.Add("deep.xml", head + deep + tail);
  seeds.Add("broken.xml", head + "  <FPS>30</FP>\n");
}
