// The desktop helpers as the game's scripts use them, in a run of the real program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Packs/PackWriter.h"
#include "tests/support/GameRunner.h"
#include "tests/support/TempDir.h"

// Last: Xlib's macros clash with GoogleTest's names.
#include <X11/Xlib.h>
#undef Bool
#undef None

namespace {

using ORN::Test::GameFolder;
using ORN::Test::ReadFile;
namespace fs = std::filesystem;

// The picture the desktop's shape calls for: 4:3 unless 16:10 is strictly nearer.
std::string ExpectedWallpaper() {
  Display* display = XOpenDisplay(nullptr);
  // Without a display there is no shape to judge, and the empty string matches neither picture's
  // text.
  if (!display) return std::string();
  const float ratio = static_cast<float>(DisplayWidth(display, DefaultScreen(display))) /
                      static_cast<float>(DisplayHeight(display, DefaultScreen(display)));
  XCloseDisplay(display);
  // 1280 x 1024 gives 1.25, which is 0.35 from 1.6 but 0.08 from 4:3, so "four by three"; 1920 x
  // 1080 gives 1.78, 0.18 against 0.44, so "sixteen by ten".
  return std::fabs(ratio - 1.6f) < std::fabs(ratio - 4.0f / 3.0f) ? "sixteen by ten" : "four by three";
}

// The ASSERT macros return from the function they stand in, so this one must stay void, and a
// failure ends only the helper: the calling test is marked failed but goes on.
void WriteZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(file.parent_path());
  ORN::Pack::CPackWriter zip;
  ASSERT_TRUE(zip.Open(file, ""));
  for (const auto& [name, bytes] : entries) ASSERT_TRUE(zip.AddEntry(name, bytes, ""));
  ASSERT_TRUE(zip.Close());
}

TEST(DesktopHelpers, ScriptsSaveExtrasRunTheScreenSaverAndAskForTheWallpaper) {
  ORN::Test::TempDir dir;
  GameFolder game{dir.Path()};
  const fs::path documents = dir.Path() / "Documents";
  const fs::path saverOut = dir.Path() / "saver.txt";
  // Both variables must be set before game.Run() for the program to inherit them. The 1 replaces a
  // value already there, such as a developer's own documents folder.
  setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  setenv("ORN_SAVER_OUT", saverOut.c_str(), 1);

  game.Write("assets/Extras/Guide.txt", "guide");
  game.Write("assets/Extras/Sunset_1024x768.jpg", "four by three");
  game.Write("assets/Extras/Sunset_1280x800.jpg", "sixteen by ten");
  WriteZip(game.Path() / "assets/Extras/Bonus.zip", {{"Bonus/Art.txt", "art"}});
  // The "installer" is a shell script that writes its argument count and first argument, so a
  // single -silent leaves "1:-silent" and a newline in saver.txt.
  WriteZip(game.Path() / "assets/Extras/Saver.zip",
           {{"Saver.exe", "#!/bin/sh\necho \"$#:$1\" > \"$ORN_SAVER_OUT\"\n"}});
  game.WriteScript("ApplicationManager.lua", R"lua(
function GetConsoleFontName() return "systemfont" end
App = {}
function App:InitResources() end
function App:SetBackgroundPattern() end
function App:AppFocusWillBeLost() end
function App:AppFocusLost() end
function App:AppFocusGain() end
function App:IsAppFullyInitialized() return true end
function App:StartApplication()
  SaveResourceIntoMyDocumetsFolder("assets/Extras/Guide.txt", "Test Game\\Guide.txt")
  SaveResourceIntoMyDocumetsFolder("assets/Extras/Bonus.zip", "Bonus.ZIP")
  SaveResourceIntoMyDocumetsFolder("assets/Extras/Guide.txt", "../Escaped.txt")
  SetSystemScreenSaver("assets/Extras/Saver.zip")
  SetSystemWallpaper("assets/Extras/Sunset")
  ENGINE:GlobalTimerDoString("ENGINE:Exit()", 0)
end
function GetScriptApplicationManager() return App end
function GetMaxProfilesCount() return 5 end
-- The engine makes the cursors at start-up: these have no pictures, the system shows them.
function RegisterCursors() CursorManager:SetCursorMode(2) end
function CreateCursorAnimation(name) end
function RegisterConsoleCommands() end
)lua");
  const auto run = game.Run();
  ASSERT_FALSE(run.timedOut) << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The Lua string holds one backslash between folder and file; it has to act as a separator here,
  // not become part of a file name.
  EXPECT_EQ(ReadFile(documents / "Test Game/Guide.txt"), "guide");
  EXPECT_EQ(ReadFile(documents / "Bonus/Art.txt"), "art");
  // An archive is unpacked, not copied: its entry lands under its own path, and no file takes the
  // name the script gave.
  EXPECT_FALSE(fs::exists(documents / "Bonus.ZIP"));
  // Seen from Documents, ../Escaped.txt would be this very path.
  EXPECT_FALSE(fs::exists(dir.Path() / "Escaped.txt"));
  EXPECT_EQ(ReadFile(saverOut), "1:-silent\n");
  const fs::path storage = game.StorageFolder();
  EXPECT_FALSE(fs::exists(storage / "Saver.exe")) << "the installer is removed after its run";
  // The script asks for "Sunset" without size or extension, so the text in the saved file tells
  // which of the two pictures was chosen.
  EXPECT_EQ(ReadFile(storage / "Wallpaper.jpg"), ExpectedWallpaper());

  const std::string log = ReadFile(storage / "Log.log");
  EXPECT_NE(log.find("): ../Escaped.txt - can't save into the documents folder: the name must stay inside it.\n"),
            std::string::npos)
      << log;
  // Failing to set the wallpaper is only logged: the picture stays in the storage folder and the
  // exit code is still 0.
  EXPECT_NE(log.find("Error:   " + (storage / "Wallpaper.jpg").generic_string() +
                     " - can't set the desktop wallpaper: this desktop offers programs no common way to set it.\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
}

}  // namespace
