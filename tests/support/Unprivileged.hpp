// Runs a piece of a test as a user whom file permissions bind. As root (CI runs as root) the
// piece runs in a forked child that has become "nobody"; otherwise it runs in the test itself.
// Failures inside the child fail the test.
#pragma once

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// `handedOver`, when given, is a folder that the child owns before it drops root, so that it may
// change the folder's permissions itself.
template <class Body>
void runUnprivileged(Body body, const std::optional<std::filesystem::path>& handedOver = {}) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if ((handedOver && ::chown(handedOver->c_str(), kNobody, kNobody) != 0) ||
            ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(3);
        }
        body();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (3: could not become nobody)";
}

}  // namespace testsupport
