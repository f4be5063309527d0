// The process's CPU time, the clock the bots' rates are measured by: on a loaded machine the wall
// time grows with the other work, the CPU time does not.
#pragma once

namespace cli {

// The CPU seconds of the whole process so far, all threads; 0 where the clock cannot be read.
double processCpuSeconds();

}  // namespace cli
