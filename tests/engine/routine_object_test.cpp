// Routines tied to the objects they run on: a member routine of one component started by another
// stops when either goes, a nested one ends inside the routine that awaits it, and an exception
// ends its own routine only. Under the address sanitizer a resume on a freed object fails.

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/core/Log.hpp>
#include <engine/core/Routine.hpp>

#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"

namespace {

using engine::ComponentOf;
using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scene;
using test::Trace;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Member routines that go through `this` at every step, as the game's routines do. The count is
// kept outside, so that a test reads it after the component is gone.
class Worker : public ComponentOf<Worker> {
  public:
    // The counter belongs to the caller and must outlive the routines, which write through this
    // pointer.
    explicit Worker(int* steps) : steps_(steps) {}

    // It waits before it counts, so starting it adds nothing and each full frame adds one: two
    // frames give 2.
    Routine countForever() {
        for (;;) {
            co_await engine::nextFrame();
            ++*steps_;
        }
    }
    // Acts inside its first step (inside the call that starts it), then counts.
    Routine actThenCount(std::function<void()> action) {
        action();
        for (;;) {
            // This runs even when action has just destroyed or disabled this worker, because a
            // coroutine can only be left at a co_await, a return or an exception. The component
            // must therefore still be readable here, and the cases that act in the first step
            // expect a count of exactly 1.
            ++*steps_;
            co_await engine::nextFrame();
        }
    }
    Routine throwAfterAFrame() {
        co_await engine::nextFrame();
        ++*steps_;
        throw std::runtime_error("a die fell off the board");
    }
    Routine throwAtOnce() {
        // The counter starts at 0 in these tests, so the condition holds and the exception leaves
        // the routine's first step.
        if (++*steps_ > 0) {
            throw std::runtime_error("no tile to drop on");
        }
        // This keyword makes the function a coroutine. Without it the throw would happen in the
        // plain call that builds the routine, before startRoutine has anything to run.
        co_return;
    }

  private:
    int* steps_;
};

// The component that starts the routines, with routines of its own around the worker's.
class Caller : public ComponentOf<Caller> {
  public:
    explicit Caller(Trace* trace) : trace_(trace) {}

    // Counts the frames the outer routine runs after its inner one has ended. It stays 0 while the
    // inner one is still going.
    int ownSteps = 0;

    // The inner routine is taken by value, so it lives in this coroutine's own frame while it is
    // awaited. The two trace entries show which side of the wait was reached, and the endless loop
    // keeps the outer routine active afterwards.
    Routine await(Routine inner) {
        trace_->push_back("outer awaits");
        co_await std::move(inner);
        trace_->push_back("outer continues");
        for (;;) {
            co_await engine::nextFrame();
            ++ownSteps;
        }
    }
    // Awaits a routine that was started separately, through its handle, so the two are not nested
    // and may have different owners.
    Routine awaitHandle(RoutineHandle handle) {
        co_await handle;
        trace_->push_back("awaited routine ended");
    }
    Routine stopItselfThenWait() {
        trace_->push_back("stopping");
        // The call marks the routine it is made from as stopped, but the body carries on to the
        // next co_await. What follows that wait must not run.
        stopAllRoutines();
        co_await engine::nextFrame();
        trace_->push_back("ran after stopping");
    }

  private:
    Trace* trace_;
};

Routine waitUntilThePredicateThrows() {
    // The counter sits in the coroutine's frame, which stays alive across the wait, so the
    // predicate may hold a reference to it.
    int tests = 0;
    const auto breaksTheSecondTime = [&tests]() -> bool {
        // The first test happens when the routine starts and gives false, so it suspends. The
        // second comes a frame later, which puts the throw in the scheduler's step and not in the
        // starting call.
        if (++tests == 2) {
            throw std::runtime_error("the condition broke");
        }
        return false;
    };
    co_await engine::until(breaksTheSecondTime);
}

class RoutineObjects : public test::EngineFixture {
  protected:
    // Each object sits under a parent of its own, so that a case can deactivate or destroy that.
    GameObject& makeObject(const std::string& name) {
        // The parent's name is derived, for example "a parent", so a lookup or log line for "a"
        // cannot be confused with it.
        GameObject& parent = scene().createObject(name + " parent");
        return scene().createObject(name, &parent.transform());
    }

    int steps = 0;
    // Both references are bound when the fixture is built. Once a case destroys an object, the
    // test must no longer use its reference and checks steps, trace and handles instead.
    Caller& a = makeObject("a").addComponent<Caller>(&trace);
    Worker& b = makeObject("b").addComponent<Worker>(&steps);
};

// [SECTION] losing an object while the routine waits

// How a component is lost; `stepsAfter` is how many more steps its routine makes.
struct LossCase {
    const char* name;
    // It takes the base Component, so the same case can be applied to the worker that runs a
    // routine or to the caller that started it.
    std::function<void(Scene&, engine::Component&)> lose;
    // This is 0 where the loss acts at once and 1 where the object still lives through the coming
    // frame.
    int stepsAfter;
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

// Needs an object that has a parent, since the result of parent() is used unchecked. makeObject
// gives each object one.
GameObject& parentOf(engine::Component& component) {
    return component.transform().parent()->gameObject();
}

class LosingAnObject : public RoutineObjects, public testing::WithParamInterface<LossCase> {
  protected:
    void lose(engine::Component& component) { GetParam().lose(scene(), component); }
};

TEST_P(LosingAnObject, StopsAMemberRoutineThatAnotherComponentStartedOnIt) {
    // Two objects are involved: a starts the routine and b is the one its body runs on. Losing b
    // must be enough to stop it.
    RoutineHandle handle = a.startRoutine(b.countForever());
    runFrames(2);
    ASSERT_EQ(steps, 2);

    lose(b);
    runFrames(3);

    // Destruction at the end of the frame gives 2 + 1 = 3, as the routine step of that frame still
    // comes first. The other cases stay at 2.
    EXPECT_EQ(steps, 2 + GetParam().stepsAfter);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(world().routines.activeCount(), 0u);
}

TEST_P(LosingAnObject, EndsANestedMemberRoutineWhileTheRoutineAwaitingItGoesOn) {
    // Here the awaited routine belongs to b and the awaiting one to a, so losing b takes away the
    // inner half only.
    RoutineHandle handle = a.startRoutine(a.await(b.countForever()));
    runFrames(2);
    ASSERT_EQ(steps, 2);

    lose(b);
    runFrames(3);

    // The outer routine continues in the next routine step after the loss, on its own object.
    EXPECT_EQ(steps, 2 + GetParam().stepsAfter);
    EXPECT_THAT(trace, ElementsAre("outer awaits", "outer continues"));
    EXPECT_TRUE(handle.running());
    // After an immediate loss the outer routine continues in the first of the three frames and
    // counts in the other two, giving 2. With the late destruction it continues in the second
    // frame and counts in the third, giving 1.
    EXPECT_EQ(a.ownSteps, 2 - GetParam().stepsAfter);
}

TEST_P(LosingAnObject, StopsTheWholeChainWhenTheStarterGoes) {
    RoutineHandle handle = a.startRoutine(a.await(b.countForever()));
    runFrames(2);
    ASSERT_EQ(steps, 2);

    // The worker's own object is untouched here, yet its routine must stop too, because it was
    // reached through a routine that a had started.
    lose(a);
    runFrames(3);

    EXPECT_EQ(steps, 2 + GetParam().stepsAfter);
    // Without "outer continues" the outer body was dropped at its wait, not resumed.
    EXPECT_THAT(trace, ElementsAre("outer awaits"));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(world().routines.activeCount(), 0u);
}

// The name of each case becomes part of the test's name, so it must be unique and hold letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    EachWayToLoseIt, LosingAnObject,
    testing::Values(
        LossCase{"DestroyedAtOnce",
                 [](Scene& s, engine::Component& c) { s.destroyImmediate(c.gameObject()); }, 0},
        LossCase{"DestroyedAtTheEndOfTheFrame",
                 [](Scene& s, engine::Component& c) { s.destroy(c.gameObject()); }, 1},
        LossCase{"DestroyedWithItsParent",
                 [](Scene& s, engine::Component& c) { s.destroyImmediate(parentOf(c)); }, 0},
        LossCase{"Deactivated",
                 [](Scene&, engine::Component& c) { c.gameObject().setActive(false); }, 0},
        LossCase{"DeactivatedWithItsParent",
                 [](Scene&, engine::Component& c) { parentOf(c).setActive(false); }, 0},
        LossCase{"DeactivatedAndReactivated",
                 [](Scene&, engine::Component& c) {
                     // Both calls happen with no frame between them, so the routine must be ended
                     // by the deactivation itself. A check made only in the next routine step
                     // would find the object active again.
                     c.gameObject().setActive(false);
                     c.gameObject().setActive(true);
                 },
                 0},
        LossCase{"Disabled", [](Scene&, engine::Component& c) { c.setEnabled(false); }, 0}),
    [](const testing::TestParamInfo<LossCase>& info) { return info.param.name; });

// [SECTION] losing an object inside the routine's own step

// What the worker's routine does inside its first step; `outerGoesOn` says whether a routine
// awaiting it continues.
struct StepCase {
    const char* name;
    // Runs in the middle of the worker's first step, so it can remove the very object whose code
    // is executing.
    std::function<void(Scene&, Caller& starter, Worker& worker)> act;
    bool outerGoesOn;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class LosingAnObjectInItsStep : public RoutineObjects,
                                public testing::WithParamInterface<StepCase> {
  protected:
    Routine actingWorker() {
        // The lambda captures the fixture, which outlives the routine's first step, and looks up
        // the case when it runs.
        return b.actThenCount([this] { GetParam().act(scene(), a, b); });
    }
};

TEST_P(LosingAnObjectInItsStep, EndsTheRoutineInsideTheCallThatStartsIt) {
    RoutineHandle handle = a.startRoutine(actingWorker());

    // Checked before any frame has run: the loss has already been noticed when startRoutine
    // returns.
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(steps, 1);
    runFrames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world().routines.activeCount(), 0u);
}

TEST_P(LosingAnObjectInItsStep, HandsANestedRoutineBackToTheOneAwaitingItAtOnce) {
    // The action now runs two levels deep, inside the inner routine, inside the outer one, inside
    // startRoutine.
    RoutineHandle handle = a.startRoutine(a.await(actingWorker()));

    if (GetParam().outerGoesOn) {
        // Both entries are there before the first frame, so the outer routine is continued within
        // the same call and does not wait for the next routine step.
        EXPECT_THAT(trace, ElementsAre("outer awaits", "outer continues"));
        EXPECT_TRUE(handle.running());
    } else {
        EXPECT_THAT(trace, ElementsAre("outer awaits"));
        EXPECT_FALSE(handle.running());
    }
    runFrames(3);
    EXPECT_EQ(steps, 1);
    // The one routine left is the outer one, which goes on counting its own frames.
    EXPECT_EQ(world().routines.activeCount(), GetParam().outerGoesOn ? 1u : 0u);
}

// The first three cases harm the worker, so the outer routine on a survives. The last destroys a,
// the owner of the whole chain, and nothing continues.
INSTANTIATE_TEST_SUITE_P(
    EachWayToLoseIt, LosingAnObjectInItsStep,
    testing::Values(
        StepCase{"DestroysItsOwnObject",
                 [](Scene& s, Caller&, Worker& w) { s.destroyImmediate(w.gameObject()); }, true},
        StepCase{"DeactivatesItsOwnObject",
                 [](Scene&, Caller&, Worker& w) { w.gameObject().setActive(false); }, true},
        StepCase{"DisablesItsComponent", [](Scene&, Caller&, Worker& w) { w.setEnabled(false); },
                 true},
        StepCase{"DestroysTheStarter",
                 [](Scene& s, Caller& a, Worker&) { s.destroyImmediate(a.gameObject()); }, false}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// [SECTION] starting, stopping, awaiting

TEST_F(RoutineObjects, AMemberRoutineOfAnInactiveObjectDoesNotRun) {
    b.gameObject().setActive(false);

    RoutineHandle started = a.startRoutine(b.countForever());
    // An awaited routine whose object is inactive counts as ended at once, so the outer one passes
    // its wait inside this call.
    RoutineHandle awaiting = a.startRoutine(a.await(b.countForever()));

    EXPECT_FALSE(started.running());
    EXPECT_THAT(trace, ElementsAre("outer awaits", "outer continues"));
    runFrames(3);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(awaiting.running());
}

TEST_F(RoutineObjects, ARoutineAwaitingAStartedOneSeesItEndWhenItsObjectGoes) {
    RoutineHandle counting = a.startRoutine(b.countForever());
    // A third object does the waiting, so it depends on neither a, which started the counter, nor
    // b, on which it runs.
    Caller& c = makeObject("c").addComponent<Caller>(&trace);
    c.startRoutine(c.awaitHandle(counting));
    runFrames(2);
    ASSERT_THAT(trace, IsEmpty());

    scene().destroyImmediate(b.gameObject());
    runFrames(1);

    EXPECT_THAT(trace, ElementsAre("awaited routine ended"));
    // The count stays at the 2 of the first two frames: the destroyed object's routine takes no
    // further step while its waiter is resumed.
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineObjects, ARoutineThatStopsItselfRunsToItsNextWaitAndNoFurther) {
    RoutineHandle handle = a.startRoutine(a.stopItselfThenWait());

    // The handle already reports the end when startRoutine returns, although the body got past the
    // stop call.
    EXPECT_FALSE(handle.running());
    runFrames(3);
    EXPECT_THAT(trace, ElementsAre("stopping"));
    EXPECT_EQ(world().routines.activeCount(), 0u);
}

// [SECTION] exceptions

// A routine that throws; `blames` is what the logged error names.
struct ThrowCase {
    const char* name;
    // Builds the routine from the fixture's two components; the test then starts it on the caller
    // in each case.
    std::function<Routine(Caller&, Worker&)> make;
    // Matched as a part of the message, so a case may leave out the beginning of the line.
    const char* blames;
};

void PrintTo(const ThrowCase& c, std::ostream* out) {
    *out << c.name;
}

class AThrowingRoutine : public RoutineObjects, public testing::WithParamInterface<ThrowCase> {};

TEST_P(AThrowingRoutine, IsLoggedWithItsOwnerAndStopsAlone) {
    // Capturing begins before anything starts, because one of the cases throws inside startRoutine
    // itself.
    const testsupport::LogCapture log;
    int otherSteps = 0;
    Worker& other = makeObject("other").addComponent<Worker>(&otherSteps);
    // This routine has the same starter as the failing one, so it would stop as well if an
    // exception ended everything its owner had started.
    a.startRoutine(other.countForever());

    RoutineHandle handle = a.startRoutine(GetParam().make(a, b));
    runFrames(3);

    const std::vector<std::string> errors = log.texts(engine::log::Level::Error);
    // An assertion that ends the test, since the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(GetParam().blames));
    EXPECT_FALSE(handle.running());
    EXPECT_THAT(trace, testing::Not(testing::Contains("outer continues")));
    // It counts in all three frames, including the one in which the other routine throws.
    EXPECT_EQ(otherSteps, 3);
    EXPECT_EQ(world().routines.activeCount(), 1u);
}

// A member routine's error names both the starter 'a' and the object 'b' it ran on, even when it
// is nested. The predicate case uses a free function, so its message has no "running on" part.
INSTANTIATE_TEST_SUITE_P(
    EachPlaceToThrow, AThrowingRoutine,
    testing::Values(
        ThrowCase{"InAMemberRoutineOfAnotherObject",
                  [](Caller&, Worker& w) { return w.throwAfterAFrame(); },
                  "a routine started by 'a' running on 'b' stopped on an exception: a die fell "
                  "off the board"},
        ThrowCase{"InItsFirstStep", [](Caller&, Worker& w) { return w.throwAtOnce(); },
                  "'a' running on 'b' stopped on an exception: no tile to drop on"},
        ThrowCase{"InANestedRoutineWhichEndsTheWholeChain",
                  [](Caller& c, Worker& w) { return c.await(w.throwAfterAFrame()); },
                  "'a' running on 'b' stopped on an exception: a die fell off the board"},
        ThrowCase{"InAnUntilPredicate",
                  [](Caller&, Worker&) { return waitUntilThePredicateThrows(); },
                  "a routine started by 'a' stopped on an exception: the condition broke"}),
    [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

}  // namespace
