// The script class "CEffector": scripts build, play and lose effectors, pass lists of
// points that the builders extend, and delete effectors or their objects from callbacks
// that run in the middle of an effector's work.

#include <string>

#include "Engine/Effectors/Effector.h"
#include "tests/Engine/ObjectTestSupport.h"

namespace {

class EffectorScripts : public ORN::Test::ObjectTest {
 protected:
  EffectorScripts() : ObjectTest({{"CEffector", &ORN::CEffector::RegisterScriptApi}}) {}
};

TEST_F(EffectorScripts, AScriptPlaysAnEffectorThatDeletesItselfAtItsEnd) {
  Run("o = CreateObject('o', nil)\n"
      "e = o:CreateEffector()\n"
      "e:SetName('mover')\n"
      "e:AddKey(0, 0, 0); e:AddKey(0, 1, 10); e:AddKey(3, 0, 0.2); e:AddKey(3, 1, 0.8)\n"
      "e:SetSmoothMode(3, false)\n"
      "e:SetSpeed(2)\n"
      "e:Play()");
  manager.Update(0.0f);
  manager.Update(0.25f);
  EXPECT_EQ(Eval("o:GetX()"), "5");
  EXPECT_EQ(Eval("o:GetOpacity() < 0.3"), "true");  // a stepped track holds its key
  EXPECT_EQ(Eval("o:GetEffector('mover') == e"), "true");
  EXPECT_EQ(Eval("e:GetName() .. e:GetSpeed() .. e:GetTotalTime()"), "mover21");
  EXPECT_EQ(Eval("tostring(e:IsSmoothMode(3)) .. tostring(e:IsSmoothMode(0)) .. tostring(e:IsDestroysOnEnd())"),
            "falsetruetrue");
  manager.Update(0.5f);
  EXPECT_EQ(Eval("o:GetX()"), "10");
  EXPECT_EQ(Eval("o:IsEffectorExists('mover')"), "false");
  for (const char* use : {"e:GetName()", "e:Play()", "e:AddKey(0, 1, 1)", "o:DestroyEffector(e)"}) {
    EXPECT_EQ(Eval(use), "error: object no longer exists") << use;
  }
  EXPECT_EQ(Eval("e == e"), "true");
  EXPECT_EQ(failures, 0);
}

TEST_F(EffectorScripts, PropertyNumbersOutsideTheSevenTracksAreRefused) {
  Run("o = CreateObject('o', nil)\n"
      "e = o:CreateEffector()");
  for (const char* call : {"e:AddKey(7, 1, 1)", "e:AddKey(-1, 1, 1)", "e:SetSmoothMode(99, false)",
                           "e:IsSmoothMode(-2147483648)", "e:AddHarmoniouslyChangingLoopPropertyKeys(7, 0, 1, 1, 4)",
                           "o:EraseEffectorsPropertyKeys(1000000)"}) {
    Run(call);
  }
  for (const char* report : {"No such effector property - 7", "No such effector property - -1",
                             "No such effector property - 99", "No such effector property - -2147483648",
                             "No such effector property - 1000000"}) {
    EXPECT_TRUE(Reported(report)) << report << "\n" << Log();
  }
  EXPECT_EQ(Eval("e:IsSmoothMode(7)"), "false");
  EXPECT_EQ(Eval("e:GetTotalTime()"), "0");  // nothing was added
}

TEST_F(EffectorScripts, TheChainBuilderExtendsTheScriptsOwnList) {
  Run("o = CreateObject('o', nil)\n"
      "e = o:CreateEffector()\n"
      "points = vector_vector()\n"
      "points:push_back(Vector(0, 0)); points:push_back(Vector(30, 60))\n"
      "e:AddInterpolatedPositionKeysEx(points, 4, 2, 0)\n"
      "e:AddInterpolatedPositionKeys(Vector(0, 0), Vector(0, 0), Vector(1, 1), Vector(1, 1), -1, 5, 0)\n"
      "e:Play()");
  EXPECT_EQ(Eval("points:size()"), "4");
  EXPECT_EQ(Eval("points:get(1).x .. ',' .. points:get(2).y"), "10,40");
  EXPECT_EQ(Eval("e:GetTotalTime()"), "2");  // the refused call added nothing
  EXPECT_TRUE(Reported("-1 - key count should be from 0 to 16777216.")) << Log();
  manager.Update(0.0f);
  manager.Update(0.5f);
  manager.Update(0.5f);
  EXPECT_EQ(Eval("o:GetX() .. ',' .. o:GetY()"), "15,30");
}

TEST_F(EffectorScripts, CallbacksMayDeleteEffectorsAndTheirObjectsAtAnyPoint) {
  Run(
      // The object's callback destroys it while its effector moves it.
      "a = CreateObject('a', nil); ea = a:CreateEffector()\n"
      "ea:AddKey(0, 0, 0); ea:AddKey(0, 1, 10); ea:AddKey(1, 0, 0); ea:AddKey(1, 1, 10)\n"
      "function DestroyWhenFar(object) if object:GetX() > 4 then object:Destroy() end end\n"
      "a:SetScriptOnBasePropertyChangedCallback('DestroyWhenFar'); ea:Play()\n"
      // The callback deletes the effector while "Play" applies its start values.
      "b = CreateObject('b', nil); eb = b:CreateEffector(); eb:AddKey(0, 0, 3); eb:AddKey(1, 0, 5)\n"
      "function RemoveEffector(object) object:DestroyEffector(eb) end\n"
      "b:SetScriptOnBasePropertyChangedCallback('RemoveEffector'); eb:Play()\n"
      // The callback replaces the keys the update is reading.
      "c = CreateObject('c', nil); ec = c:CreateEffector()\n"
      "for i = 0, 3 do ec:AddKey(0, i, i * 10) end; ec:Play()\n"
      "function ReplaceKeys() ec:EraseAllKeys(); for i = 1, 100 do ec:AddKey(1, i, i) end end\n"
      "c:SetScriptOnBasePropertyChangedCallback('ReplaceKeys')\n"
      // One effector's change deletes the object's other effector, which has not run yet.
      "d = CreateObject('d', nil); first = d:CreateEffector(); first:AddKey(2, 0, 0); first:AddKey(2, 1, 90)\n"
      "second = d:CreateEffector(); second:SetName('second'); second:AddKey(0, 0, 0); second:AddKey(0, 1, 100)\n"
      "first:Play(); second:Play()\n"
      "function RemoveSecond(object, key) if key == 'angle' then object:DestroyEffector('second') end end\n"
      "d:SetScriptOnBasePropertyChangedCallback('RemoveSecond')\n"
      // The end of an effector destroys its object, from the last value it writes.
      "f = CreateObject('f', nil); ef = f:CreateEffector(); ef:AddKey(4, 0, 1); ef:AddKey(4, 1, 2)\n"
      "function DestroyWhenBig(object) if object:GetScaleX() == 2 then object:Destroy() end end\n"
      "f:SetScriptOnBasePropertyChangedCallback('DestroyWhenBig'); ef:Play()");
  EXPECT_EQ(Eval("b:GetX() .. ',' .. b:GetY()"), "3,0");
  EXPECT_EQ(Eval("eb:Play()"), "error: object no longer exists");
  manager.Update(0.0f);
  manager.Update(0.5f);
  manager.Update(0.6f);
  EXPECT_EQ(Eval("a:GetY()"), "error: object no longer exists");  // destroyed, then deleted
  EXPECT_EQ(Eval("ea:Play()"), "error: object no longer exists");
  EXPECT_EQ(Eval("d:GetAngle() .. ',' .. d:GetX()"), "90,0");
  EXPECT_EQ(Eval("second:GetName()"), "error: object no longer exists");
  EXPECT_EQ(Eval("ec:GetTotalTime()"), "100");
  manager.Update(0.5f);
  EXPECT_EQ(Eval("f:GetX()"), "error: object no longer exists");
  EXPECT_EQ(failures, 0);
}

}  // namespace
