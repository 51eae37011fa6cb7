// The script class "CObject" and script handles: identity, dispatch to the most derived
// class, dead handles, and the base-property callback.

#include <string>
#include <vector>

#include "Scripting/ScriptHandle.h"
#include "tests/Engine/ObjectTestSupport.h"

namespace {

using ORN::CObject;

// A kind with an override and a method of its own, as the engine's kinds have.
class CTestKind : public CObject {
 public:
  void Hide() override {
    ++hides;
    CObject::Hide();
  }
  std::string Kind() const { return "test kind"; }
  int hides = 0;
};

CTestKind* g_lastKind = nullptr;

CTestKind* CreateTestKind() {
  g_lastKind = new CTestKind();
  ORN::CObjectManager::Instance()->AddObject(g_lastKind);
  return g_lastKind;
}

void RegisterTestKind(lua_State* L) {
  using namespace luabind;
  module(L)[class_<CTestKind, CObject>("CTestKind").def("Kind", &CTestKind::Kind),
            def("CreateTestKind", &CreateTestKind)];
}

class ObjectScripts : public ORN::Test::ObjectTest {
 protected:
  ObjectScripts() : ObjectTest({{"CTestKind", &RegisterTestKind}}) {}
};

TEST_F(ObjectScripts, HandlesCompareByIdentityAndDispatchToTheMostDerivedClass) {
  Run("base = CreateObject('same', nil); other = CreateObject('same', nil); kind = CreateTestKind()\n"
      "base:AttachTo(kind)\n"  // a derived handle where a base is expected
      "parent = base:GetParent()\n"
      "parent:Hide()");
  EXPECT_EQ(g_lastKind->hides, 1);  // the override ran through a base-typed handle
  EXPECT_EQ(Eval("parent:Kind()"), "test kind");
  EXPECT_EQ(Eval("parent == kind"), "true");
  EXPECT_EQ(Eval("base:GetParent() == base:GetParent()"), "true");
  EXPECT_EQ(Eval("base == other"), "false");  // the same name, two objects
  EXPECT_EQ(Eval("base == kind"), "false");
  EXPECT_EQ(Eval("base == 1"), "false");
  EXPECT_EQ(Eval("kind:GetParent()"), "nil");
  EXPECT_EQ(Eval("base:GetFullName()"), "[EMPTY].same");
  EXPECT_EQ(failures, 0);
}

TEST_F(ObjectScripts, AHandleOfADeletedObjectRaisesAScriptError) {
  Run("gone = CreateObject('gone', nil); keep = CreateObject('keep', nil); again = gone\n"
      "child = CreateObject('child', gone)");
  manager.Update(0.0f);
  Run("gone:Destroy()");
  EXPECT_EQ(Eval("gone:IsVisible()"), "false");  // destroyed, not yet deleted: still usable
  manager.Update(0.0f);
  EXPECT_EQ(manager.GetObjects().size(), 1u);
  for (const char* use : {"gone:GetX()", "gone:SetXY(1, 2)", "keep:AttachTo(gone)", "keep:AssignClippingRect(gone)",
                          "child:GetName()", "CreateObject('new', gone)", "gone:Destroy()"}) {
    EXPECT_EQ(Eval(use), "error: object no longer exists") << use;
  }
  EXPECT_EQ(Eval("gone == again"), "true");  // identity needs no living object
  EXPECT_EQ(Eval("gone == keep"), "false");
  EXPECT_EQ(Eval("keep:GetParent()"), "nil");
  // From a chunk the engine runs, it is logged as a script error.
  Run("gone:SetVisible(true)");
  EXPECT_NE(Log().find("Script error: object no longer exists"), std::string::npos) << Log();
}

TEST_F(ObjectScripts, TheBasePropertyCallbackGetsTheObjectAndTheKey) {
  Run("calls = {}\n"
      "function Record(object, key) calls[#calls + 1] = object:GetName() .. ':' .. key end\n"
      "Listener = {prefix = 'm'}\n"
      "function Listener:OnChange(object, key) calls[#calls + 1] = self.prefix .. object:GetName() .. ':' .. key end\n"
      "root = CreateObject('root', nil); child = CreateObject('child', root)\n"
      "root:SetScriptOnBasePropertyChangedCallback('Record')\n"
      "child:SetScriptOnBasePropertyChangedCallback('OnChange', Listener)\n"
      "root:SetX(0)\n"  // unchanged: no call
      "root:SetXY(5, 5); root:SetZ(1); root:SetScale(2); root:SetAngle(3); root:SetOpacity(0.5)\n"
      "result = table.concat(calls, ' ')");
  EXPECT_EQ(Eval("result"),
            "root:position mchild:position root:order mchild:order root:scale mchild:scale root:angle mchild:angle");
  EXPECT_EQ(failures, 0);
}

TEST_F(ObjectScripts, ACallbackMayDestroyWhatTheNotificationWalks) {
  // While the root tells its children of a move, the first child's callback destroys the
  // root and a sibling, and replaces its own callback record.
  Run("root = CreateObject('root', nil); a = CreateObject('a', root); b = CreateObject('b', root)\n"
      "seen = {}\n"
      "function Destroying(object, key)\n"
      "  seen[#seen + 1] = object:GetName()\n"
      "  root:Destroy(); b:Destroy()\n"
      "  object:SetScriptOnBasePropertyChangedCallback('Other')\n"
      "end\n"
      "function Other() end\n"
      "a:SetScriptOnBasePropertyChangedCallback('Destroying')\n"
      "b:SetScriptOnBasePropertyChangedCallback('Destroying')\n"
      "root:SetXY(1, 1)");
  EXPECT_EQ(Eval("table.concat(seen, ',')"), "a");  // b had left before its turn
  EXPECT_EQ(Eval("a:IsVisible()"), "false");
  manager.Update(0.0f);  // the new objects join the list...
  manager.Update(0.0f);  // ...and the destroyed ones leave it
  EXPECT_TRUE(manager.GetObjects().empty());
  EXPECT_EQ(failures, 0);
}

TEST_F(ObjectScripts, AFailingCallbackFailsTheSetterAsAScriptError) {
  Run("o = CreateObject('o', nil)\n"
      "function Broken() error('broken callback') end\n"
      "o:SetScriptOnBasePropertyChangedCallback('Broken')\n"
      "o:SetXY(3, 4)");
  EXPECT_NE(Log().find("broken callback"), std::string::npos);
  EXPECT_EQ(Eval("o:GetX()"), "3");
}

TEST_F(ObjectScripts, CreationFlagsClippingPropertiesAndEffectors) {
  Run("plain = CreateObject()\n"
      "named = CreateObject('named', plain)\n"
      "plain:SetVisible(true)\n"
      "named:SetClippingRect(10, 20, 30, 40)\n"
      "rect = named:GetClippingRect()\n"
      "named:SetProperty('k', 'v')");
  ASSERT_EQ(manager.GetPendingObjects().size(), 2u);
  CObject* plain = manager.GetPendingObjects()[0];
  EXPECT_TRUE(plain->IsInRenderList());
  EXPECT_EQ(plain->GetChildren().size(), 1u);
  EXPECT_EQ(Eval("rect.x2 .. ',' .. rect.y2"), "40,60");
  EXPECT_EQ(Eval("named:IsClippingSet()"), "true");
  EXPECT_EQ(Eval("named:GetProperty('k') .. named:GetProperty('none')"), "v");
  EXPECT_EQ(Eval("named:HasProperty('k')"), "true");
  EXPECT_EQ(Eval("named:GetEffector('move')"), "nil");
  EXPECT_TRUE(Reported("move - effector hasn't been created for object named"));
  EXPECT_EQ(Eval("named:IsEffectorExists('move')"), "false");
  Run("named:Stop(); paused = named:IsPaused(); named:Go()\n"
      "named:SetLayer(3); layer = named:GetLayer(); named:HideCompletely()");
  EXPECT_EQ(Eval("paused"), "true");
  EXPECT_EQ(Eval("layer"), "3");
  EXPECT_EQ(Eval("named:IsHidden()"), "true");
}

}  // namespace
