// `quonterra replay FILE` as a whole on a file of any bytes: it ends with 0 and no message, or 2
// and one line on standard error, and prints a board and a state line whenever the file was a
// replay.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <cli/ReplayCommand.hpp>

#include "FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratchFolder() / "replay.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::runReplay(file, out, err);
    const std::string message = err.str();
    fuzz::check(code == 0 || code == 2, "replay exits 0 or 2");
    fuzz::check((code == 0) == message.empty(), "replay says why exactly when it fails");
    if (!message.empty()) {
        fuzz::check(message.back() == '\n' &&
                        fuzz::isOneLine(std::string_view(message).substr(0, message.size() - 1)),
                    "a failure is one line");
    }
    const std::string printed = out.str();
    fuzz::check(printed.empty() || (printed.rfind("board\n", 0) == 0 &&
                                    printed.find("\nstate score=") != std::string::npos),
                "what replay prints is a board and a state line");
    return 0;
}
