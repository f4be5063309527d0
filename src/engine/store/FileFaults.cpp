/*
 * Decides which file operations fail on purpose. failNth() and failFrom() set a plan; consult()
 * counts each operation it is asked about and answers 0 or the planned error number. All of this
 * sits in one process-wide Plan behind its mutex, while active_ is up from the first plan until
 * reset().
 */
#include <array>
#include <mutex>

#include <engine/store/FileFaults.hpp>

namespace engine {

namespace {

// At most one of `operation` and `failFrom` is set, as each planning call clears the other.
struct Plan {
    std::mutex mutex;
    std::array<std::uint64_t, FileFaults::operationCount> calls{};
    std::optional<FileFaults::Operation> operation;
    std::uint64_t failAt = 0;  // the count of that operation's call that fails
    std::uint64_t allCalls = 0;
    std::optional<std::uint64_t> failFrom;  // the count of any call from which on all fail
    int error = 0;
    std::uint64_t injected = 0;
    std::optional<FileFaults::Failure> last;
};

Plan& plan() {
    static Plan instance;
    return instance;
}

std::size_t indexOf(FileFaults::Operation operation) {
    return static_cast<std::size_t>(operation);
}

}  // namespace

std::atomic<bool> FileFaults::active_{false};

void FileFaults::failNth(Operation operation, std::uint64_t n, int error) {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    p.operation = operation;
    p.failFrom.reset();
    // Counted from now on: with 3 calls already made, n = 2 sets failAt to 5. With n = 0 it names
    // a call already past, so nothing fails.
    p.failAt = p.calls[indexOf(operation)] + n;
    p.error = error;
    active_.store(true, std::memory_order_relaxed);
}

void FileFaults::failFrom(std::uint64_t n, int error) {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    p.operation.reset();
    p.failFrom = p.allCalls + n;
    p.error = error;
    active_.store(true, std::memory_order_relaxed);
}

void FileFaults::reset() {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    // failAt and error keep their old values: without `operation` or `failFrom` they have no
    // effect.
    active_.store(false, std::memory_order_relaxed);
    p.calls.fill(0);
    p.allCalls = 0;
    p.operation.reset();
    p.failFrom.reset();
    p.injected = 0;
    p.last.reset();
}

std::uint64_t FileFaults::calls(Operation operation) {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    return p.calls[indexOf(operation)];
}

std::uint64_t FileFaults::injected() {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    return p.injected;
}

std::optional<FileFaults::Failure> FileFaults::lastFailure() {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    return p.last;
}

int FileFaults::consult(Operation operation, const std::filesystem::path& file) {
    Plan& p = plan();
    const std::lock_guard lock(p.mutex);
    const std::uint64_t count = ++p.calls[indexOf(operation)];
    const std::uint64_t all = ++p.allCalls;
    const bool stopped = p.failFrom && all >= *p.failFrom;
    // An empty `operation` differs from every operation, so without a plan this returns 0.
    if (!stopped && (p.operation != operation || count != p.failAt)) {
        return 0;
    }
    // A failNth() plan ends with its one hit, while a failFrom() plan goes on failing every later
    // call.
    if (!stopped) {
        p.operation.reset();
    }
    ++p.injected;
    p.last = Failure{operation, p.error, file};
    return p.error;
}

}  // namespace engine
