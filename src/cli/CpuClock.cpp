/*
 * Reads the POSIX process clock and joins its seconds and nanoseconds into one number.
 */
#include "CpuClock.hpp"

#include <ctime>

namespace cli {

double processCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace cli
