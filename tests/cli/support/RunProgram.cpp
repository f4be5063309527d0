/*
 * Forks and execs the program with a pipe on each standard stream, then feeds its input and drains
 * its output and error from one poll loop, so that neither process can stall the other on a full
 * pipe. The loop ends when both output pipes are closed or the deadline passes; the child is then
 * reaped and its status is put into the ProgramRun. A descriptor becomes -1 once closed, which is
 * how the loop knows that a stream is finished.
 */
#include "RunProgram.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

void closeIfOpen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

// A hang comes first because runProgram leaves signal at 0 for a child it killed, which would
// otherwise read as "exit -1".
std::string ProgramRun::ending() const {
    if (hung) {
        return "hung";
    }
    if (signal != 0) {
        return "signal " + std::to_string(signal);
    }
    return "exit " + std::to_string(exitCode);
}

ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input,
                      double limitSeconds) {
    ProgramRun run;
    int toChild[2], fromOut[2], fromErr[2];
    // The child keeps only the copies made by dup2, which do not inherit O_CLOEXEC. Without the
    // flag it would hold the write end of its own input and never see that input end.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromOut, O_CLOEXEC) != 0 ||
        ::pipe2(fromErr, O_CLOEXEC) != 0) {
        run.err = "pipe failed";
        return run;
    }
    // Built before the fork because allocating is not async-signal-safe. The pointers borrow from
    // argv's strings, so argv must stay unchanged until execv.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    // A child that exits before reading all its input must not end this process on SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // When execv fails the child ends with 127, so a program that cannot be started is reported as
    // "exit 127".
    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        std::signal(SIGPIPE, SIG_DFL);
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromOut[1], STDOUT_FILENO);
        ::dup2(fromErr[1], STDERR_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromOut[1]);
    ::close(fromErr[1]);
    int in = toChild[1], out = fromOut[0], err = fromErr[0];
    if (child < 0) {
        closeIfOpen(in);
        closeIfOpen(out);
        closeIfOpen(err);
        run.err = "fork failed";
        return run;
    }
    ::fcntl(in, F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    if (input.empty()) {
        closeIfOpen(in);
    }
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(limitSeconds));
    while (out >= 0 || err >= 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            run.hung = true;
            ::kill(child, SIGKILL);
            break;
        }
        pollfd fds[3];
        nfds_t count = 0;
        for (int fd : {out, err}) {
            if (fd >= 0) {
                fds[count++] = {fd, POLLIN, 0};
            }
        }
        if (in >= 0) {
            fds[count++] = {in, POLLOUT, 0};
        }
        // The 100 ms timeout brings the loop back to the deadline check even while the child is
        // silent.
        if (::poll(fds, count, 100) < 0 && errno != EINTR) {
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (fds[i].fd == in) {
                const ssize_t n = ::write(in, input.data() + written, input.size() - written);
                if (n > 0) {
                    written += static_cast<std::size_t>(n);
                }
                // EAGAIN only means the pipe is full for now. Another error, such as EPIPE from a
                // child that stopped reading, gives up on the remaining input without failing the
                // run.
                if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                    closeIfOpen(in);
                }
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            int& fd = fds[i].fd == out ? out : err;
            if (n > 0) {
                (fd == out ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                closeIfOpen(fd);
            }
        }
    }
    closeIfOpen(in);
    closeIfOpen(out);
    closeIfOpen(err);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status) && !run.hung) {
        run.signal = WTERMSIG(status);
    }
    return run;
}

}  // namespace testsupport
