// The object manager: the phases of its update, the order of updating and drawing, the
// focus stack, and objects destroyed from inside the callbacks it runs.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Effectors/Effector.h"
#include "tests/Engine/ObjectTestSupport.h"

namespace {

using ORN::CObject;
using ORN::SMouseHitContext;

// Logs its updates, drawings and focus changes by name, and runs an optional action in
// its update.
class CProbe : public CObject {
 public:
  CProbe(std::vector<std::string>& log, const std::string& name) : log_(log) { SetName(name); }
  void Update(float, SMouseHitContext& context) override {
    log_.push_back("update " + GetName());
    contexts.push_back(&context);
    if (onUpdate) onUpdate();
  }
  void Render() override { log_.push_back("render " + GetName()); }
  void OnGainFocus() override { log_.push_back("gain " + GetName()); }
  void OnLostFocus() override {
    log_.push_back("lost " + GetName());
    if (onLostFocus) onLostFocus();
  }
  void OnApplicationFocusLost() override { log_.push_back("app lost " + GetName()); }
  void OnApplicationFocusGain() override { log_.push_back("app gain " + GetName()); }
  void OnRegistered() override { log_.push_back("registered " + GetName()); }
  // Effectors of test kinds join the list as a kind's own effectors do.
  void Adopt(ORN::CEffector* effector) { effectors_.push_back(effector); }

  std::function<void()> onUpdate;
  std::function<void()> onLostFocus;
  std::vector<SMouseHitContext*> contexts;

 private:
  std::vector<std::string>& log_;
};

// An effector that counts its updates and runs an optional action in them.
class CCountingEffector : public ORN::CEffector {
 public:
  using CEffector::CEffector;
  void Update(float) override {
    ++updates;
    if (counter) ++*counter;
    if (onUpdate) onUpdate();
  }
  int updates = 0;
  int* counter = nullptr;  // outlives the effector
  std::function<void()> onUpdate;
};

class ObjectManager : public ORN::Test::ObjectTest {
 protected:
  CProbe* Probe(const std::string& name, float z = 0.0f, CObject* parent = nullptr) {
    auto* probe = new CProbe(log, name);
    manager.AddObject(probe);
    probe->SetZ(z);
    probe->AttachTo(parent);
    probe->SetVisible(true);
    return probe;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }
  std::vector<std::string> log;
};

TEST_F(ObjectManager, NewObjectsWaitOneUpdateAndTheOrderFollowsLayerThenDepth) {
  CProbe* back = Probe("back", 1.0f);
  CProbe* front = Probe("front", 5.0f);
  CProbe* top = Probe("top", -10.0f);
  top->SetLayer(2.0f);
  CProbe* child = Probe("child", 1.0f, back);  // screen z 2, under back's layer
  EXPECT_EQ(manager.GetPendingObjects().size(), 4u);
  Take();

  manager.Update(0.1f);
  manager.Render();
  EXPECT_EQ(Take(), (std::vector<std::string>{"update top", "update front", "update child", "update back",
                                              "render back", "render child", "render front", "render top"}));
  // One hit context for the whole pass.
  EXPECT_EQ(top->contexts.back(), back->contexts.back());

  // An object made during the pass is updated from the next frame on, but drawn at once.
  front->onUpdate = [&] { Probe("late", 3.0f); };
  manager.Update(0.1f);
  front->onUpdate = nullptr;
  manager.Render();
  const std::vector<std::string> frame = Take();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "update late"), 0);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "render late"), 1);
  manager.Update(0.1f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update late"), 1);
  (void)child;
}

TEST_F(ObjectManager, NotANumberKeysSortFirstWithoutBreakingTheOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<CProbe*> probes;
  for (int i = 0; i < 40; ++i) {
    CProbe* probe = Probe("p" + std::to_string(i), static_cast<float>(i % 7));
    if (i % 5 == 0) probe->SetZ(nan);
    if (i % 11 == 0) probe->SetLayer(nan);
    probes.push_back(probe);
  }
  manager.Update(0.0f);
  manager.Render();
  const auto& drawn = manager.GetRenderList();
  ASSERT_EQ(drawn.size(), 40u);
  // NaN layers first, then by layer, then NaN depths first within a layer, then by depth.
  auto rank = [](const CObject* o) {
    const float layer = o->GetLayer();
    const float z = o->GetScreenZ();
    return std::make_pair(std::isnan(layer) ? -1e9f : layer, std::isnan(z) ? -1e9f : z);
  };
  for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_LE(rank(drawn[i - 1]), rank(drawn[i])) << i;
  const auto& updated = manager.GetObjects();
  for (std::size_t i = 1; i < updated.size(); ++i) EXPECT_GE(rank(updated[i - 1]), rank(updated[i])) << i;
}

TEST_F(ObjectManager, StoppedAndInactiveObjectsAndTheirEffectors) {
  CProbe* parent = Probe("parent");
  CProbe* child = Probe("child", 0.0f, parent);
  auto* childEffector = new CCountingEffector(child);
  auto* parentEffector = new CCountingEffector(parent);
  child->Adopt(childEffector);
  parent->Adopt(parentEffector);
  manager.Update(0.0f);
  EXPECT_EQ(childEffector->updates, 1);
  Take();

  // A child stopped by itself keeps its effectors while its parent runs.
  child->Stop();
  manager.Update(0.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"update parent"});
  EXPECT_EQ(childEffector->updates, 2);
  // A stopped top-level object gets nothing, nor does anything under it.
  parent->Stop();
  manager.Update(0.0f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(parentEffector->updates, 2);
  EXPECT_EQ(childEffector->updates, 2);
  parent->Go();
  child->Go();
  child->SetActive(false);
  manager.Update(0.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"update parent"});
  EXPECT_EQ(childEffector->updates, 2);

  // While the application loses the focus only pause-updatable subtrees run.
  child->SetActive(true);
  CProbe* screen = Probe("screen");
  screen->SetPauseUpdatable(true);
  Probe("widget", 0.0f, screen);
  Take();
  manager.Update(0.0f, true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update screen", "update widget"}));
}

TEST_F(ObjectManager, TheFocusStack) {
  CProbe* a = Probe("a");
  CProbe* b = Probe("b");
  CProbe* c = Probe("c");
  Take();
  manager.PushFocus(a);
  manager.PushFocus(b);
  manager.PushFocus(c);
  EXPECT_EQ(Take(), (std::vector<std::string>{"gain a", "lost a", "gain b", "lost b", "gain c"}));
  manager.RemoveFocus(b);  // not on top: silently
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(manager.GetFocusedObject(), c);
  manager.Update(0.0f);
  Take();
  manager.OnApplicationFocusLost();
  EXPECT_EQ(Take(), std::vector<std::string>{"lost c"});
  manager.OnApplicationFocusGain();
  const std::vector<std::string> gained = Take();
  EXPECT_EQ(gained.back(), "gain c");
  EXPECT_EQ(std::count(gained.begin(), gained.end(), "app gain a"), 1);

  // Destroying the focused screen: the next removal phase hands the focus on first.
  c->Destroy();
  manager.Update(0.0f);
  const std::vector<std::string> removal = Take();
  ASSERT_GE(removal.size(), 2u);
  EXPECT_EQ(removal[0], "lost c");
  EXPECT_EQ(removal[1], "gain a");
  EXPECT_EQ(manager.GetFocusStack(), std::vector<CObject*>{a});
}

TEST_F(ObjectManager, CallbacksMayDestroyAnythingWithoutFreeingWhatIsWalked) {
  // Each object destroys, from inside its own update, itself, its parent or a later
  // sibling; an effector destroys the whole object and the other effectors. Nothing is
  // freed before the next removal phase (the sanitizer build checks the rest).
  CProbe* parent = Probe("parent", 0.0f);
  CProbe* self = Probe("self", 10.0f, parent);
  CProbe* later = Probe("later", -10.0f, parent);
  CProbe* killer = Probe("killer", 20.0f);
  auto* first = new CCountingEffector(killer);
  auto* second = new CCountingEffector(killer);
  killer->Adopt(first);
  killer->Adopt(second);
  int effectorUpdates = 0;
  first->counter = &effectorUpdates;
  second->counter = &effectorUpdates;
  first->onUpdate = [&] { killer->Destroy(); };
  self->onUpdate = [&] {
    self->Destroy();
    parent->Destroy();
    later->Destroy();
  };
  // A destroyed object leaving the focus stack hands the focus to one destroyed too.
  manager.PushFocus(later);
  manager.PushFocus(self);
  self->onLostFocus = [&] { parent->SetXY(1.0f, 2.0f); };
  manager.Update(0.0f);
  EXPECT_EQ(effectorUpdates, 1);  // the second was deleted before its turn
  EXPECT_TRUE(std::find(log.begin(), log.end(), "update later") == log.end());
  manager.Update(0.0f);
  EXPECT_TRUE(manager.GetObjects().empty());
  EXPECT_TRUE(manager.GetRenderList().empty());
  EXPECT_TRUE(manager.GetFocusStack().empty());
}

TEST_F(ObjectManager, TheManagerDestroysAndDeletesWhatItStillHolds) {
  CProbe* parent = Probe("parent");
  Probe("child", 0.0f, parent);
  manager.Update(0.0f);
  Probe("pending");
  CObject* orphanParent = Make("orphan parent");
  Make("orphan", orphanParent);
  // The fixture's manager goes at the end of the test; a second one is checked here.
  {
    ORN::CObjectManager local;
    EXPECT_EQ(ORN::CObjectManager::Instance(), &local);
    auto* a = new CObject();
    local.AddObject(a);
    auto* b = new CObject();
    local.AddObject(b);
    b->AttachTo(a);
    local.Update(0.0f);
  }
  EXPECT_EQ(ORN::CObjectManager::Instance(), nullptr);
  EXPECT_EQ(failures, 0);
}

}  // namespace
