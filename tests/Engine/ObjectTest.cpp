// Scene objects: the tree, the local and screen transforms, flags, notifications and the
// lifetime rules, through the native interface.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Effectors/Effector.h"
#include "tests/Engine/ObjectTestSupport.h"

namespace {

using ORN::CObject;

// Records the notifications it gets, in order, into a shared list.
class CRecordingObject : public CObject {
 public:
  explicit CRecordingObject(std::vector<std::string>& calls) : calls_(calls) {}
  void OnPauseChanged() override {
    // Recording comes before the base call, so this object's entry stands ahead of whatever that
    // call sets off in its children; "p.pause" therefore precedes "c.pause" below.
    calls_.push_back(GetName() + ".pause");
    CObject::OnPauseChanged();
  }
  void OnPositionChanged() override {
    calls_.push_back(GetName() + ".position");
    CObject::OnPositionChanged();
  }
  void OnAttached() override { calls_.push_back(GetName() + ".attached"); }

 private:
  std::vector<std::string>& calls_;
};

class Objects : public ORN::Test::ObjectTest {};

// The root sits at (100, 50), turned by 90 and scaled by 2. The child's (10, 0) is first scaled to
// (20, 0), then turned to (0, 20), then moved by the root's position, which gives (100, 70). Of
// the other values, z and angle add up (3 + 4, 90 + 10), while scale and opacity multiply (2 * 3
// and 2 * 0.5, 0.5 * 0.5).
TEST_F(Objects, ScreenValuesComposeThroughTheAncestors) {
  CObject* root = Make("root");
  root->SetXY(100.0f, 50.0f);
  root->SetAngle(90.0f);
  root->SetScale(2.0f);
  root->SetZ(3.0f);
  root->SetOpacity(0.5f);
  CObject* child = Make("child", root);
  child->SetXY(10.0f, 0.0f);
  child->SetZ(4.0f);
  child->SetAngle(10.0f);
  child->SetScaleXY(3.0f, 0.5f);
  child->SetOpacity(0.5f);
  EXPECT_EQ(child->GetScreenX(), 100.0f);
  EXPECT_EQ(child->GetScreenY(), 70.0f);
  EXPECT_EQ(child->GetScreenZ(), 7.0f);
  EXPECT_EQ(child->GetScreenAngle(), 100.0f);
  EXPECT_EQ(child->GetScreenScaleX(), 6.0f);
  EXPECT_EQ(child->GetScreenScaleY(), 1.0f);
  EXPECT_EQ(child->GetScreenScale(), 6.0f);
  EXPECT_EQ(child->GetScreenOpacity(), 0.25f);
  EXPECT_EQ(child->GetUnrotatedScreenX(), 120.0f);  // rotations ignored
  EXPECT_EQ(child->GetScale(), 3.0f);

  child->SetScaleXY(-4.0f, 0.5f);  // the signed scale with the larger absolute value
  // 2 * -4 = -8 outweighs 2 * 0.5 = 1, and the sign is kept.
  EXPECT_EQ(child->GetScreenScale(), -8.0f);
  child->SetOpacity(-0.5f);
  EXPECT_EQ(child->GetOpacity(), 0.0f);
  child->SetOpacity(7.0f);
  EXPECT_EQ(child->GetOpacity(), 1.0f);
}

// A screen position has to be turned back into a local one through two ancestors. The cases go
// from no turn or scale, over turned and unevenly scaled ancestors, to negative scales, where a
// wrong order of unrotating and unscaling or a lost sign would show.
TEST_F(Objects, ScreenSettersGiveBackWhatWasSet) {
  struct Case {
    float angle, scaleX, scaleY, childAngle, childScaleX, childScaleY;
  } cases[] = {
      {0, 1, 1, 0, 1, 1},       {90, 2, 2, 0, 1, 1},   {30, 2, 0.5f, 0, 1, 1},
      {30, 2, 0.5f, 45, 3, 1},  {-60, 1, 4, 120, 0.25f, 2}, {180, -1, 1, 0, 1, -2},
  };
  for (const Case& c : cases) {
    CObject* grandparent = Make("grandparent");
    grandparent->SetXY(300.0f, 200.0f);
    grandparent->SetAngle(c.angle);
    grandparent->SetScaleXY(c.scaleX, c.scaleY);
    CObject* parent = Make("parent", grandparent);
    parent->SetXY(40.0f, -20.0f);
    parent->SetAngle(c.childAngle);
    parent->SetScaleXY(c.childScaleX, c.childScaleY);
    CObject* object = Make("object", parent);
    object->SetScreenXY(123.0f, 456.0f);
    EXPECT_NEAR(object->GetScreenX(), 123.0f, 1e-3f) << c.angle << " " << c.scaleX << " " << c.childAngle;
    EXPECT_NEAR(object->GetScreenY(), 456.0f, 1e-3f) << c.angle << " " << c.scaleX << " " << c.childAngle;
    // Under a turned parent, moving along screen x alone can change both local coordinates, so the
    // setter has to keep the screen y of 456 itself.
    object->SetScreenX(-50.0f);
    EXPECT_NEAR(object->GetScreenX(), -50.0f, 1e-3f);
    EXPECT_NEAR(object->GetScreenY(), 456.0f, 1e-3f);
    // In the fourth case the ancestors' x scales give 2 * 3 = 6 and their angles 30 + 45 = 75, so
    // the object needs a local x scale of 0.5 and a local angle of -42.
    object->SetScreenScaleX(3.0f);
    object->SetScreenAngle(33.0f);
    object->SetScreenZ(9.0f);
    EXPECT_NEAR(object->GetScreenScaleX(), 3.0f, 1e-5f);
    EXPECT_NEAR(object->GetScreenAngle(), 33.0f, 1e-4f);
    EXPECT_EQ(object->GetScreenZ(), 9.0f);
    grandparent->Destroy();
  }
  EXPECT_EQ(failures, 0);
}

// Working back from a screen value means dividing by what the parent contributes, which fails at
// zero. A zero scale leaves the local position on that axis at its old 5, while y still works out
// as (30 - 10) / 2 = 10.
TEST_F(Objects, ScreenSettersUnderZeroScaleOrOpacityStayDefined) {
  CObject* parent = Make("parent");
  parent->SetXY(10.0f, 10.0f);
  parent->SetScaleXY(0.0f, 2.0f);
  parent->SetOpacity(0.0f);
  CObject* object = Make("object", parent);
  object->SetXY(5.0f, 5.0f);
  object->SetScreenXY(100.0f, 30.0f);
  EXPECT_EQ(object->GetX(), 5.0f);  // no local x can move it on that axis
  EXPECT_EQ(object->GetY(), 10.0f);
  object->SetScreenScaleX(4.0f);
  EXPECT_EQ(object->GetScaleX(), 0.0f);
  // Under a parent opacity of 0 the wanted value is stored as the local one. With the parent at
  // 0.5 it is divided, 0.4 / 0.5 = 0.8, and 0.9 / 0.5 = 1.8 is cut to 1, so on screen the object
  // gets no further than 0.5.
  object->SetScreenOpacity(0.7f);
  EXPECT_EQ(object->GetOpacity(), 0.7f);
  parent->SetOpacity(0.5f);
  object->SetScreenOpacity(0.4f);
  EXPECT_EQ(object->GetOpacity(), 0.8f);
  object->SetScreenOpacity(0.9f);
  EXPECT_EQ(object->GetOpacity(), 1.0f);
}

TEST_F(Objects, LayersNamesAndProperties) {
  CObject* root = Make("");
  CObject* child = Make("b", root);
  CObject* grandchild = Make("c", child);
  EXPECT_EQ(grandchild->GetLayer(), 0.0f);
  // A layer set on an object reaches its whole subtree here but not its ancestors: after the
  // child's 5 the root still has 2.
  root->SetLayer(2.0f);
  EXPECT_EQ(grandchild->GetLayer(), 2.0f);
  child->SetLayer(5.0f);
  EXPECT_EQ(grandchild->GetLayer(), 5.0f);
  EXPECT_EQ(root->GetLayer(), 2.0f);
  EXPECT_EQ(child->GetFullName(), "[EMPTY].b");
  EXPECT_EQ(grandchild->GetFullName(), "[EMPTY].b.c");
  EXPECT_EQ(grandchild->GetRoot(), root);
  EXPECT_TRUE(grandchild->HasAncestor(root));
  EXPECT_FALSE(root->HasAncestor(grandchild));

  child->SetProperty("k", "v");
  EXPECT_EQ(child->GetProperty("k"), "v");
  // Reading a missing property is no error: it gives an empty string and the failure count stays
  // 0. Removing one is reported.
  EXPECT_EQ(child->GetProperty("missing"), "");
  EXPECT_EQ(failures, 0);
  child->RemoveProperty("missing");
  EXPECT_TRUE(Reported("Trying to remove property that doesn't exists - missing"));
  child->RemoveProperty("k");
  EXPECT_FALSE(child->HasProperty("k"));
}

TEST_F(Objects, NotificationsRunOnlyOnChangesAndReachTheSubtree) {
  std::vector<std::string> calls;
  auto* parent = new CRecordingObject(calls);
  auto* child = new CRecordingObject(calls);
  manager.AddObject(parent);
  manager.AddObject(child);
  parent->SetName("p");
  child->SetName("c");
  child->AttachTo(parent);
  parent->SetX(0.0f);  // the same value: nothing
  parent->SetXY(1.0f, 0.0f);
  parent->Stop();
  // The move and the stop reach the parent first, then the child; attaching alone gives the child
  // no position entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.attached", "p.position", "c.position", "p.pause", "c.pause"}));

  // A running object attached under a stopped parent becomes paused: one notification.
  calls.clear();
  auto* runner = new CRecordingObject(calls);
  manager.AddObject(runner);
  runner->SetName("r");
  runner->AttachTo(parent);
  EXPECT_TRUE(runner->IsPaused());
  EXPECT_EQ(calls, (std::vector<std::string>{"r.attached", "r.pause"}));

  // No cycles: attaching to its own grandchild changes nothing.
  calls.clear();
  CObject* grandchild = Make("g", child);
  parent->AttachTo(grandchild);
  EXPECT_EQ(parent->GetParent(), nullptr);
  EXPECT_EQ(grandchild->GetParent(), child);
}

TEST_F(Objects, VisibilityFlagsAndTheRenderList) {
  CObject* parent = Make("parent");
  CObject* child = Make("child", parent);
  // AttachTo recomputed the child's visibility, the parent's was never recomputed.
  EXPECT_TRUE(child->IsInRenderList());
  EXPECT_FALSE(parent->IsInRenderList());
  parent->SetVisible(true);  // unchanged value, still recomputed
  EXPECT_TRUE(parent->IsInRenderList());
  // Hiding is passed down, so the child counts as hidden and leaves the render list though nothing
  // was called on it; Show takes this back for the child too.
  parent->Hide();
  EXPECT_TRUE(child->IsHidden());
  EXPECT_FALSE(child->IsVisible());
  EXPECT_FALSE(child->IsInRenderList());
  parent->Show();
  parent->SetVisible(false);
  EXPECT_TRUE(child->IsVisible());  // the own switch is not inherited
  EXPECT_EQ(manager.GetRenderList(), std::vector<CObject*>{child});

  parent->SetAcceptUserInput(false);
  EXPECT_FALSE(child->IsAcceptUserInput());
  CObject* grandchild = Make("grandchild", child);
  EXPECT_TRUE(grandchild->IsAcceptUserInput());  // only the direct parent counts

  child->HideCompletely();
  EXPECT_EQ(child->GetLayer(), -100.0f);
  EXPECT_EQ(child->GetZ(), -100000.0f);
  EXPECT_EQ(child->GetScaleX(), 0.0f);
  EXPECT_TRUE(child->IsHidden());
  EXPECT_TRUE(child->IsPaused());
  EXPECT_FALSE(child->IsActive());
  EXPECT_FALSE(child->IsAcceptUserInput());
  EXPECT_EQ(child->GetOpacity(), 0.0f);
  EXPECT_FALSE(child->IsInRenderList());
}

TEST_F(Objects, ClippingPassesDownAndIsTakenOverOnAttaching) {
  CObject* parent = Make("parent");
  // Set before the child exists, so the child can only have the rectangle from attaching. With a
  // width of -40 it runs from 100 to 140, not from 60 to 100, and down to 20 + 30 = 50.
  parent->SetClippingRect(100.0f, 20.0f, -40.0f, 30.0f);
  CObject* child = Make("child", parent);
  ASSERT_TRUE(child->IsClippingSet());
  const lleRect& rect = child->GetClippingRect();
  EXPECT_EQ(rect.x1, 100.0f);  // anchored at the first corner, width made positive
  EXPECT_EQ(rect.x2, 140.0f);
  EXPECT_EQ(rect.y2, 50.0f);
  parent->ResetClippingRect();
  EXPECT_FALSE(child->IsClippingSet());
  child->AssignClippingRect(nullptr);
  EXPECT_TRUE(Reported("Assertion failed: (sourceObject) "));
}

TEST_F(Objects, DestroyFlagsTheSubtreeAndTheManagerDeletesItNextUpdate) {
  CObject* root = Make("root");
  CObject* parent = Make("parent", root);
  CObject* child = Make("child", parent);
  parent->CreateEffector()->SetName("e");
  manager.Update(0.0f);
  ASSERT_EQ(manager.GetObjects().size(), 3u);

  // Destruction cuts the links at once, upwards to the root and downwards to children and
  // effectors, while the objects themselves stay readable until the next update.
  parent->Destroy();
  EXPECT_FALSE(parent->IsAlive());
  EXPECT_FALSE(child->IsAlive());
  EXPECT_TRUE(parent->GetChildren().empty());
  EXPECT_TRUE(parent->GetEffectors().empty());
  EXPECT_TRUE(root->GetChildren().empty());
  EXPECT_EQ(manager.GetObjects().size(), 3u);  // still listed until the next update

  // A destroyed object neither takes children nor is attached.
  CObject* late = Make("late");
  late->AttachTo(parent);
  EXPECT_EQ(late->GetParent(), nullptr);
  EXPECT_TRUE(Reported("Cannot attach to a destroyed object - late to parent"));
  child->AttachTo(root);
  EXPECT_TRUE(Reported("A destroyed object cannot be attached - child"));
  EXPECT_TRUE(root->GetChildren().empty());

  // The update takes in the pending late object and deletes the two destroyed ones, 3 + 1 - 2 = 2.
  // From here on parent and child point to deleted objects and must not be used.
  manager.Update(0.0f);
  EXPECT_EQ(manager.GetObjects().size(), 2u);  // root and late
  EXPECT_EQ(failures, 2);
}

TEST_F(Objects, ADeletedObjectLeavesNoPointerToItInTheTree) {
  // Objects outside the manager (as a composition's layers are) may be deleted while
  // attached: the tree must not keep them, nor they the tree.
  CObject parent;
  parent.SetName("parent");
  // On the heap, so that the test can delete it while its parent and child, both locals, are still
  // there to be inspected.
  auto* middle = new CObject();
  middle->SetName("middle");
  CObject child;
  middle->AttachTo(&parent);
  child.AttachTo(middle);
  middle->CreateEffector();
  delete middle;
  EXPECT_TRUE(parent.GetChildren().empty());
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_TRUE(Reported("middle - object has undestroyed children."));
  EXPECT_TRUE(Reported("middle - object has undestroyed effectors."));
  const std::string log = Log();
  // The two checks above come first because find gives the largest value for missing text, and
  // this comparison would then pass without the second report.
  EXPECT_LT(log.find("undestroyed children"), log.find("undestroyed effectors"));
}

TEST_F(Objects, EffectorsByName) {
  CObject* object = Make("object");
  ORN::CEffector* first = object->CreateEffector();
  first->SetName("move");
  // Names need not be unique. A search by name gives the effector created first, and destroying by
  // name takes away that one and leaves the second listed.
  ORN::CEffector* second = object->CreateEffector();
  second->SetName("move");
  EXPECT_EQ(first->GetParent(), object);
  EXPECT_EQ(object->GetEffector("move"), first);
  EXPECT_TRUE(object->IsEffectorExists("move"));
  EXPECT_EQ(object->GetEffector("fade"), nullptr);
  EXPECT_TRUE(Reported("fade - effector hasn't been created for object object"));
  object->DestroyEffector("move");
  EXPECT_EQ(object->GetEffectors(), std::vector<ORN::CEffector*>{second});
  object->DestroyEffector(first);  // no longer listed: nothing
  object->EraseEffectorsPropertyKeys(ORN::EProperty::Scale);
  object->DestroyEffectors();
  EXPECT_FALSE(object->IsEffectorExists("move"));
}

}  // namespace
