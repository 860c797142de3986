/*
 * Checks the engine's frame and lifecycle rules by running small scenes and comparing the hook
 * calls they cause. Recorder components write "label.hook" strings into the fixture's journal, and
 * take() empties it between steps so that an expectation sees just the calls since the last one.
 * Hooked components run a lambda inside a hook, which lets a test change the tree in the middle of
 * a phase. Towards the end a seeded random walk compares the engine's idea of active components
 * with one rebuilt from flags, and a kept component lookup is tried against tree changes.
 */
#include "engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "engine/component_lookup.h"
#include "support/engine_fixture.h"

using engine::Component;
using engine::SceneObject;
using test_support::Recorder;
using ::testing::ElementsAre;

namespace {

// Runs a piece of test code from inside a chosen hook.
class Hooked : public Component {
 public:
  std::function<void(Hooked&)> on_update;
  // Outside a scene builder, awake runs as soon as a component joins an active object, before the
  // caller could set this. The object must therefore be inactive when the component is added, and
  // activated afterwards.
  std::function<void(Hooked&)> on_awake;

 protected:
  void awake() override {
    if (on_awake) on_awake(*this);
  }
  void update() override {
    if (on_update) on_update(*this);
  }
};

class EngineTest : public test_support::EngineFixture {
 protected:
  std::vector<std::string> journal;

  // Moves the entries out and leaves the same vector empty, so recorders that were given it go on
  // writing to it.
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

// Awake and enable come as a pair per component, while start finishes for all three before the
// first update, and all updates before the first late. B, a child of A, comes before the later
// root C.
TEST_F(EngineTest, HooksRunInLifecycleAndHierarchyOrder) {
  scenes.add("Main", [this](engine::Engine& e) {
    SceneObject& a = e.create_object("A");
    a.add_component<Recorder>(journal, "A");
    e.create_object("B", &a).add_component<Recorder>(journal, "B");
    e.create_object("C").add_component<Recorder>(journal, "C");
  });
  ASSERT_TRUE(engine().load_scene_now("Main"));
  EXPECT_THAT(take(), ElementsAre("A.awake", "A.enable", "B.awake", "B.enable", "C.awake", "C.enable"));

  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("A.start", "B.start", "C.start", "A.update", "B.update", "C.update",
                                  "A.late", "B.late", "C.late"));

  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("A.update", "B.update", "C.update", "A.late", "B.late", "C.late"));

  // Deactivation calls the disable hooks at once, parent before child, with no frame needed.
  engine().find("A")->set_active(false);
  EXPECT_THAT(take(), ElementsAre("A.disable", "B.disable"));
  // In the next frame A and B are inactive and C is marked, so no update is heard; C only leaves.
  engine().destroy(*engine().find("C"));
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("C.disable", "C.destroy"));

  // Reactivation enables again but never repeats creation or the first frame.
  engine().roots().front()->set_active(true);
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("A.enable", "B.enable", "A.update", "B.update", "A.late", "B.late"));
}

// The panel is switched off after its component was added but before the builder returns. The
// empty journal shows that a load holds back awake until the scene is built, and then passes over
// inactive objects.
TEST_F(EngineTest, InactiveObjectIsCreatedWhenFirstActivated) {
  scenes.add("Main", [this](engine::Engine& e) {
    SceneObject& panel = e.create_object("Panel");
    panel.add_component<Recorder>(journal, "P");
    panel.set_active(false);
  });
  engine().load_scene_now("Main");
  engine().run_frame();
  EXPECT_TRUE(take().empty());
  engine().roots().front()->set_active(true);
  EXPECT_THAT(take(), ElementsAre("P.awake", "P.enable"));
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("P.start", "P.update", "P.late"));
}

// Awake and enable happen inside the spawner's update, but the new object gets neither start,
// update nor late until the following frame.
TEST_F(EngineTest, ObjectsCreatedMidFrameStartNextFrame) {
  engine::Engine& e = engine();
  auto& spawner = e.create_object("Spawner").add_component<Hooked>();
  spawner.on_update = [this](Hooked& self) {
    self.engine().create_object("New").add_component<Recorder>(journal, "N");
    self.on_update = nullptr;
  };
  e.run_frame();
  EXPECT_THAT(take(), ElementsAre("N.awake", "N.enable"));
  e.run_frame();
  EXPECT_THAT(take(), ElementsAre("N.start", "N.update", "N.late"));
}

// Loader updates before Later, so L.update and L.late prove that the request did not cut the frame
// short. The old scene is fully torn down before S.awake, and S.start waits for the next frame.
TEST_F(EngineTest, SceneLoadTakesEffectAfterTheRequestingFrame) {
  scenes.add("First", [this](engine::Engine& e) {
    auto& h = e.create_object("Loader").add_component<Hooked>();
    h.on_update = [](Hooked& self) { self.engine().load_scene("Second"); };
    e.create_object("Later").add_component<Recorder>(journal, "L");
  });
  scenes.add("Second",
             [this](engine::Engine& e) { e.create_object("S").add_component<Recorder>(journal, "S"); });
  engine().load_scene_now("First");
  engine().run_frame();
  // The rest of the frame still ran, then the old scene left and the new one arrived.
  EXPECT_THAT(take(), ElementsAre("L.awake", "L.enable", "L.start", "L.update", "L.late", "L.disable",
                                  "L.destroy", "S.awake", "S.enable"));
  EXPECT_EQ(engine().active_scene_name(), "Second");
  EXPECT_EQ(engine().find("Loader"), nullptr);
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("S.start", "S.update", "S.late"));
}

// The load happens at the end of the first of the two frames. The keeper gets one update and one
// late in each, with no disable, enable or second start between them.
TEST_F(EngineTest, SurvivorsKeepRunningAcrossLoads) {
  scenes.add("A", [this](engine::Engine& e) {
    SceneObject& keeper = e.create_object("Keeper");
    keeper.add_component<Recorder>(journal, "K");
    keeper.dont_destroy_on_load();
  });
  scenes.add("B", [](engine::Engine&) {});
  engine().load_scene_now("A");
  engine().run_frame();
  take();
  engine().load_scene("B");
  engine().run_frame();
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("K.update", "K.late", "K.update", "K.late"));
  ASSERT_NE(engine().find("Keeper"), nullptr);
}

// Hooked is added before the Recorder, so its awake removes it while the object's activation is
// still under way; R must still get its full set of hooks.
TEST_F(EngineTest, ComponentRemovedDuringCreationNeverRunsAgain) {
  engine::Engine& e = engine();
  SceneObject& second = e.create_object("Second");
  second.set_active(false);
  auto& dup = second.add_component<Hooked>();
  dup.on_awake = [](Hooked& self) { self.remove(); };
  second.add_component<Recorder>(journal, "R");
  second.set_active(true);
  // A removed component can be read until the next frame frees it, although get_component already
  // passes over it. Do not touch dup after run_frame().
  EXPECT_TRUE(dup.removed());
  EXPECT_EQ(second.get_component<Hooked>(), nullptr);
  e.run_frame();  // frees it; the object and its other components go on
  EXPECT_EQ(second.components().size(), 1u);
  EXPECT_THAT(take(), ElementsAre("R.awake", "R.enable", "R.start", "R.update", "R.late"));
}

// Bad comes first in the order, so its exception is thrown before Good's update; G.update shows
// that the phase carries on past it.
TEST_F(EngineTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
  engine::Engine& e = engine();
  auto& bad = e.create_object("Bad").add_component<Hooked>();
  bad.on_update = [](Hooked&) { throw std::runtime_error("boom"); };
  e.create_object("Good").add_component<Recorder>(journal, "G");
  e.run_frame();
  EXPECT_THAT(take(), ElementsAre("G.awake", "G.enable", "G.start", "G.update", "G.late"));
  EXPECT_TRUE(captured.contains("exception in Component.update on Bad: boom"));
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  scenes.add("Start", [](engine::Engine& e) { e.create_object("Splash"); });
  scenes.add("Menu", [](engine::Engine& e) { e.create_object("MenuRoot"); });
  engine().load_scene_now("Start");
  auto op = engine().load_scene_async("Menu");
  ASSERT_TRUE(op);
  // Must be cleared before any frame runs, or the load could finish and switch scenes. After 120
  // frames it still waits at 0.9, and one frame after permission is given it is done.
  op->allow_scene_activation = false;
  engine().run_frames(120);
  EXPECT_DOUBLE_EQ(op->progress(), 0.9);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(engine().active_scene_name(), "Start");
  op->allow_scene_activation = true;
  engine().run_frame();
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(engine().active_scene_name(), "Menu");
  EXPECT_NE(engine().find("MenuRoot"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsAnErrorNotACrash) {
  EXPECT_FALSE(engine().load_scene("Nowhere"));
  EXPECT_FALSE(engine().load_scene(7));
  EXPECT_TRUE(captured.contains("scene \"Nowhere\" is not in the build list"));
}

TEST_F(EngineTest, WorkPostedFromAnotherThreadRunsOnTheFrameThread) {
  const auto frame_thread = std::this_thread::get_id();
  std::thread::id ran_on;
  int value = 0;
  std::thread worker([&] {
    engine().main_thread().post([&] {
      ran_on = std::this_thread::get_id();
      value = 42;
    });
  });
  worker.join();
  // join() has ended the worker, so this read is no data race, and the 0 shows that post() only
  // queued the work. The captured locals must stay alive until the frame has run it.
  EXPECT_EQ(value, 0);
  engine().run_frame();
  EXPECT_EQ(value, 42);
  EXPECT_EQ(ran_on, frame_thread);
}

TEST_F(EngineTest, FindSkipsInactiveAndFollowsPaths) {
  engine::Engine& e = engine();
  SceneObject& canvas = e.create_object("Canvas");
  SceneObject& panel = e.create_object("Panel", &canvas);
  e.create_object("Title", &panel).set_tag("Label");
  EXPECT_EQ(e.find("Canvas/Panel/Title"), e.find("Title"));
  EXPECT_EQ(e.find_with_tag("Label"), e.find("Title"));
  // Title's own flag stays on; the inactive parent alone is enough to hide it from find().
  panel.set_active(false);
  EXPECT_EQ(e.find("Title"), nullptr);
  EXPECT_NE(canvas.find_child("Panel/Title"), nullptr);  // direct lookups see inactive children
}

// No frame has run, so A never started, yet shutdown still gives it disable and destroy. The
// take() before it drops the awake and enable of creation.
TEST_F(EngineTest, NormalShutdownFlushesAndDestroysWithHooks) {
  engine().create_object("A").add_component<Recorder>(journal, "A");
  take();
  store.set_int("k", 1);
  engine().shutdown();
  EXPECT_THAT(take(), ElementsAre("A.disable", "A.destroy"));
  EXPECT_TRUE(engine().roots().empty());
}

TEST_F(EngineTest, ActiveInHierarchyFollowsFlagsMarksAndParents) {
  engine::Engine& e = engine();
  SceneObject& top = e.create_object("Top");
  SceneObject& mid = e.create_object("Mid", &top);
  SceneObject& leaf = e.create_object("Leaf", &mid);
  SceneObject& away = e.create_object("Away");
  EXPECT_TRUE(leaf.active_in_hierarchy());
  top.set_active(false);
  EXPECT_FALSE(leaf.active_in_hierarchy());
  // Mid is switched off while Top is already off, so turning Top back on must not bring Leaf back
  // with it.
  mid.set_active(false);
  top.set_active(true);
  EXPECT_FALSE(leaf.active_in_hierarchy());  // its own parent is still off
  mid.set_active(true);
  EXPECT_TRUE(leaf.active_in_hierarchy());
  away.set_active(false);
  // Moving Mid takes its subtree along: Leaf falls under the inactive Away without any flag of its
  // own changing, and an object born there starts out inactive too.
  mid.set_parent(&away);
  EXPECT_FALSE(leaf.active_in_hierarchy());
  EXPECT_FALSE(e.create_object("Born", &mid).active_in_hierarchy());
  mid.set_parent(&top);
  EXPECT_TRUE(leaf.active_in_hierarchy());
  // The mark counts at once, before any frame has freed the tree.
  e.destroy(top);
  EXPECT_FALSE(leaf.active_in_hierarchy());
}

// Hooks overridden further up a class's ancestry still run; overriding one hook gives only that one.
class Updating : public Component {
 public:
  // Set it before the first frame, since update() uses the pointer unchecked.
  std::vector<std::string>* journal = nullptr;

 protected:
  void update() override { journal->push_back("update"); }
};
class InheritsUpdate : public Updating {};
class OnlyPhysics : public Component {
 public:
  std::vector<std::string>* journal = nullptr;

 protected:
  void fixed_update() override { journal->push_back("fixed"); }
};

TEST_F(EngineTest, InheritedHooksAreDispatched) {
  engine().create_object("A").add_component<InheritsUpdate>().journal = &journal;
  engine().create_object("B").add_component<OnlyPhysics>().journal = &journal;
  engine().run_frame();  // 1/60 s: no 0.02 s physics step is due yet
  // The time owed reaches 2/60 = 0.033 s, enough for one 0.02 s step, which leaves 0.013 s. The
  // third frame raises that to 0.03 s, again one step. Each physics step runs ahead of its frame's
  // update.
  engine().run_frame();
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("update", "fixed", "update", "fixed", "update"));
}

// A change made by an earlier hook of a phase decides whether a later component runs in that same phase.
TEST_F(EngineTest, ChangesMadeDuringAPhaseCountForTheRestOfIt) {
  // An empty before leaves the holder and the recorder active up to the frame under test; runs
  // says whether the recorder must still update in that frame.
  struct Case {
    const char* name;
    std::function<void(SceneObject& holder, Recorder& later)> before;  // between frames
    std::function<void(SceneObject& holder, Recorder& later)> during;  // from an earlier update
    bool runs;
  };
  const Case cases[] = {
      {"disabled", {}, [](SceneObject&, Recorder& r) { r.set_enabled(false); }, false},
      {"object deactivated", {}, [](SceneObject&, Recorder& r) { r.game_object().set_active(false); }, false},
      {"parent deactivated", {}, [](SceneObject& h, Recorder&) { h.set_active(false); }, false},
      {"destroyed", {}, [](SceneObject& h, Recorder&) { h.engine().destroy(h); }, false},
      {"removed", {}, [](SceneObject&, Recorder& r) { r.remove(); }, false},
      {"moved under an inactive object",
       {},
       [](SceneObject&, Recorder& r) {
         // The recorder's own flags and its object's stay on; only the new ancestor is inactive.
         SceneObject& off = r.engine().create_object("Off");
         off.set_active(false);
         r.game_object().set_parent(&off);
       },
       false},
      {"enabled again", [](SceneObject&, Recorder& r) { r.set_enabled(false); },
       [](SceneObject&, Recorder& r) { r.set_enabled(true); }, true},
      {"parent activated again", [](SceneObject& h, Recorder&) { h.set_active(false); },
       [](SceneObject& h, Recorder&) { h.set_active(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_ptr.reset();
    // First has to be created before Holder: hooks run in hierarchy order, so its update makes the
    // change before Later's turn comes in the same phase.
    auto& first = engine().create_object("First").add_component<Hooked>();
    SceneObject& holder = engine().create_object("Holder");
    auto& later = engine().create_object("Later", &holder).add_component<Recorder>(journal, "L");
    engine().run_frame();  // everyone has started
    if (c.before) c.before(holder, later);
    take();
    first.on_update = [&](Hooked& self) {
      c.during(holder, later);
      self.on_update = nullptr;
    };
    engine().run_frame();
    const std::vector<std::string> seen = take();
    // Only the update is counted, because the enable, disable and destroy calls around it differ
    // from case to case.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "L.update"), c.runs ? 1 : 0)
        << ::testing::PrintToString(seen);
  }
}

// Switches its object straight back on from its disable hook, once.
class Rebounds : public Component {
 public:
  bool armed = false;

 protected:
  void on_disable() override {
    // The flag is cleared before the object is switched on, so one arming gives one rebound.
    if (std::exchange(armed, false)) game_object().set_active(true);
  }
};

// A disable hook that switches its object straight back on leaves the components after it disabled
// behind it with no enable hook, yet active and enabled: the per-frame hooks follow that state.
TEST_F(EngineTest, PerFrameHooksFollowTheComponentsStateNotItsLastEnableHook) {
  SceneObject& o = engine().create_object("O");
  // Rebounds must come before the Recorder, so that the object is already active again when
  // R.disable is called.
  o.add_component<Rebounds>().armed = true;
  o.add_component<Recorder>(journal, "R");
  engine().run_frame();
  take();
  o.set_active(false);
  EXPECT_THAT(take(), ElementsAre("R.disable"));
  EXPECT_TRUE(o.get_component<Recorder>()->is_active_and_enabled());
  engine().run_frame();
  EXPECT_THAT(take(), ElementsAre("R.update", "R.late"));
}

// Random switching, moving, removing and destroying in a small tree: after every step each component's
// active-and-enabled state is what its own flags and its object say, and a frame updates exactly those.
TEST_F(EngineTest, ActiveAndEnabledStaysTrueToTheTreeThroughRandomChanges) {
  // The fixed seed gives the same walk on each run of a build, so the step named in a failure can
  // be reached again.
  std::mt19937 rng(7);
  // Returns an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to the largest
  // size.
  const auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  // Searches everything since the test began, so take() must not be called in this test: an awake
  // is recorded once and would be lost. Unique number labels keep the recorders apart.
  const auto heard = [this](const Recorder& r, const char* hook) {
    return std::find(journal.begin(), journal.end(), r.label() + "." + hook) != journal.end();
  };
  std::vector<SceneObject*> objects;
  std::vector<Recorder*> parts;
  int labels = 0;
  const auto add_object = [&] {
    // The first object is a root; after that about one in four is, and the others hang under a
    // random object, which may be inactive or already marked.
    SceneObject* parent = objects.empty() || pick(4) == 0 ? nullptr : objects[pick(objects.size())];
    objects.push_back(&engine().create_object("O", parent));
    parts.push_back(&objects.back()->add_component<Recorder>(journal, std::to_string(labels++)));
  };
  // Climbs to the root, because a mark on an ancestor dooms the whole subtree. Null counts as not
  // doomed, which lets a move to the root pass the check below.
  const auto doomed = [](const SceneObject* o) {
    for (; o; o = o->parent())
      if (o->marked_for_destruction()) return true;
    return false;
  };
  const auto run_frame = [&] {
    // What the end of the frame frees leaves the lists first.
    std::erase_if(parts, [&](Recorder* p) { return p->removed() || doomed(&p->game_object()); });
    // Parts are filtered before objects and both before the frame, while the pointers the two
    // tests follow are still alive.
    std::erase_if(objects, doomed);
    std::vector<std::string> expected;
    // The cast holds because every component this test adds is a Recorder. The engine's own order
    // is kept, so the comparison checks the sequence of updates as well as the set.
    for (Component* c : engine().ordered_components())
      if (c->is_active_and_enabled()) expected.push_back(static_cast<Recorder*>(c)->label() + ".update");
    const std::size_t before = journal.size();
    engine().run_frame();
    std::vector<std::string> updates;
    for (std::size_t k = before; k < journal.size(); ++k)
      if (journal[k].ends_with(".update")) updates.push_back(journal[k]);
    EXPECT_EQ(updates, expected);
    while (objects.size() < 4) add_object();
  };
  for (int i = 0; i < 12; ++i) add_object();
  for (int step = 0; step < 500; ++step) {
    SceneObject& o = *objects[pick(objects.size())];
    Recorder& r = *parts[pick(parts.size())];
    // One step in seven runs a frame. The extra draws make a removal happen in about 1 of 21 steps
    // and a destruction in 1 of 28, so changes pile up between frames without emptying the tree
    // too fast.
    switch (pick(7)) {
      case 0:
        o.set_active(!o.active_self());
        break;
      case 1:
        r.set_enabled(!r.enabled());
        break;
      case 2:
        // One move in three goes to the root. The target may be o itself or something below it, so
        // the walk relies on set_parent() never making a cycle, in which doomed() would loop for
        // ever.
        if (SceneObject* to = pick(3) == 0 ? nullptr : objects[pick(objects.size())];
            !doomed(&o) && !doomed(to))
          o.set_parent(to);
        break;
      case 3:
        if (pick(3) == 0) r.remove();
        break;
      case 4:
        // Only marks the object; it stays in the lists, and later steps may pick it, until
        // run_frame drops it.
        if (pick(4) == 0) engine().destroy(o);
        break;
      case 5:
        add_object();
        break;
      default:
        run_frame();
    }
    // Rebuilds each answer from the flags, the journal and the tree. The awake term covers
    // components added under an inactive parent, which have not been created yet.
    for (const Recorder* p : parts)
      ASSERT_EQ(p->is_active_and_enabled(),
                p->enabled() && !p->removed() && heard(*p, "awake") && p->game_object().active_in_hierarchy())
          << "step " << step << ", component " << p->label();
  }
}

}  // namespace

class Plain : public Component {};

// A kept lookup answers as get_component would after any change to the tree, and for each object asked.
TEST_F(EngineTest, ComponentLookupFollowsTheTreeAndTheObjectAsked) {
  engine::Engine& e = engine();
  SceneObject& car = e.create_object("Car");
  SceneObject& other = e.create_object("Other");
  engine::ComponentLookup<Plain> lookup;
  EXPECT_EQ(lookup.get(nullptr), nullptr);
  // Asked before the component exists, so that a remembered miss would show up in the next lookup.
  EXPECT_EQ(lookup.get(&car), nullptr);
  auto& added = car.add_component<Plain>();
  EXPECT_EQ(lookup.get(&car), &added);
  auto& elsewhere = other.add_component<Plain>();
  // Switching to Other and back to Car catches an answer kept for the wrong object.
  EXPECT_EQ(lookup.get(&other), &elsewhere);
  EXPECT_EQ(lookup.get(&car), &added);
  added.remove();
  e.run_frame();
  // The frame has freed the component, so a kept pointer would now dangle; the lookup has to
  // notice and answer null.
  EXPECT_EQ(lookup.get(&car), nullptr);
}
