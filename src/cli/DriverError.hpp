// The errors of the headless harness: a step that cannot be carried out or a broken invariant
// (DriverError), and the same found while the game starts, before any scripted step (StartError).
#pragma once

#include <stdexcept>

namespace cli {

class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game failed while starting up: the fault lies with the start (e.g. stored progress), not
// with the first step of a script.
class StartError : public DriverError {
  public:
    using DriverError::DriverError;
};

}  // namespace cli
