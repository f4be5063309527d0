#include <algorithm>

#include <engine/core/Routine.hpp>

namespace engine {

namespace detail {

// Seconds waits allow for the rounding of summed frame times (30 frames of 1/60 s make 0.5 s).
constexpr double kTimeEpsilon = 1e-9;

RoutineRunner::~RoutineRunner() {
    destroyFrames();
}

void RoutineRunner::destroyFrames() {
    // Destroying the root also destroys nested routines: they are temporaries of its frame.
    if (root) {
        std::exchange(root, {}).destroy();
    }
    leaf = {};
    predicate = nullptr;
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

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::start(Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) {
        return {};
    }
    auto runner = std::make_shared<detail::RoutineRunner>();
    runner->scheduler = this;
    runner->root = handle;
    runner->leaf = handle;
    handle.promise().runner = runner.get();
    runners_.push_back(runner);
    resume(runner);
    return RoutineHandle{runner};
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    auto runner = handle.runner_.lock();
    if (!runner || runner->finished) {
        return;
    }
    runner->cancelled = true;
    // A routine that stops itself is destroyed once it has suspended, not under its own feet.
    if (!runner->running) {
        runner->destroyFrames();
    }
}

void RoutineScheduler::resume(const std::shared_ptr<detail::RoutineRunner>& runner) {
    runner->wait = detail::RoutineRunner::Wait::None;
    runner->predicate = nullptr;
    runner->running = true;
    runner->leaf.resume();
    runner->running = false;
    if (runner->finished || runner->cancelled) {
        runner->destroyFrames();
    }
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
        if (runner->finished || runner->cancelled || runner->waitFrame >= frame_) {
            continue;
        }
        bool ready = false;
        switch (runner->wait) {
            case Wait::NextFrame:
                ready = true;
                break;
            case Wait::Seconds:
                ready = now_ + detail::kTimeEpsilon >= runner->resumeAt;
                break;
            case Wait::Until:
                ready = runner->predicate();
                break;
            case Wait::Routine: {
                auto awaited = runner->awaited.lock();
                ready = !awaited || awaited->finished || awaited->cancelled;
                break;
            }
            case Wait::None:
            case Wait::EndOfFrame:
                break;
        }
        if (ready) {
            resume(runner);
        }
    }
    pass_.clear();
    compact();
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    const long long phaseAtStart = ++phase_;
    pass_ = runners_;
    for (const auto& runner : pass_) {
        if (!runner->finished && !runner->cancelled &&
            runner->wait == detail::RoutineRunner::Wait::EndOfFrame &&
            runner->waitPhase < phaseAtStart) {
            resume(runner);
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
