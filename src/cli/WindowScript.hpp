// `play --script`: a scenario script played in the real window, one fixed frame at a time at the
// window's pace, each frame drawn and shown; `capture FILE` saves what the window shows. The
// window's own pointer, keys and focus do not reach the game, and the host's services are
// recorded as in `sim` (no link is opened, no picture shared), so the script prints what `sim`
// prints for it.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include <platform/desktop/WindowHost.hpp>

#include "HeadlessRuns.hpp"

namespace cli {

// `script` is a path, or "-" for `in`. The exit code is runScript's.
int runScriptInWindow(const HeadlessOptions& options, const engine::WindowOptions& window,
                      const std::string& script, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace cli
