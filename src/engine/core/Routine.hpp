// Routines: timed behaviour written as C++20 coroutines, started by a component and advanced by
// the frame loop.
//
//   Routine Blink(Ref<SpriteRenderer> sprite) {
//       sprite->shown = false;
//       co_await seconds(0.5);
//       if (sprite) sprite->shown = true;
//   }
//   startRoutine(Blink(renderer));   // runs at once up to its first wait
//
// Waits: nextFrame(), endOfFrame(), seconds(s), until(predicate), `co_await` of another Routine
// (runs it inline and continues when it ends) and `co_await` of a started RoutineHandle (waits
// for that routine's end). Time is handed in by the frame loop, never read from a clock.
//
// The objects a routine runs on, and when it stops:
// - A routine runs on the component that started it (the starter) and, for every coroutine of
//   its chain that is a member of a component (or whose first parameter is a component), on that
//   component too. `spawner.startRoutine(manager.GameOver())` runs on both.
// - It stops as soon as one of them is destroyed or deactivated (onDisable of the component, or
//   its object or a parent going inactive): its frames are destroyed and never resumed again. A
//   component that comes back later does not bring the routine back.
// - When the object of a nested coroutine (`co_await other.Member()`) goes, only that coroutine
//   and what it awaits end: the awaiting coroutine continues after its co_await, on its own
//   object, in the next routine step of the frame (at once when it happens inside the routine's
//   own step). The starter or the routine's outermost coroutine going ends the whole routine.
// - A routine that stops itself or destroys one of its objects runs on to its next wait and is
//   destroyed there, not under its own feet.
// - Routines that await a started RoutineHandle see it end when it stops, however it stops.
// - An exception that escapes any coroutine of a routine ends the whole routine (every coroutine
//   of its chain, so that no awaiting coroutine goes on after a step that stopped half done);
//   the scheduler logs it as an error naming the starter and the object the failing coroutine
//   runs on. Other routines and the game go on.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <engine/core/Coroutine.hpp>
#include <engine/core/Object.hpp>

namespace engine {

class RoutineScheduler;
class Component;

namespace detail {
struct RoutineRunner;
}

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineRunner* runner = nullptr;  // set once the routine is started or awaited
        Handle continuation;                      // the coroutine that awaits this one
        Ref<const Component> self;  // the component a member coroutine runs on; empty otherwise
        bool stopped = false;       // its component was disabled or destroyed
        std::exception_ptr exception;

        promise_type() = default;
        // A member coroutine of a component (C++20 hands the object first) runs on it.
        template <class Self, class... Args>
        requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& object, Args&...) : self(&object) {}

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Nested wait: runs this routine inline inside the awaiting one. A routine whose component is
    // already inactive or destroyed does not run; the awaiting one goes on at once.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept;
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

namespace detail {

// Scheduler-side state of one started routine: its starter, its outermost coroutine, where it is
// suspended and what it waits for.
struct RoutineRunner {
    // Unwind: nested coroutines were cut off; the one that awaited them continues at the next
    // routine step.
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Until, Routine, Unwind };

    RoutineScheduler* scheduler = nullptr;
    Ref<const Component> starter;
    engine::Routine::Handle root;
    engine::Routine::Handle leaf;  // the innermost coroutine, resumed when the wait is over
    Wait wait = Wait::None;
    long long waitFrame = 0;
    long long waitPhase = 0;
    double resumeAt = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineRunner> awaited;
    std::exception_ptr error;      // what ended the routine, logged once
    Ref<const Component> errorOn;  // the component the failing coroutine runs on
    bool running = false;
    bool finished = false;
    bool cancelled = false;

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();
    void clearWait();
    void destroyFrames();
};

struct RoutineEndWait {
    std::weak_ptr<RoutineRunner> target;
    bool await_ready() const noexcept {
        auto runner = target.lock();
        return !runner || runner->finished || runner->cancelled;
    }
    void await_suspend(Routine::Handle self) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

// A started routine, as its starter sees it. Empty or finished handles are harmless to stop.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool running() const {
        auto runner = runner_.lock();
        return runner && !runner->finished && !runner->cancelled;
    }
    explicit operator bool() const { return running(); }

    // Waits for this routine's end.
    detail::RoutineEndWait operator co_await() const noexcept { return {runner_}; }

  private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRunner> runner)
        : runner_(std::move(runner)) {}
    std::weak_ptr<detail::RoutineRunner> runner_;
};

// --- waits ---

namespace detail {
struct SimpleWait {
    RoutineRunner::Wait kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const noexcept;
    void await_resume() const noexcept {}
};
struct UntilWait {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle self) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine step.
inline detail::SimpleWait nextFrame() {
    return {detail::RoutineRunner::Wait::NextFrame};
}
// Resumes after this frame is drawn.
inline detail::SimpleWait endOfFrame() {
    return {detail::RoutineRunner::Wait::EndOfFrame};
}
// Resumes in the first frame, after this one, whose game time reaches now + s.
inline detail::SimpleWait seconds(double s) {
    return {detail::RoutineRunner::Wait::Seconds, s};
}
// Continues at once when the predicate already holds; else tests it once per frame from the next.
// Inside a routine, name a predicate that captures by value before awaiting it: GCC 12 destroys
// such a lambda twice when it is written inside the co_await expression itself.
inline detail::UntilWait until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

// Advances every started routine at the points of the frame that the loop calls, and stops
// routines whose objects go (see the top of this file).
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait, on behalf of the starter. Refused (an empty
    // handle, and a warning) when the component its outermost coroutine runs on cannot run
    // routines.
    RoutineHandle start(Routine routine, Ref<const Component> starter);
    void stop(const RoutineHandle& handle);
    // Stops every routine the component started.
    void stopStartedBy(ObjectId component);
    // Stops every routine the component started or that runs on it: called when the component is
    // disabled or destroyed.
    void stopRunningOn(ObjectId component);

    // The frame's number and game time, set as the frame begins so that a wait begun in start()
    // or update() counts from this frame.
    void beginFrame(long long frame, double now);
    // The frame loop's two routine steps.
    void resumeFrameWaits();
    void resumeEndOfFrameWaits();

    long long frame() const { return frame_; }
    double now() const { return now_; }
    long long phase() const { return phase_; }
    std::size_t activeCount() const { return runners_.size(); }

  private:
    void resume(detail::RoutineRunner& runner);
    // Stops the routines the component started and, with alsoRunningOn, cuts off every
    // coroutine that runs on it.
    void sweep(ObjectId component, bool alsoRunningOn);
    // Applies the stops marked on a suspended routine: ends it, or cuts off the nested coroutines
    // whose component went and returns true (the coroutine that awaited them is to continue).
    bool settle(detail::RoutineRunner& runner);
    bool predicateHolds(detail::RoutineRunner& runner);
    void compact();

    std::vector<std::shared_ptr<detail::RoutineRunner>> runners_;
    std::vector<std::shared_ptr<detail::RoutineRunner>> pass_;
    long long frame_ = 0;
    double now_ = 0;
    long long phase_ = 0;
};

}  // namespace engine
