#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Routine.hpp>

namespace engine {

namespace {

// Seconds waits allow for the rounding of summed frame times (30 frames of 1/60 s make 0.5 s)
// and for waits given in single precision (0.2f is 0.2000000030 s): a microsecond, far below a
// frame.
constexpr double kTimeEpsilon = 1e-6;

bool bound(const Ref<const Component>& object) {
    return object.id() != ObjectId{};
}

bool mayRun(const Ref<const Component>& object) {
    const Component* component = object.get();
    return component && component->canRunRoutines();
}

// Whether a coroutine runs on a component that was disabled, deactivated or destroyed.
bool gone(Routine::Handle frame) {
    const Routine::promise_type& promise = frame.promise();
    return bound(promise.self) && (promise.stopped || !mayRun(promise.self));
}

// The outermost coroutine of the chain, from the innermost up, whose component went.
Routine::Handle outermostGone(Routine::Handle leaf) {
    Routine::Handle found;
    for (Routine::Handle frame = leaf; frame; frame = frame.promise().continuation) {
        if (gone(frame)) {
            found = frame;
        }
    }
    return found;
}

// The component the coroutine runs on, or that of the nearest coroutine awaiting it that has one.
Ref<const Component> nearestObject(Routine::Handle frame) {
    for (; frame; frame = frame.promise().continuation) {
        if (bound(frame.promise().self)) {
            return frame.promise().self;
        }
    }
    return {};
}

std::string refusal(const char* verb, const Ref<const Component>& object) {
    const Component* component = object.get();
    return std::string{"a routine cannot "} + verb + " on " +
           (component ? "an inactive object '" + component->gameObject().name + "'"
                      : std::string{"a destroyed object"});
}

std::string describe(const Ref<const Component>& object) {
    const Component* component = object.get();
    return component ? "'" + component->gameObject().name + "'" : std::string{"a destroyed object"};
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

void report(const detail::RoutineRunner& runner) {
    std::string message = "a routine started by " + describe(runner.starter);
    if (bound(runner.errorOn) && !(runner.errorOn == runner.starter)) {
        message += " running on " + describe(runner.errorOn);
    }
    log::error(message + " stopped on an exception: " + describe(runner.error));
}

}  // namespace

// [SECTION] coroutine edges

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    detail::RoutineRunner& runner = *promise.runner;
    if (promise.exception) {
        runner.error = promise.exception;
        runner.errorOn = nearestObject(self);
        runner.finished = true;
        return std::noop_coroutine();
    }
    if (!promise.continuation) {
        runner.finished = true;
        return std::noop_coroutine();
    }
    runner.leaf = promise.continuation;
    // An awaiting coroutine whose component went in this step is not resumed; the scheduler
    // settles the routine once this step is over.
    if (runner.cancelled || gone(promise.continuation)) {
        return std::noop_coroutine();
    }
    return promise.continuation;
}

bool Routine::NestedAwaiter::await_ready() noexcept {
    if (!child || child.done()) {
        return true;
    }
    const Ref<const Component>& self = child.promise().self;
    if (bound(self) && !mayRun(self)) {
        log::warning(refusal("run", self));
        return true;
    }
    return false;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    detail::RoutineRunner& runner = *parent.promise().runner;
    child.promise().continuation = parent;
    child.promise().runner = &runner;
    // A routine that lost one of its objects in this step runs nothing more; the scheduler
    // settles it once this step is over.
    if (runner.cancelled || gone(parent)) {
        runner.leaf = parent;
        return std::noop_coroutine();
    }
    runner.leaf = child;
    return child;
}

namespace detail {

RoutineRunner::~RoutineRunner() {
    destroyFrames();
}

void RoutineRunner::clearWait() {
    wait = Wait::None;
    predicate = nullptr;
    awaited.reset();
}

void RoutineRunner::destroyFrames() {
    // Destroying the root also destroys nested routines: they are temporaries of its frame. The
    // state is cleared first, so that destructors which reach the scheduler see no stale frame.
    leaf = {};
    clearWait();
    if (root) {
        std::exchange(root, {}).destroy();
    }
}

void SimpleWait::await_suspend(Routine::Handle self) const noexcept {
    RoutineRunner& runner = *self.promise().runner;
    runner.leaf = self;
    runner.wait = kind;
    runner.waitFrame = runner.scheduler->frame();
    runner.waitPhase = runner.scheduler->phase();
    runner.resumeAt = runner.scheduler->now() + seconds;
}

void UntilWait::await_suspend(Routine::Handle self) noexcept {
    RoutineRunner& runner = *self.promise().runner;
    runner.leaf = self;
    runner.wait = RoutineRunner::Wait::Until;
    runner.waitFrame = runner.scheduler->frame();
    runner.predicate = std::move(predicate);
}

void RoutineEndWait::await_suspend(Routine::Handle self) const noexcept {
    RoutineRunner& runner = *self.promise().runner;
    runner.leaf = self;
    runner.wait = RoutineRunner::Wait::Routine;
    runner.waitFrame = runner.scheduler->frame();
    runner.awaited = target;
}

}  // namespace detail

// [SECTION] starting and stopping

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::start(Routine routine, Ref<const Component> starter) {
    if (!routine.handle_) {
        return {};
    }
    const Ref<const Component>& self = routine.handle_.promise().self;
    if (!mayRun(starter) || (bound(self) && !mayRun(self))) {
        log::warning(refusal("start", mayRun(starter) ? self : starter));
        return {};
    }
    auto runner = std::make_shared<detail::RoutineRunner>();
    runner->scheduler = this;
    runner->starter = std::move(starter);
    runner->root = std::exchange(routine.handle_, {});
    runner->leaf = runner->root;
    runner->root.promise().runner = runner.get();
    runners_.push_back(runner);
    resume(*runner);
    return RoutineHandle{runner};
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    auto runner = handle.runner_.lock();
    if (!runner || runner->finished || runner->cancelled) {
        return;
    }
    runner->cancelled = true;
    // A routine that stops itself is destroyed once it has suspended, not under its own feet.
    if (!runner->running) {
        settle(*runner);
    }
}

void RoutineScheduler::stopStartedBy(ObjectId component) {
    sweep(component, false);
}

void RoutineScheduler::stopRunningOn(ObjectId component) {
    sweep(component, true);
}

void RoutineScheduler::sweep(ObjectId component, bool alsoRunningOn) {
    // By index: destroying frames may start routines, which only append.
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        detail::RoutineRunner& runner = *runners_[i];
        if (runner.finished || runner.cancelled) {
            continue;
        }
        bool hit = false;
        if (runner.starter.id() == component) {
            runner.cancelled = true;
            hit = true;
        }
        for (Routine::Handle frame = runner.leaf; alsoRunningOn && frame;
             frame = frame.promise().continuation) {
            if (frame.promise().self.id() == component) {
                frame.promise().stopped = true;
                hit = true;
            }
        }
        // A running routine is settled by resume() once it has suspended.
        if (hit && !runner.running && settle(runner)) {
            runner.wait = detail::RoutineRunner::Wait::Unwind;
        }
    }
}

bool RoutineScheduler::settle(detail::RoutineRunner& runner) {
    if (!runner.finished && !runner.cancelled) {
        if (!mayRun(runner.starter)) {
            runner.cancelled = true;
        } else if (Routine::Handle cut = outermostGone(runner.leaf); cut == runner.root) {
            runner.cancelled = true;
        } else if (cut) {
            // The cut-off coroutines are temporaries of the awaiting one's frame: they are
            // destroyed when it continues past its co_await, or with it.
            runner.leaf = cut.promise().continuation;
            runner.clearWait();
            return true;
        }
    }
    if (runner.finished || runner.cancelled) {
        if (runner.error) {
            report(runner);
            runner.error = nullptr;
        }
        runner.destroyFrames();
    }
    return false;
}

// [SECTION] resuming

void RoutineScheduler::resume(detail::RoutineRunner& runner) {
    // Settled before each resume as well: however one of its objects went, a routine never
    // resumes on it.
    settle(runner);
    while (!runner.finished && !runner.cancelled) {
        runner.clearWait();
        runner.running = true;
        runner.leaf.resume();
        runner.running = false;
        if (!settle(runner)) {
            break;
        }
    }
}

bool RoutineScheduler::predicateHolds(detail::RoutineRunner& runner) {
    // The predicate is part of the routine: what it stops or destroys is settled after it returns.
    bool holds = false;
    runner.running = true;
    try {
        holds = runner.predicate();
    } catch (...) {
        runner.error = std::current_exception();
        runner.errorOn = nearestObject(runner.leaf);
        runner.finished = true;
    }
    runner.running = false;
    if (settle(runner)) {
        return true;  // the coroutine that awaited the cut-off ones continues now
    }
    return holds && !runner.finished && !runner.cancelled;
}

void RoutineScheduler::beginFrame(long long frame, double now) {
    frame_ = frame;
    now_ = now;
}

void RoutineScheduler::resumeFrameWaits() {
    using Wait = detail::RoutineRunner::Wait;
    ++phase_;
    pass_ = runners_;
    for (const auto& runner : pass_) {
        if (runner->finished || runner->cancelled) {
            continue;
        }
        bool ready = runner->wait == Wait::Unwind;
        if (!ready && runner->waitFrame < frame_) {
            switch (runner->wait) {
                case Wait::NextFrame:
                    ready = true;
                    break;
                case Wait::Seconds:
                    ready = now_ + kTimeEpsilon >= runner->resumeAt;
                    break;
                case Wait::Until:
                    ready = predicateHolds(*runner);
                    break;
                case Wait::Routine: {
                    auto awaited = runner->awaited.lock();
                    ready = !awaited || awaited->finished || awaited->cancelled;
                    break;
                }
                case Wait::None:
                case Wait::EndOfFrame:
                case Wait::Unwind:
                    break;
            }
        }
        if (ready) {
            resume(*runner);
        }
    }
    pass_.clear();
    compact();
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    using Wait = detail::RoutineRunner::Wait;
    const long long phaseAtStart = ++phase_;
    pass_ = runners_;
    for (const auto& runner : pass_) {
        if (runner->finished || runner->cancelled) {
            continue;
        }
        if (runner->wait == Wait::Unwind ||
            (runner->wait == Wait::EndOfFrame && runner->waitPhase < phaseAtStart)) {
            resume(*runner);
        }
    }
    pass_.clear();
    ++phase_;
    compact();
}

void RoutineScheduler::compact() {
    std::erase_if(runners_,
                  [](const auto& runner) { return runner->finished || runner->cancelled; });
}

}  // namespace engine
