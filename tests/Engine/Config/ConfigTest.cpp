/*
 * Writes small JSON and XML files into the fixture's folder, loads them into the engine and
 * streaming records, and compares the getters with what was written. A load parses the file into
 * one property tree shared by the records, then copies the keys it finds into the record's own
 * fields. The fields therefore outlast the tree's contents: a later load replaces the tree, while
 * a key that is absent or unreadable leaves its field alone. Files that can't be parsed raise
 * Boost's parser errors and must leave the earlier tree in place.
 */
#include <gtest/gtest.h>

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <locale>

#include "Engine/Config/ConfigFileNames.h"
#include "Engine/Config/EngineConfig.h"
#include "Engine/Config/StreamingConfig.h"
#include "tests/Helpers/FileTestSupport.h"
#include "tests/support/SpecialFiles.h"

namespace {

namespace pt = boost::property_tree;
using ORN::SCommonConfig;
using ORN::SEngineConfig;
using ORN::SStreamingConfig;
using ORN::Test::WriteFile;

// Both writers use a fixed file name, so each call replaces the file of the call before; load a
// file before writing the next one of its kind.
class ConfigTest : public ORN::Test::FileHelpersTest {
 protected:
  // Members are pasted in as raw JSON, so strings need their own quotes: "is_ce": true ends up
  // under the path config.is_ce.
  std::filesystem::path Json(const std::string& configMembers) {
    WriteFile(dir / "config.json", "{ \"config\": { " + configMembers + " } }");
    return dir / "config.json";
  }
  // The inner text is pasted unescaped below the root element; an empty text gives a root without
  // children.
  std::filesystem::path Xml(const std::string& inner) {
    WriteFile(dir / "streaming_config.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StreamingServiceConfiguration>" + inner +
                  "</StreamingServiceConfiguration>\n");
    return dir / "streaming_config.xml";
  }
  // Starts from a fresh record, so a key missing from the inner text shows its default. The inner
  // text must hold a SplashScreens element, or the load throws.
  SStreamingConfig LoadStreaming(const std::string& inner) {
    SStreamingConfig config;
    config.Load(Xml(inner));
    return config;
  }
};

TEST_F(ConfigTest, FileNames) {
  EXPECT_EQ(ORN::EngineConfigFileName(), "config.json");
  EXPECT_EQ(ORN::StreamingConfigFileName(), "streaming_config.xml");
  EXPECT_EQ(ORN::CurrentFolderPath(), "./");
}

TEST_F(ConfigTest, EngineRecordReadsEveryKey) {
  SEngineConfig config;
  EXPECT_EQ(config.GetFormat(), SCommonConfig::kJson);
  EXPECT_EQ(config.GetApplicationFolderName(), "Vandrel Studios Application");
  EXPECT_EQ(config.GetStudioFolderName(), "Vandrel Studios");
  EXPECT_FALSE(config.IsPortalBuild() || config.IsSurveyMode() || config.IsCE());
  EXPECT_FALSE(config.IsAspectRatioCorrectedByDefault());

  // The property tree keeps scalars as text, which is why the quoted "1" is as good a bool as the
  // bare true.
  config.Load(Json(
      "\"application_folder_name\": \"Harbour Lights\", \"studio_folder_name\": \"Caf\xC3\xA9 Games\","
      "\"is_portal_build\": true, \"is_survey_mode\": \"1\", \"is_ce\": false, \"aspect_ratio_correction\": true"));
  EXPECT_EQ(config.GetPath(), dir / "config.json");
  EXPECT_EQ(config.GetApplicationFolderName(), "Harbour Lights");
  // The file is UTF-8: its two bytes C3 A9 become the single byte E9.
  EXPECT_EQ(config.GetStudioFolderName(), "Caf\xE9 Games");  // Windows-1252 inside the engine
  EXPECT_TRUE(config.IsPortalBuild());
  EXPECT_TRUE(config.IsSurveyMode());
  EXPECT_FALSE(config.IsCE());
  EXPECT_TRUE(config.IsAspectRatioCorrectedByDefault());
}

TEST_F(ConfigTest, MissingKeysKeepTheirValues) {
  SEngineConfig config;
  config.Load(Json("\"is_ce\": true"));
  EXPECT_TRUE(config.IsCE());
  EXPECT_EQ(config.GetApplicationFolderName(), "Vandrel Studios Application");
  EXPECT_EQ(config.GetStudioFolderName(), "Vandrel Studios");
  EXPECT_FALSE(config.IsPortalBuild());
  // This file has no is_ce, so the true read by the first load must survive in the field although
  // the tree was replaced.
  config.Load(Json("\"is_portal_build\": true"));
  EXPECT_TRUE(config.IsCE());
  EXPECT_TRUE(config.IsPortalBuild());
}

TEST_F(ConfigTest, OnlyTrueFalseOneAndZeroAreBools) {
  const struct {
    const char* json;
    bool expected;
  } cases[] = {{"true", true},     {"\"true\"", true},   {"1", true},      {"\"1\"", true},
               {"false", false},   {"0", false},         {"\"yes\"", false}, {"\"TRUE\"", false},
               {"2", false},       {"\"\"", false},      {"\"1x\"", false}, {"{}", false}};
  for (const auto& c : cases) {
    // A new record starts with is_ce false, so a refused value looks the same here as a real
    // false. The load over an earlier true, after the loop, tells the two apart.
    SEngineConfig config;
    config.Load(Json(std::string("\"is_ce\": ") + c.json));
    EXPECT_EQ(config.IsCE(), c.expected) << c.json;
  }
  SEngineConfig config;
  config.Load(Json("\"is_ce\": true"));
  config.Load(Json("\"is_ce\": \"yes\""));
  EXPECT_TRUE(config.IsCE());  // an unreadable value keeps the one before
}

TEST_F(ConfigTest, ByteOrderMarkIsAccepted) {
  // Written directly, since the mark must be the first three bytes of the file, before the brace
  // that Json writes.
  WriteFile(dir / "config.json", "\xEF\xBB\xBF{\"config\": {\"is_ce\": true}}");
  SEngineConfig config;
  config.Load(dir / "config.json");
  EXPECT_TRUE(config.IsCE());
}

TEST_F(ConfigTest, MissingOrMalformedFileRaisesTheReadersError) {
  SEngineConfig config;
  // Caught by hand instead of with EXPECT_THROW because the message and file name are checked too;
  // ADD_FAILURE covers a load that returns normally.
  try {
    config.Load(dir / "config.json");
    ADD_FAILURE() << "no error";
  } catch (const pt::json_parser_error& error) {
    EXPECT_EQ(error.message(), "cannot open file");
    EXPECT_EQ(error.filename(), (dir / "config.json").generic_string());
  }
  EXPECT_NE(Log().find("Error:   Configuration file can't be read: "), std::string::npos) << Log();

  config.Load(Json("\"is_ce\": true"));
  WriteFile(dir / "config.json", "{\n \"config\": { \"is_ce\": false,\n");
  try {
    config.Load(dir / "config.json");
    ADD_FAILURE() << "no error";
  } catch (const pt::json_parser_error& error) {
    EXPECT_EQ(error.filename(), (dir / "config.json").generic_string());
    EXPECT_EQ(error.line(), 3u);
  }
  // The shared tree still holds the last file that was read.
  EXPECT_TRUE(config.GetBool("config.is_ce", false));
}

TEST_F(ConfigTest, WrongFormatIsReportedAndReadsNothing) {
  SCommonConfig config(7);
  // The file itself is valid, so the format number alone causes the report; no exception is
  // expected.
  config.Load(Json("\"is_ce\": true"));
  EXPECT_TRUE(Reported("Wrong configuration format has been specified!")) << Log();
  EXPECT_EQ(failures, 1);
}

TEST_F(ConfigTest, StreamingRecordDefaults) {
  const SStreamingConfig config;
  EXPECT_EQ(config.GetFormat(), SCommonConfig::kXml);
  EXPECT_EQ(config.GetFPS(), 60);
  EXPECT_FALSE(config.IsForceCustomCursor());
  EXPECT_TRUE(config.IsLoggingEnabled());
  EXPECT_TRUE(config.GetSplashScreens().empty());
  EXPECT_EQ(config.GetLogFilePath(), "");
  EXPECT_EQ(config.GetCachedFilePath(), "");
  EXPECT_TRUE(config.IsOptionsMenuButtonEnabled() && config.IsSoundVolumeEnabled() && config.IsMusicVolumeEnabled() &&
              config.IsVoiceVolumeEnabled() && config.IsUseCustomCursorEnabled() && config.IsFullScreenEnabled() &&
              config.IsAspectRatioEnabled() && config.IsChangeModeEnabled() && config.IsExternalLinksEnabled());
}

TEST_F(ConfigTest, StreamingRecordReadsEveryKey) {
  // Each value differs from its default, for example FPS 30 against 60, so a key that was not read
  // shows up as a mismatch.
  const SStreamingConfig config = LoadStreaming(
      "<UserInterfaceConfiguration>"
      "<OptionsMenuButtonEnabled>false</OptionsMenuButtonEnabled><SoundVolumeEnabled>0</SoundVolumeEnabled>"
      "<MusicVolumeEnabled>false</MusicVolumeEnabled><VoiceVolumeEnabled>false</VoiceVolumeEnabled>"
      "<UseCustomCursorEnabled>false</UseCustomCursorEnabled><FullScreenEnabled>false</FullScreenEnabled>"
      "<AspectRatioEnabled>false</AspectRatioEnabled><ChangeModeEnabled>false</ChangeModeEnabled>"
      "<ExternalLinksEnabled>false</ExternalLinksEnabled></UserInterfaceConfiguration>"
      "<FPS>30</FPS><ForceCustomCursor>true</ForceCustomCursor>"
      "<SplashScreens><Splash>studio</Splash><Logo>publisher</Logo><Splash>engine</Splash></SplashScreens>"
      "<Logs><LoggingEnabled>false</LoggingEnabled><LogFilePath>/var/log/game.log</LogFilePath>"
      "<CachedFilePath>cache/game.log</CachedFilePath></Logs>");
  // Joined with ||, so a single flag left at its default of true fails the check.
  EXPECT_FALSE(config.IsOptionsMenuButtonEnabled() || config.IsSoundVolumeEnabled() || config.IsMusicVolumeEnabled() ||
               config.IsVoiceVolumeEnabled() || config.IsUseCustomCursorEnabled() || config.IsFullScreenEnabled() ||
               config.IsAspectRatioEnabled() || config.IsChangeModeEnabled() || config.IsExternalLinksEnabled());
  EXPECT_EQ(config.GetFPS(), 30);
  EXPECT_TRUE(config.IsForceCustomCursor());
  // The list follows document order and takes an element whatever its name: Logo counts like
  // Splash.
  EXPECT_EQ(config.GetSplashScreens(), (std::vector<std::string>{"studio", "publisher", "engine"}));
  EXPECT_FALSE(config.IsLoggingEnabled());
  EXPECT_EQ(config.GetLogFilePath(), "/var/log/game.log");
  EXPECT_EQ(config.GetCachedFilePath(), "cache/game.log");
}

TEST_F(ConfigTest, SplashScreenListTakesOnlyChildElements) {
  // An empty element, in either spelling, is present and gives an empty list; only a missing one
  // ends the load.
  EXPECT_TRUE(LoadStreaming("<SplashScreens></SplashScreens>").GetSplashScreens().empty());
  EXPECT_TRUE(LoadStreaming("<SplashScreens/>").GetSplashScreens().empty());
  // Boost's XML reader puts attributes into a child node of their own, and can do so with
  // comments. Neither may become a splash screen entry, so only "a" remains.
  EXPECT_EQ(LoadStreaming("<SplashScreens kind=\"x\"><!-- first --><A>a</A></SplashScreens>").GetSplashScreens(),
            std::vector<std::string>{"a"});
}

TEST_F(ConfigTest, StreamingFileWithoutSplashScreensEndsTheLoad) {
  SStreamingConfig config;
  // The XML is well formed, so the error is the tree's missing path and not a parser error.
  EXPECT_THROW(config.Load(Xml("<FPS>30</FPS>")), pt::ptree_bad_path);
  try {
    config.Load(Xml(""));
  } catch (const pt::ptree_bad_path& error) {
    EXPECT_EQ(std::string(error.what()), "No such node (StreamingServiceConfiguration.SplashScreens)");
  }
}

TEST_F(ConfigTest, FrameRateMustBeAWholeNumber) {
  // Surrounding blanks are accepted, and so is a negative number: no range is enforced. Text left
  // over after the digits, as in 30.5, or a value beyond int, as in 99999999999, leaves the
  // default of 60.
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"30", 30}, {" 25 ", 25}, {"-1", -1}, {"30.5", 60}, {"thirty", 60}, {"", 60}, {"99999999999", 60},
               {"1.000", 60}};
  // Parsing ignores the process locale, even one that groups digits with ".".
  struct SGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: under this locale a stream could take "1.000" for 1000, where 60 is
    // expected.
    std::string do_grouping() const override { return "\3"; }
  };
  // The locale owns the facet and deletes it. The previous locale is kept because the global one
  // applies to the whole process.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new SGrouping));
  for (const auto& c : cases) {
    EXPECT_EQ(LoadStreaming(std::string("<FPS>") + c.text + "</FPS><SplashScreens/>").GetFPS(), c.expected) << c.text;
  }
  // EXPECT_EQ does not leave the function on a mismatch, so the locale is restored and later tests
  // are not affected.
  std::locale::global(previous);
}

TEST_F(ConfigTest, MalformedXmlRaisesTheReadersError) {
  // FPS is never closed by a tag of its own.
  WriteFile(dir / "streaming_config.xml", "<StreamingServiceConfiguration><FPS>30</StreamingServiceConfiguration>");
  SStreamingConfig config;
  try {
    config.Load(dir / "streaming_config.xml");
    ADD_FAILURE() << "no error";
  } catch (const pt::xml_parser_error& error) {
    EXPECT_EQ(error.filename(), (dir / "streaming_config.xml").generic_string());
  }
  // A missing file raises the same type as a malformed one, so one handler serves both.
  EXPECT_THROW(config.Load(dir / "missing.xml"), pt::xml_parser_error);
}

TEST_F(ConfigTest, FilesNestedThousandsDeepAreRefusedLikeMalformedOnes) {
  // The readers recurse once a level: such a file would overflow the stack.
  WriteFile(dir / "config.json", "{\"config\": " + std::string(200000, '['));
  SEngineConfig engine;
  try {
    engine.Load(dir / "config.json");
    ADD_FAILURE() << "no error";
  } catch (const pt::json_parser_error& error) {
    // The brackets are also never closed, which would be a syntax error. This message shows that
    // the depth check refused the file first.
    EXPECT_EQ(error.message(), "nested more than 256 levels deep");
  }
  std::string elements;
  for (int i = 0; i < 100000; ++i) elements += "<a>";
  SStreamingConfig streaming;
  EXPECT_THROW(streaming.Load(Xml(elements)), pt::xml_parser_error);
  // Nesting that a real file has is read as before.
  engine.Load(Json("\"list\": [[[1]]], \"is_ce\": true"));
  // Two objects and three arrays make five levels, far below 256; the load also shows that the
  // record still works after a refusal.
  EXPECT_TRUE(engine.IsCE());
}

// A file far larger than any configuration is refused unread, as a damaged one is, with its
// size; the records keep what was read before.
TEST_F(ConfigTest, FilesFarTooLargeAreRefusedWithTheirSize) {
  SEngineConfig engine;
  engine.Load(Json("\"is_ce\": true"));
  SStreamingConfig streaming;
  // Pointers to the common base let one loop cover both formats.
  const struct {
    SCommonConfig* record;
    std::filesystem::path file;
  } cases[] = {{&engine, dir / "huge.json"}, {&streaming, dir / "huge.xml"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    ORN::Test::MakeSparseFile(c.file);
    // The sizes are 64 GiB (2^36 bytes) and the bound of 4 MiB (2^22 bytes). The file is sparse,
    // so its length takes up next to no disk space.
    const std::string message = "cannot read file: File too large: 68719476736 bytes, more than the 4194304 bytes "
                                "such a file may hold";
    try {
      c.record->Load(c.file);
      ADD_FAILURE() << "no error";
    } catch (const pt::file_parser_error& error) {
      // Caught as file_parser_error, the base of Boost's JSON and XML parser errors, so the check
      // fits either record.
      EXPECT_EQ(error.message(), message);
      EXPECT_EQ(error.filename(), c.file.generic_string());
    }
    EXPECT_NE(Log().find("Error:   Configuration file can't be read: " + c.file.generic_string() + ": " + message),
              std::string::npos)
        << Log();
    EXPECT_TRUE(engine.IsCE());
  }
}

TEST_F(ConfigTest, RecordsShareOneTree) {
  SEngineConfig engine;
  engine.Load(Json("\"is_ce\": true"));
  EXPECT_EQ(engine.GetString("config.is_ce", "none"), "true");
  // The returned record is dropped at once, yet its file stays in the tree: the tree does not
  // belong to the record that loaded it.
  LoadStreaming("<FPS>30</FPS><SplashScreens/>");
  // The load replaces the whole tree and merges nothing, so the engine's key is gone and the
  // engine record can read the streaming FPS.
  EXPECT_EQ(engine.GetString("config.is_ce", "none"), "none");
  EXPECT_EQ(engine.GetInt("StreamingServiceConfiguration.FPS", 0), 30);
}

}  // namespace
