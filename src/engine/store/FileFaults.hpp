// Failures injected into the stores' file layer, so that tests can prove what a failing disk does
// to the player's data. A test plans that the nth call of one kind fails with an error number;
// the file layer asks before each such call. Nothing is ever injected unless a test plans it;
// until the first plan after a reset each question costs one branch.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class FileFaults {
  public:
    enum class Operation {
        Open,         // opening a store file to read it, or creating a file to write
        Write,        // one write() of a file's bytes
        Flush,        // fsync() of a written file
        Rename,       // renaming a file into place or out of the way
        FolderFlush,  // opening and fsync() of the folder after a rename
        Remove,       // removing a file of the data folder
    };
    static constexpr int operationCount = 6;

    struct Failure {
        Operation operation;
        int error;
        std::filesystem::path file;  // the store file the failed call was for
    };

    // Makes the nth call of `operation` from now on (1: the very next) fail with `error`, in place
    // of any failure planned before. The calls of every kind are counted from the first plan
    // after a reset.
    static void failNth(Operation operation, std::uint64_t n, int error);
    // Makes the nth call of any kind from now on (1: the very next) and every call after it fail
    // with `error`, as if the program had been killed at that call: nothing later reaches the
    // disk.
    static void failFrom(std::uint64_t n, int error);
    // Forgets the planned failure, the counts and the failures injected: every call goes through.
    static void reset();

    // How many calls of `operation` were asked about since the first plan after the last reset.
    static std::uint64_t calls(Operation operation);
    // How many failures were injected, and the last of them, since the last reset.
    static std::uint64_t injected();
    static std::optional<Failure> lastFailure();

    // For the file layer, before a call of `operation` for `file`: 0 to go ahead, or the error
    // number the call is to fail with.
    static int before(Operation operation, const std::filesystem::path& file) {
        return active_.load(std::memory_order_relaxed) ? consult(operation, file) : 0;
    }

    // before() for a call that reports its failure through errno: true, with errno set, when the
    // call is to fail.
    static bool failsNow(Operation operation, const std::filesystem::path& file) {
        if (const int error = before(operation, file); error != 0) {
            errno = error;
            return true;
        }
        return false;
    }

  private:
    static int consult(Operation operation, const std::filesystem::path& file);

    static std::atomic<bool> active_;
};

}  // namespace engine
