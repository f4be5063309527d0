// Runs a program as a child process with given standard input, collecting what it writes and
// how it ended. A child that runs past its time limit is killed and reported as hung.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
    bool hung = false;     // killed after the time limit
    std::string out, err;  // standard output and error

    bool exited(int code) const { return !hung && signal == 0 && exitCode == code; }
    // "exit 2", "signal 11", "hung" for messages.
    std::string ending() const;
};

// argv[0] is the program's path. The limit guards against hangs only; it is never a measure.
ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& input,
                      double limitSeconds = 300.0);

}  // namespace testsupport
