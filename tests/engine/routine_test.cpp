// Routines: when each wait resumes, and when a routine stops.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/core/Routine.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::ComponentOf;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using test::Trace;
using testing::ElementsAre;

// Reads the current world's counter, so a wait predicate can ask for the frame without being
// handed the fixture.
long long currentFrame() {
    return engine::World::current().time.frameCount;
}

// The wait is taken by value and so stays in the coroutine's frame while suspended. Its "resumed"
// entry is what the wait cases look for.
template <class Wait>
Routine waitThenRecord(Trace* trace, Wait wait) {
    co_await wait;
    trace->push_back("resumed");
}

// Does nothing besides waiting, so its end coincides with the end of the wait. Used where another
// routine's reaction to that end is tested.
template <class Wait>
Routine justWait(Wait wait) {
    co_await wait;
}

Routine recordAroundAWait(Trace* trace) {
    trace->push_back("before the wait");
    co_await engine::nextFrame();
    trace->push_back("after the wait");
}

// The entry is written by the outer routine, so its place in the trace shows when control came
// back from the inner one.
Routine nestedThenRecord(Trace* trace, Routine inner) {
    co_await std::move(inner);
    trace->push_back("resumed");
}

// The awaited routine runs on its own and is known here by its handle only, in contrast to a
// nested one.
Routine awaitHandleThenRecord(Trace* trace, RoutineHandle handle) {
    co_await handle;
    trace->push_back("resumed");
}

// Never ends by itself. Whatever stops it can be read from the count, which lives outside the
// routine.
Routine countFrames(int* count) {
    for (;;) {
        co_await engine::nextFrame();
        ++*count;
    }
}

// Puts the endless loop one level down, so stopping the outer routine has to stop the inner one as
// well.
Routine countFramesInANestedRoutine(int* count) {
    co_await countFrames(count);
}

// Starts the routine it is given in the update of frame 1 and reports each update, each late
// update and the moment the routine has been started.
class Starter : public ComponentOf<Starter> {
  public:
    using Make = std::function<Routine(Starter&, Trace*)>;
    Starter(Trace* trace, Make make) : trace_(trace), make_(std::move(make)) {}

    void update() override {
        trace_->push_back("update " + std::to_string(currentFrame()));
        // Starting in one fixed frame gives the cases their numbers: a wait of n frames resumes in
        // frame 1 + n.
        if (currentFrame() == 1) {
            // The routine runs up to its first real wait inside this call, so a wait that is
            // already over records "resumed" before "started".
            startRoutine(make_(*this, trace_));
            trace_->push_back("started");
        }
    }
    void lateUpdate() override {
        trace_->push_back("lateUpdate " + std::to_string(currentFrame()));
    }

  private:
    Trace* trace_;
    Make make_;
};

class Owner : public ComponentOf<Owner> {
  public:
    // An ordinary function that returns a routine made by a free coroutine. The routine's body
    // never goes through this component.
    Routine countFramesOnItsBehalf(int* count) { return countFrames(count); }
};

using ARoutine = test::EngineFixture;

// What the trace held just before the routine resumed, or "never".
std::string stepBeforeResuming(const Trace& trace) {
    // Starts at 1 because the entry before is returned. A "resumed" in the very first place would
    // therefore count as "never".
    for (std::size_t i = 1; i < trace.size(); ++i) {
        if (trace[i] == "resumed") {
            return trace[i - 1];
        }
    }
    return "never";
}

struct WaitCase {
    const char* name;
    Starter::Make make;
    // Must reach past the expected frame: the half-second case resumes in frame 31 and runs 40.
    // The spare frames also show a second resume.
    int frames;
    // The last trace entry before "resumed", which places the wait both in a frame and within that
    // frame's steps.
    const char* resumesAfter;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineWait : public test::EngineFixture, public testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWait, ResumesAtItsPointOfTheFrame) {
    scene().createObject("starter").addComponent<Starter>(&trace, GetParam().make);
    runFrames(GetParam().frames);

    // Exactly one entry is required, as the helper looks at the first one only and would miss a
    // repeat.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "resumed"), 1);
    EXPECT_EQ(stepBeforeResuming(trace), GetParam().resumesAfter);
}

// Half a second taking 30 frames means a frame step of 1/60 s. From frame 1, 0.5 s ends in frame
// 31, 0.2 s in frame 13 and 0.1 s in frame 7. 0.2f is slightly more than 0.2 once widened, about
// 0.200000003, and must not cost a thirteenth frame.
INSTANTIATE_TEST_SUITE_P(
    EachWait, RoutineWait,
    testing::Values(
        WaitCase{"NextFrameResumesInTheNextFramesRoutineStep",
                 [](Starter&, Trace* t) { return waitThenRecord(t, engine::nextFrame()); }, 3,
                 "update 2"},
        WaitCase{"EndOfFrameResumesAfterThisFrameIsDrawn",
                 [](Starter&, Trace* t) { return waitThenRecord(t, engine::endOfFrame()); }, 3,
                 "lateUpdate 1"},
        WaitCase{"HalfASecondResumesThirtyFramesLater",
                 [](Starter&, Trace* t) { return waitThenRecord(t, engine::seconds(0.5)); }, 40,
                 "update 31"},
        WaitCase{"ASinglePrecisionFifthOfASecondResumesTwelveFramesLater",
                 [](Starter&, Trace* t) { return waitThenRecord(t, engine::seconds(0.2f)); }, 20,
                 "update 13"},
        WaitCase{"ZeroSecondsResumesInTheNextFrame",
                 [](Starter&, Trace* t) { return waitThenRecord(t, engine::seconds(0)); }, 3,
                 "update 2"},
        WaitCase{"UntilAlreadyTrueContinuesAtOnce",
                 [](Starter&, Trace* t) {
                     // The condition is tested before suspending, so nothing comes between "update
                     // 1" and "resumed".
                     return waitThenRecord(t, engine::until([] { return true; }));
                 },
                 3, "update 1"},
        WaitCase{"UntilResumesInTheRoutineStepOfTheFrameItBecomesTrue",
                 [](Starter&, Trace* t) {
                     // The update of frame 5 comes before the routine step that tests the
                     // condition, so both fall in the same frame.
                     return waitThenRecord(t, engine::until([] { return currentFrame() >= 5; }));
                 },
                 8, "update 5"},
        WaitCase{"ANestedRoutineWithoutWaitsContinuesAtOnce",
                 [](Starter&, Trace* t) {
                     // The inner routine ends without ever suspending, and the outer one must not
                     // lose a frame over that.
                     return nestedThenRecord(t, justWait(engine::until([] { return true; })));
                 },
                 3, "update 1"},
        WaitCase{
            "ANestedRoutineContinuesTheOuterOneAsSoonAsItEnds",
            [](Starter&, Trace* t) { return nestedThenRecord(t, justWait(engine::seconds(0.1))); },
            10, "update 7"},
        WaitCase{"AStartedRoutineHandleResumesWhenThatRoutineEnds",
                 [](Starter& owner, Trace* t) {
                     // This routine starts while the outer one is still being made, so both begin
                     // in frame 1. It ends in frame 7, and the waiter follows in that same step.
                     RoutineHandle handle = owner.startRoutine(justWait(engine::seconds(0.1)));
                     return awaitHandleThenRecord(t, handle);
                 },
                 10, "update 7"},
        WaitCase{"AFinishedRoutineHandleContinuesAtOnce",
                 [](Starter& owner, Trace* t) {
                     // This routine is over before its handle is awaited, so the handle must still
                     // answer correctly for a finished routine.
                     RoutineHandle handle =
                         owner.startRoutine(justWait(engine::until([] { return true; })));
                     return awaitHandleThenRecord(t, handle);
                 },
                 3, "update 1"}),
    [](const testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

TEST_F(ARoutine, RunsAtOnceUpToItsFirstWait) {
    Owner& owner = scene().createObject("owner").addComponent<Owner>();
    RoutineHandle handle = owner.startRoutine(recordAroundAWait(&trace));

    EXPECT_THAT(trace, ElementsAre("before the wait"));
    EXPECT_TRUE(handle.running());
    // One frame is enough for the second half, after which the body returns and the handle reports
    // the end.
    runFrames(1);
    EXPECT_THAT(trace, ElementsAre("before the wait", "after the wait"));
    EXPECT_FALSE(handle.running());
}

TEST_F(ARoutine, TestsAnUntilConditionOncePerFrame) {
    Owner& owner = scene().createObject("owner").addComponent<Owner>();
    int tests = 0;
    owner.startRoutine(justWait(engine::until([&tests] {
        ++tests;
        return false;
    })));
    EXPECT_EQ(tests, 1);
    runFrames(5);
    // One test in the starting call plus one in each of the five frames makes 6.
    EXPECT_EQ(tests, 6);
}

// How a routine's owner loses it; `lastFrames` is how many more frames the routine runs.
struct StopCase {
    const char* name;
    // Each case gets all four targets and uses the ones it needs. The handle is passed by
    // reference.
    std::function<void(engine::Scene&, GameObject& parent, Owner& owner, RoutineHandle&)> stop;
    int lastFrames;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class RoutineStop : public test::EngineFixture, public testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStop, StopsTheRoutineForGood) {
    GameObject& parent = scene().createObject("parent");
    GameObject& object = scene().createObject("owner", &parent.transform());
    Owner& owner = object.addComponent<Owner>();
    int count = 0;
    // A nested routine is used so that each way of stopping must reach the inner loop, which does
    // the counting.
    RoutineHandle handle = owner.startRoutine(countFramesInANestedRoutine(&count));
    runFrames(2);
    ASSERT_EQ(count, 2);

    GetParam().stop(scene(), parent, owner, handle);
    runFrames(3);

    // For the destruction at the end of the frame this is 2 + 1 = 3; the other cases stay at 2.
    EXPECT_EQ(count, 2 + GetParam().lastFrames);
    EXPECT_FALSE(handle.running());
    // The scheduler must have dropped the routine, not merely left it suspended.
    EXPECT_EQ(world().routines.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayToLoseIt, RoutineStop,
    testing::Values(
        StopCase{"WhenItsObjectIsDestroyedAtOnce",
                 [](engine::Scene& s, GameObject&, Owner& o, RoutineHandle&) {
                     s.destroyImmediate(o.gameObject());
                 },
                 0},
        StopCase{"WhenItsObjectIsDestroyedAtTheEndOfTheFrame",
                 [](engine::Scene& s, GameObject&, Owner& o, RoutineHandle&) {
                     // This request takes effect at the end of the next frame, after its routine
                     // step, hence one more count.
                     s.destroy(o.gameObject());
                 },
                 1},
        StopCase{
            "WhenItsParentIsDestroyedAtOnce",
            [](engine::Scene& s, GameObject& p, Owner&, RoutineHandle&) { s.destroyImmediate(p); },
            0},
        StopCase{"WhenItsObjectIsDeactivated",
                 [](engine::Scene&, GameObject&, Owner& o, RoutineHandle&) {
                     o.gameObject().setActive(false);
                 },
                 0},
        StopCase{"WhenItsParentIsDeactivated",
                 [](engine::Scene&, GameObject& p, Owner&, RoutineHandle&) { p.setActive(false); },
                 0},
        StopCase{"WhenStopRoutineIsCalled",
                 [](engine::Scene&, GameObject&, Owner& o, RoutineHandle& h) { o.stopRoutine(h); },
                 0},
        StopCase{"WhenStopAllRoutinesIsCalled",
                 [](engine::Scene&, GameObject&, Owner& o, RoutineHandle&) { o.stopAllRoutines(); },
                 0}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(ARoutine, DoesNotComeBackWhenItsObjectIsReactivated) {
    Owner& owner = scene().createObject("owner").addComponent<Owner>();
    int count = 0;
    owner.startRoutine(countFrames(&count));
    // The routine has started but not yet counted. Deactivation ends it for good, so the
    // reactivation below has nothing to bring back.
    owner.gameObject().setActive(false);
    owner.gameObject().setActive(true);
    runFrames(3);
    EXPECT_EQ(count, 0);
}

TEST_F(ARoutine, BelongsToTheComponentThatStartsIt) {
    Owner& maker = scene().createObject("maker").addComponent<Owner>();
    Owner& starter = scene().createObject("starter").addComponent<Owner>();
    int count = 0;
    // maker only builds the routine. Because the body is a free coroutine, starter is the one
    // component it depends on.
    RoutineHandle handle = starter.startRoutine(maker.countFramesOnItsBehalf(&count));

    maker.gameObject().setActive(false);
    runFrames(1);
    // The routine keeps counting although maker is inactive.
    EXPECT_EQ(count, 1);
    starter.gameObject().setActive(false);
    runFrames(1);
    // Still 1: the starter was deactivated before this frame's routine step.
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(handle.running());
}

// A routine that destroys its own object at once in the middle of its body.
class SelfDestroyer : public ComponentOf<SelfDestroyer> {
  public:
    // The flag lives in the test, so it can be read after the component is gone.
    explicit SelfDestroyer(bool* ranAfterTheNextWait) : ranAfterTheNextWait_(ranAfterTheNextWait) {}
    Routine destroySelf() {
        co_await engine::nextFrame();
        // The body is running on the object it destroys. From here to the next co_await it must
        // touch nothing of its own.
        gameObject().scene().destroyImmediate(gameObject());
        // The routine is dropped at this wait. Being resumed would set the flag that the test
        // expects to stay false.
        co_await engine::nextFrame();
        *ranAfterTheNextWait_ = true;
    }
    // The destruction then happens one level down, so the outer routine, on the same object, has
    // to end too.
    Routine destroySelfFromANestedRoutine() { co_await destroySelf(); }

  private:
    bool* ranAfterTheNextWait_;
};

TEST_F(ARoutine, ThatDestroysItsOwnObjectEndsCleanly) {
    bool ranAfterTheNextWait = false;
    SelfDestroyer& self =
        scene().createObject("self").addComponent<SelfDestroyer>(&ranAfterTheNextWait);
    SelfDestroyer& nested =
        scene().createObject("nested").addComponent<SelfDestroyer>(&ranAfterTheNextWait);
    // These references turn false once their object is destroyed, so the test can ask after it.
    // The plain references above must not be used after the frame below.
    engine::Ref<SelfDestroyer> selfRef = self, nestedRef = nested;
    self.startRoutine(self.destroySelf());
    nested.startRoutine(nested.destroySelfFromANestedRoutine());

    runFrames(1);
    EXPECT_FALSE(selfRef);
    EXPECT_FALSE(nestedRef);
    EXPECT_EQ(world().routines.activeCount(), 0u);
    // Further frames would resume a routine that had been left behind, and so set the flag.
    runFrames(3);
    EXPECT_FALSE(ranAfterTheNextWait);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(ARoutine, CannotStartOnAnInactiveObject) {
    Owner& owner = scene().createObject("owner").addComponent<Owner>();
    owner.gameObject().setActive(false);
    int count = 0;
    // The call still returns a handle that can be asked; it just never reports a running routine.
    RoutineHandle handle = owner.startRoutine(countFrames(&count));
    runFrames(2);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(count, 0);
}

// Starts a routine on itself while it is being destroyed; the routine touches the component.
class LateStarter : public ComponentOf<LateStarter> {
  public:
    int frames = 0;
    // Called in the middle of the destruction, when any cleanup of this component's routines may
    // already have happened or be yet to come.
    void onDestroy() override { startRoutine(countOwnFrames()); }

  private:
    Routine countOwnFrames() {
        for (;;) {
            co_await engine::nextFrame();
            // Writes into the component itself, so a routine that outlived it would write to
            // memory that is no longer its own.
            ++frames;
        }
    }
};

TEST_F(ARoutine, CannotOutliveAnObjectThatStartedItWhileBeingDestroyed) {
    GameObject& object = scene().createObject("late");
    object.addComponent<LateStarter>();
    scene().destroyImmediate(object);
    runFrames(3);
    // Nothing may be left after the object is gone, though the start came during its destruction.
    EXPECT_EQ(world().routines.activeCount(), 0u);
}

}  // namespace
