// What the fuzz targets share: a scratch folder for the readers that take a path, a log that
// checks its lines, and a check that stops the run when a reader breaks its promise, so that
// libFuzzer saves the input that did it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The fuzzer's input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Prints `what` and aborts when `holds` is false.
void check(bool holds, std::string_view what);

// Whether `message` can stand as one line of the log: no line break, no escape and no other C0
// control byte, whatever the input held.
bool isOneLine(std::string_view message);

// Whether `text` is valid UTF-8, as the JSON writer judges it.
bool isUtf8(std::string_view text);

// Replaces the log's sink by one that drops every line after checking it with isOneLine: the
// readers log each fault they meet, and the fuzzer feeds them little else.
void checkLogLines();

// A folder of this process's own under $TMPDIR, made on the first call and removed at exit.
const std::filesystem::path& scratchFolder();
// Removes everything in the scratch folder.
void clearScratchFolder();

// Replaces `file` by `bytes`; aborts when that fails.
void writeFile(const std::filesystem::path& file, std::string_view bytes);
// The whole of `file`; aborts when it cannot be read.
std::string readFile(const std::filesystem::path& file);

}  // namespace fuzz
