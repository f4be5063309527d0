// The order of one frame's steps and when components first take part in the frame.

#include <algorithm>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/render/Renderer.hpp>
#include <engine/tween/Tween.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::ComponentOf;
using engine::GameObject;
using engine::Routine;
using test::LifecycleProbe;
using test::Trace;
using testing::ElementsAre;

// Runs frames of the engine step by step and compares a shared list of strings with the exact
// order expected. The recorder components, the two routines and the fixture's probe append to one
// Trace through a pointer, so the order of entries is the order in which the engine made the
// calls. runFrames, when it is given the trace, puts a "frame N" entry ahead of each frame's
// calls. Objects are set up first, then frames run, and a test clears the trace in between when
// set-up or warm-up entries don't belong in the comparison.
Routine recordEveryFrame(Trace* trace) {
    for (;;) {
        co_await engine::nextFrame();
        trace->push_back("routine after nextFrame");
    }
}

// The wait stands ahead of the push, so an entry means the routine was resumed at the end of a
// frame, not that it was started.
Routine recordEveryEndOfFrame(Trace* trace) {
    for (;;) {
        co_await engine::endOfFrame();
        trace->push_back("routine after endOfFrame");
    }
}

// Reports its update and late update; in frame 2 it asks for an end-of-frame destruction and a
// scene change.
class StepRecorder : public ComponentOf<StepRecorder> {
  public:
    explicit StepRecorder(Trace* trace) : trace_(trace) {}
    // Has to be set before frame 2, because update() dereferences it there without a check.
    engine::Ref<GameObject> victim;

    // Both routines begin in frame 1, so by frame 2, the one that is compared, each is already
    // waiting at its await.
    void start() override {
        startRoutine(recordEveryFrame(trace_));
        startRoutine(recordEveryEndOfFrame(trace_));
    }
    void update() override {
        trace_->push_back("update");
        // Both requests are made in the middle of update(), yet the test expects their effects as
        // the last two entries of the frame: the engine has to put them off until the end-of-frame
        // routines have run.
        if (engine::World::current().time.frameCount == 2) {
            gameObject().scene().destroy(*victim);
            engine::World::current().scenes.loadScene("Next");
        }
    }
    void lateUpdate() override { trace_->push_back("lateUpdate"); }

  private:
    Trace* trace_;
};

class DrawRecorder : public ComponentOf<DrawRecorder, engine::Renderer> {
  public:
    explicit DrawRecorder(Trace* trace) : trace_(trace) { space = engine::RenderSpace::Screen; }
    // Being const doesn't prevent the push, since the trace is reached through a pointer. Nothing
    // is given to the emitter; the call itself is what gets recorded.
    void emit(engine::DrawEmitter&) const override { trace_->push_back("draw"); }

  private:
    Trace* trace_;
};

class DestroyRecorder : public ComponentOf<DestroyRecorder> {
  public:
    explicit DestroyRecorder(Trace* trace) : trace_(trace) {}
    // Marks when the destruction is carried out, which is later than the destroy() call in
    // StepRecorder's update.
    void onDestroy() override { trace_->push_back("destruction"); }

  private:
    Trace* trace_;
};

// Adds a probe to a new object in the update of frame 1.
class Spawner : public ComponentOf<Spawner> {
  public:
    explicit Spawner(Trace* trace) : trace_(trace) {}
    void update() override {
        if (engine::World::current().time.frameCount == 1) {
            // The entries "spawning" and "spawned" enclose the creation, so whatever the probe
            // records inside addComponent falls between them, and whatever it records later falls
            // after.
            trace_->push_back("spawning");
            gameObject().scene().createObject("spawned").addComponent<LifecycleProbe>(trace_,
                                                                                      "spawned");
            trace_->push_back("spawned");
        }
    }

  private:
    Trace* trace_;
};

using FrameOrder = test::EngineFixture;

TEST_F(FrameOrder, RunsUpdateRoutinesTweensLateUpdateDrawEndOfFrameRoutinesThenDestruction) {
    recordDrawLists();
    // The builder runs when the load is carried out, so its entry dates the scene change itself
    // and not the request for it.
    world().scenes.registerScene("Next",
                                 [this](engine::Scene&) { trace.push_back("scene change"); });
    GameObject& object = scene().createObject("recorder");
    StepRecorder& recorder = object.addComponent<StepRecorder>(&trace);
    object.addComponent<DrawRecorder>(&trace);
    GameObject& victim = scene().createObject("victim");
    victim.addComponent<DestroyRecorder>(&trace);
    recorder.victim = victim;
    // The callback ignores the tweened value, as the moment of the call is all that matters here.
    engine.tweens().custom(object, 100.0, [this](float) { trace.push_back("tween"); });
    runFrames(1);

    // Frame 1 is a warm-up in which start() launches the routines. Clearing its entries leaves
    // frame 2 alone, the one in which StepRecorder asks for the destruction and the scene change.
    trace.clear();
    runFrames(1);

    EXPECT_THAT(trace,
                ElementsAre("update", "routine after nextFrame", "tween", "lateUpdate", "draw",
                            "routine after endOfFrame", "destruction", "scene change"));
}

// The awake and onEnable entries stand before "frame 1" because addComponent has already made
// those calls, while start waits for the frame. Frames 2 and 3 show that it isn't repeated.
TEST_F(FrameOrder, StartRunsOnceJustBeforeTheFirstUpdate) {
    scene().createObject("probe").addComponent<LifecycleProbe>(&trace, "probe");
    runFrames(3, &trace);

    EXPECT_THAT(trace, ElementsAre("probe awake", "probe onEnable",                               //
                                   "frame 1", "probe start", "probe update", "probe lateUpdate",  //
                                   "frame 2", "probe update", "probe lateUpdate",                 //
                                   "frame 3", "probe update", "probe lateUpdate"));
}

TEST_F(FrameOrder, AComponentCreatedDuringUpdateWakesAtOnceAndStartsInTheNextFrame) {
    scene().createObject("spawner").addComponent<Spawner>(&trace);
    runFrames(2, &trace);

    EXPECT_THAT(trace,
                ElementsAre("frame 1", "spawning", "spawned awake", "spawned onEnable", "spawned",
                            "frame 2", "spawned start", "spawned update", "spawned lateUpdate"));
}

TEST_F(FrameOrder, AwakeRunsInsideAddComponentAndInsideInstantiate) {
    GameObject& original = scene().createObject("original");
    original.addComponent<LifecycleProbe>(&trace, "probe");
    EXPECT_THAT(trace, ElementsAre("probe awake", "probe onEnable"));

    // The same two entries are expected again, so the copy has to carry the original's trace
    // pointer and label, not just its type.
    trace.clear();
    scene().instantiate(original);
    EXPECT_THAT(trace, ElementsAre("probe awake", "probe onEnable"));
}

TEST_F(FrameOrder, ASceneWakesOnlyOnceItsBuilderHasPlacedEveryObjectAndSetEveryField) {
    engine::Ref<LifecycleProbe> built;
    world().scenes.registerScene("Built", [this, &built](engine::Scene& s) {
        GameObject& object = s.createObject("probe");
        LifecycleProbe& probe = object.addComponent<LifecycleProbe>(&trace, "p");
        // Switching the object off and on would call onEnable too early if the scene were already
        // awake. The expected trace has one onEnable, after "built".
        object.setActive(false);
        object.setActive(true);
        object.transform().setParent(&s.createObject("parent").transform());
        // Set after addComponent has returned. If awake ran inside that call, as it does in a
        // running scene, valueSeenInAwake would not be 42.
        probe.value = 42;
        built = probe;
        trace.push_back("built");
    });

    // Called between frames, the load is complete when it returns, so no frame has to run before
    // the trace is checked. The same call made inside update() takes effect at the end of that
    // frame.
    ASSERT_TRUE(world().scenes.loadScene("Built"));

    EXPECT_THAT(trace, ElementsAre("built", "p awake", "p onEnable"));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->valueSeenInAwake, 42);
}

// Components with one of the two per-frame calls, with the other inherited, or with neither.
class UpdateOnly : public ComponentOf<UpdateOnly> {
  public:
    // Must be set before the first frame, since update() uses it without a null check.
    Trace* trace = nullptr;
    void update() override { trace->push_back(gameObject().name + " update"); }
};

// Declares no update() itself, so the engine has to find the inherited one; "c update" in the
// expected trace depends on it.
class InheritsUpdate : public ComponentOf<InheritsUpdate, UpdateOnly> {};

class LateUpdateOnly : public ComponentOf<LateUpdateOnly> {
  public:
    explicit LateUpdateOnly(Trace* trace) : trace_(trace) {}
    void lateUpdate() override { trace_->push_back(gameObject().name + " lateUpdate"); }

  private:
    Trace* trace_;
};

// Overrides nothing. It sits ahead of the updating component on one object and behind the
// late-updating one on another, so a component without calls must not disturb the order of its
// neighbours.
class Idle : public ComponentOf<Idle> {};

// The order is by call first and creation second: "a update" and "c update" both come before "b
// lateUpdate", although b was created before c.
TEST_F(FrameOrder, ComponentsWithoutACallOfTheirOwnLeaveTheOthersInCreationOrder) {
    GameObject& a = scene().createObject("a");
    a.addComponent<Idle>();
    a.addComponent<UpdateOnly>().trace = &trace;
    GameObject& b = scene().createObject("b");
    b.addComponent<LateUpdateOnly>(&trace);
    b.addComponent<Idle>();
    GameObject& c = scene().createObject("c");
    c.addComponent<InheritsUpdate>().trace = &trace;
    c.addComponent<LateUpdateOnly>(&trace);
    runFrames(2, &trace);
    EXPECT_THAT(trace,
                ElementsAre("frame 1", "a update", "c update", "b lateUpdate", "c lateUpdate",
                            "frame 2", "a update", "c update", "b lateUpdate", "c lateUpdate"));

    // Switched off and on again, and carried into the scene that survives loads (whose objects
    // run first): each keeps the calls it has.
    trace.clear();
    // Two ways of switching off are used, one on the component and one on its object. Frame 3 is
    // then left with b's late update alone.
    a.getComponent<UpdateOnly>()->setEnabled(false);
    c.setActive(false);
    runFrames(1, &trace);
    a.getComponent<UpdateOnly>()->setEnabled(true);
    c.setActive(true);
    // a and b move to the surviving scene while c stays behind and d is new. The updates therefore
    // run a, c, d and the late updates b, c, with the surviving scene ahead in both.
    world().scenes.dontDestroyOnLoad(a);
    world().scenes.dontDestroyOnLoad(b);
    scene().createObject("d").addComponent<UpdateOnly>().trace = &trace;
    runFrames(1, &trace);
    EXPECT_THAT(trace, ElementsAre("frame 3", "b lateUpdate", "frame 4", "a update", "c update",
                                   "d update", "b lateUpdate", "c lateUpdate"));
}

TEST_F(FrameOrder, AComponentThatStartsLateUpdatesInItsPlaceInCreationOrder) {
    GameObject& first = scene().createObject("first");
    first.addComponent<UpdateOnly>().trace = &trace;
    // The object is created first but kept out of frame 1, so its component starts after second's.
    // In frame 2 it must still update ahead of second: creation decides the place, not the time of
    // the start.
    first.setActive(false);
    scene().createObject("second").addComponent<UpdateOnly>().trace = &trace;
    runFrames(1, &trace);
    first.setActive(true);
    runFrames(1, &trace);
    EXPECT_THAT(
        trace, ElementsAre("frame 1", "second update", "frame 2", "first update", "second update"));
}

// A component that cannot start yet (its object or a parent inactive, or itself disabled) starts
// in the first frame after it is made active and enabled, just before its first update, once.
struct LateStartCase {
    // Becomes part of the GoogleTest test name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // A plain function pointer, so the lambdas given for it can't capture anything and work on the
    // object and probe passed in. release has to undo all that hold did, or the probe never
    // starts.
    void (*hold)(GameObject& object, LifecycleProbe& probe);
    void (*release)(GameObject& object, LifecycleProbe& probe);
};

class LateStart : public test::EngineFixture, public testing::WithParamInterface<LateStartCase> {};

TEST_P(LateStart, StartsInTheFrameAfterItCanRunAndOnlyOnce) {
    GameObject& parent = scene().createObject("parent");
    GameObject& object = scene().createObject("probe", &parent.transform());
    LifecycleProbe& probe = object.addComponent<LifecycleProbe>(&trace, "probe");
    // The probe is already awake at this point, but no frame has run, so start is still pending
    // when the hold takes effect.
    GetParam().hold(object, probe);
    runFrames(3);
    // If start had wrongly run during the hold, its entry would be wiped here and the search below
    // would find none.
    trace.clear();

    GetParam().release(object, probe);
    runFrames(2, &trace);

    // Frames 1 to 3 ran before the release: frame 4 is the first it can take part in.
    const auto start = std::find(trace.begin(), trace.end(), "probe start");
    // Stops the test when there is no entry, because the iterators next to it are dereferenced
    // below.
    ASSERT_NE(start, trace.end()) << testing::PrintToString(trace);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "probe start"), 1);
    EXPECT_EQ(*std::prev(start), "frame 4");
    EXPECT_EQ(*std::next(start), "probe update");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateStart,
    testing::Values(LateStartCase{"ObjectInactive",
                                  [](GameObject& o, LifecycleProbe&) { o.setActive(false); },
                                  [](GameObject& o, LifecycleProbe&) { o.setActive(true); }},
                    LateStartCase{"ParentInactive",
                                  [](GameObject& o, LifecycleProbe&) {
                                      // Relies on the test having placed the probe's object under
                                      // a parent.
                                      o.transform().parent()->gameObject().setActive(false);
                                  },
                                  [](GameObject& o, LifecycleProbe&) {
                                      o.transform().parent()->gameObject().setActive(true);
                                  }},
                    LateStartCase{"ComponentDisabled",
                                  [](GameObject&, LifecycleProbe& p) { p.setEnabled(false); },
                                  [](GameObject&, LifecycleProbe& p) { p.setEnabled(true); }},
                    LateStartCase{"DisabledAndInactive",
                                  [](GameObject& o, LifecycleProbe& p) {
                                      p.setEnabled(false);
                                      o.setActive(false);
                                  },
                                  [](GameObject& o, LifecycleProbe& p) {
                                      // Releases one condition at a time: after this step the
                                      // component is still disabled, and it may start only once
                                      // the next one has enabled it too.
                                      o.setActive(true);
                                      p.setEnabled(true);
                                  }}),
    [](const testing::TestParamInfo<LateStartCase>& info) { return info.param.name; });

}  // namespace
