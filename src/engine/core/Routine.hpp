// Routines: timed behaviour written as C++20 coroutines, owned by the component that starts them
// and advanced by the frame loop.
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
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;
class Component;

namespace detail {

// Scheduler-side state of one started routine: its root coroutine, where it is suspended and what
// it waits for.
struct RoutineRunner {
    enum class Wait { None, NextFrame, EndOfFrame, Seconds, Until, Routine };

    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost coroutine, resumed when the wait is over
    Wait wait = Wait::None;
    long long waitFrame = 0;
    long long waitPhase = 0;
    double resumeAt = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineRunner> awaited;
    bool running = false;
    bool finished = false;
    bool cancelled = false;

    ~RoutineRunner();
    void destroyFrames();
};

}  // namespace detail

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        detail::RoutineRunner* runner = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept {
                promise_type& promise = self.promise();
                if (promise.continuation) {
                    promise.runner->leaf = promise.continuation;
                    return promise.continuation;
                }
                promise.runner->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

    // Nested wait: runs this routine inline inside the awaiting one.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().continuation = parent;
                child.promise().runner = parent.promise().runner;
                child.promise().runner->leaf = child;
                return child;
            }
            void await_resume() noexcept {}
        };
        return Awaiter{handle_};
    }

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

namespace detail {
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
    friend class Component;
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

// Advances every started routine at the points of the frame that the loop calls.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Routine routine);
    void stop(const RoutineHandle& handle);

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
    void resume(const std::shared_ptr<detail::RoutineRunner>& runner);
    void compact();

    std::vector<std::shared_ptr<detail::RoutineRunner>> runners_;
    std::vector<std::shared_ptr<detail::RoutineRunner>> pass_;
    long long frame_ = 0;
    double now_ = 0;
    long long phase_ = 0;
};

}  // namespace engine
