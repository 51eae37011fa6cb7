// Screens: fades, closing, the focus moving between screens through the screen manager,
// and scripts that destroy screens from inside their own notifications.

#include "Audio/Track.h"
#include "Management/Timer/Timer.h"
#include "tests/Engine/Screens/ScreenHarness.h"

namespace {

using ORN::CScreenObject;
using ORN::Test::Events;
using ORN::Test::JoinedEvents;

class Screens : public ORN::Test::ScreenHarness {
 protected:
  CScreenObject* Screen(const std::string& name) const { return Find<CScreenObject>(name); }
  std::string Opacity(const std::string& screen) { return Eval("string.format('%.1f', " + screen + ":GetOpacity())"); }
};

TEST_F(Screens, FadesMoveTheOpacityByTheMultiplierPerSecond) {
  Run("s = CreateTestScreen('s'); child = CreateTestWidget('child'); child:AttachTo(s)");
  Frame();
  // From 1 a fade-in ends at the next update.
  Run("s:ScreenShow()");
  Frame();
  EXPECT_EQ(Opacity("s"), "1.0");
  // Hiding fades out; the children stop at once, the screen hides and pauses at 0.
  Run("s:ScreenHide()");
  EXPECT_EQ(Eval("child:IsPaused()"), "true");
  Frame(5);
  EXPECT_EQ(Opacity("s"), "0.5");
  // Shown again before the end: back from where it stands, never hidden.
  Run("s:ScreenShow(); s:SetFadeSpeedMultiplier(2)");
  EXPECT_EQ(Eval("child:IsPaused()"), "false");
  Frame(2);
  EXPECT_EQ(Opacity("s"), "0.9");
  Run("s:ScreenHide()");
  Frame(4);
  EXPECT_EQ(Opacity("s"), "0.1");
  EXPECT_EQ(Eval("s:IsHidden() or s:IsPaused()"), "false");
  Frame();
  EXPECT_EQ(Eval("s:IsHidden() and s:IsPaused()"), "true");
  // Shown after it paused itself: the fade-in runs from 0.
  Run("s:Show()");
  EXPECT_EQ(Eval("s:IsHidden() or s:IsPaused() or child:IsPaused()"), "false");
  Frame(3);
  EXPECT_EQ(Opacity("s"), "0.6");
  // A multiplier of 0 never ends a fade.
  Run("s:SetFadeSpeedMultiplier(0); s:ScreenHide()");
  Frame(20);
  EXPECT_EQ(Opacity("s"), "0.6");
  EXPECT_EQ(Eval("s:IsDestroy()"), "false");
  EXPECT_EQ(failures, 0);
}

TEST_F(Screens, TheFocusMovesBetweenScreensThroughTheStack) {
  Run("a = CreateTestScreen('a'); b = CreateTestScreen('b')");
  Run("SM:SetCurrentScreen(a); SM:SetCurrentScreen(b); SM:SetCurrentScreen(a)");
  EXPECT_EQ(JoinedEvents(), "a:gain | a:lost | b:gain | b:lost | a:gain");
  EXPECT_EQ(screens.GetScreens(), (std::vector<CScreenObject*>{Screen("a"), Screen("b"), Screen("a")}));
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == a"), "true");
  EXPECT_EQ(Eval("b:IsPaused()"), "true");  // out of focus

  // Making the current screen current again changes nothing; nil leaves no current screen.
  Events().clear();
  Run("SM:SetCurrentScreen(a); SM:SetCurrentScreen(nil)");
  EXPECT_EQ(JoinedEvents(), "a:lost");
  EXPECT_EQ(Eval("SM:GetCurrentScreen()"), "nil");
  EXPECT_EQ(screens.GetScreens().size(), 3u);

  // Removing a erases both of its entries and makes b current.
  Run("SM:SetCurrentScreen(a)");
  Events().clear();
  screens.RemoveScreen(Screen("a"));
  EXPECT_EQ(JoinedEvents(), "a:removed | a:lost | b:gain");
  EXPECT_EQ(screens.GetScreens(), (std::vector<CScreenObject*>{Screen("b")}));
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == b"), "true");
  EXPECT_FALSE(Screen("a")->HasDestroyCallback());
  EXPECT_EQ(failures, 0);
}

TEST_F(Screens, ADestroyedScreenLeavesTheStack) {
  Run("a = CreateTestScreen('a'); b = CreateTestScreen('b'); c = CreateTestScreen('c')\n"
      "SM:SetCurrentScreen(a); SM:SetCurrentScreen(b); SM:SetCurrentScreen(c)");
  Frame();
  // Not current: erased, told, and the current screen keeps the focus.
  Events().clear();
  Run("b:Destroy()");
  EXPECT_EQ(JoinedEvents(), "b:removed");
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == c"), "true");

  // Closing the current screen: at the end of its fade-out the one below takes over in the
  // same frame. Losing the focus meanwhile does not pause a closing screen.
  Run("c:ScreenDestroy()");
  Events().clear();
  Screen("c")->OnLostFocus();
  EXPECT_EQ(Eval("c:IsPaused()"), "false");
  int frames = 0;
  while (Eval("c:IsVisible()") == "true" && frames < 20) {
    Frame();
    ++frames;
  }
  EXPECT_GE(frames, 10);  // a second
  EXPECT_LE(frames, 11);
  EXPECT_EQ(JoinedEvents(), "c:lost | c:removed | c:lost | a:gain");
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == a"), "true");
  Run("SM:SetCurrentScreen(c)");  // destroyed: refused
  EXPECT_TRUE(Reported("A destroyed screen cannot be made current - c"));
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == a"), "true");

  // The only screen left goes: no current screen, an empty stack.
  Events().clear();
  Run("a:Destroy()");
  EXPECT_EQ(JoinedEvents(), "a:removed");
  EXPECT_EQ(Eval("SM:GetCurrentScreen()"), "nil");
  EXPECT_TRUE(screens.GetScreens().empty());
  Frame(2);
  EXPECT_TRUE(objects.GetObjects().empty());
  EXPECT_EQ(failures, 1);
}

TEST_F(Screens, ScreensMayDestroyThemselvesAndOthersFromTheirNotifications) {
  // a destroys itself when it loses the focus; b, removed, destroys its parent screen p
  // (and so the child screen k that is current); nothing is left current.
  Run("p = CreateTestScreen('p'); k = CreateTestScreen('k'); k:AttachTo(p)\n"
      "a = CreateTestScreen('a'); b = CreateTestScreen('b')\n"
      "function Hook(screen, event)\n"
      "  if screen == a and event == 'lost' then a:Destroy() end\n"
      "  if screen == b and event == 'removed' then p:Destroy() end\n"
      "end\n"
      "SM:SetCurrentScreen(p); SM:SetCurrentScreen(k); SM:SetCurrentScreen(a); SM:SetCurrentScreen(b)");
  Frame();
  EXPECT_EQ(Eval("a:IsVisible()"), "false");
  EXPECT_EQ(Eval("SM:GetCurrentScreen() == b"), "true");
  Run("b:Destroy()");
  EXPECT_EQ(Eval("SM:GetCurrentScreen()"), "nil");
  EXPECT_TRUE(screens.GetScreens().empty());
  Frame(2);
  EXPECT_TRUE(objects.GetObjects().empty());
  EXPECT_TRUE(objects.GetFocusStack().empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(Screens, TheTimerTicksWithTheScreenAndStopsWithItsFocus) {
  Run("a = CreateTestScreen('a'); b = CreateTestScreen('b'); SM:SetCurrentScreen(a)");
  int ticks = 0;
  Screen("a")->GetTimer()->AddCallback([&] { ++ticks; }, 0.0f, 0.0f);
  Frame(3);
  EXPECT_EQ(ticks, 2);  // joined at the end of the first update
  Run("SM:SetCurrentScreen(b)");
  EXPECT_TRUE(Screen("a")->GetTimer()->IsPaused());
  Frame(3);
  EXPECT_EQ(ticks, 2);
  Run("SM:SetCurrentScreen(a)");
  Frame();
  EXPECT_EQ(ticks, 3);
}

TEST_F(Screens, SoundHandlesPauseWithTheScreenAndGoWithIt) {
  Run("AM:LoadSound('s', [[" + ORN::Test::WriteTone(dir / "s.wav", 5.0) + "]])\n"
      "AM:LoadAmbientSound('a', [[" + ORN::Test::WriteTone(dir / "a.ogg", 5.0) + "]])\n"
      "AM:LoadMusic('m', [[" + ORN::Test::WriteTone(dir / "m.ogg", 5.0) + "]])\n"
      "screen = CreateTestScreen('screen')\n"
      "s = screen:CreateSound('s'); a = screen:CreateAmbientSound('a'); m = screen:CreateMusic('m')\n"
      "s:PlaySound(); a:PlayAmbientSound(false); m:PlayMusic(false)");
  Frame(2);
  const char* playing = "table.concat({tostring(s:IsPlaying()), tostring(a:IsPlaying()), tostring(m:IsPlaying())}, ' ')";
  EXPECT_EQ(Eval(playing), "true true true");
  // Pausing the screen pauses its sounds and ambient sounds, not its music.
  Run("screen:Stop()");
  EXPECT_EQ(Eval(playing), "false false true");
  Run("screen:Go()");
  EXPECT_EQ(Eval(playing), "true true true");
  // Hiding it pauses all three.
  Run("screen:ScreenHide()");
  EXPECT_EQ(Eval(playing), "false false false");
  Run("screen:ScreenShow()");
  EXPECT_EQ(Eval(playing), "true true true");

  // Handles of one name: the first is found, the one given is destroyed; one of another
  // screen is left alone.
  Run("second = screen:CreateSound('s'); screen:DestroySound(second)\n"
      "elsewhere = CreateTestScreen('elsewhere'):CreateSound('s'); screen:DestroySound(elsewhere)");
  EXPECT_EQ(Eval("screen:GetSound('s') == s and screen:HasSound('s')"), "true");
  EXPECT_EQ(Eval("pcall(second.IsPlaying, second)"), "false");
  EXPECT_EQ(Eval("elsewhere:GetName()"), "s");
  EXPECT_EQ(Eval("screen:GetMusic('s')"), "nil");
  EXPECT_TRUE(Reported("s - music with this name isn't exists."));
  Run("screen:DestroyAmbientSounds()");
  EXPECT_EQ(Eval("screen:HasAmbientSound('a')"), "false");

  // The screen's end takes its handles, and their tracks stop.
  Run("screen:Destroy()");
  EXPECT_EQ(Eval("pcall(s.IsPlaying, s) or pcall(m.IsPlaying, m)"), "false");
  EXPECT_FALSE(audio.LookUpTrack(ORN::ETrackList::Sounds, "s")->IsPlaying());
  EXPECT_EQ(failures, 1);
}

}  // namespace
