// Reads a whole file that the game takes from outside (stored progress, a language table, a
// scenario script) without trusting it: only a regular file is read, it is opened without
// blocking (a FIFO or a device never hangs the read) and it may not exceed a size limit (a link
// to /dev/zero or a huge file never exhausts memory).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct ReadFileResult {
    std::string bytes;     // the whole file when ok()
    std::string error;     // why it was not read, naming the file
    bool missing = false;  // the file does not exist (error is set too)
    bool ok() const { return error.empty(); }
};

// Follows symbolic links; refuses folders, FIFOs, sockets and devices, and files larger than
// maxBytes (including files that grow past it while they are read).
ReadFileResult readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
