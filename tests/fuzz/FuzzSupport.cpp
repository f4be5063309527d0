/*
 * Gives the fuzz targets their files and their way to fail. Every broken expectation, including a
 * failed file operation, ends in check(), which aborts the process. The scratch folder is a
 * function-local static, made when first asked for, and clearing it empties the folder but keeps
 * it for the next input.
 */
#include "FuzzSupport.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include <engine/core/Log.hpp>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// Removes the scratch folder when the fuzzer ends normally (a crash leaves it for a look).
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::error_code ec;
        // mkdtemp writes the final name over the X characters, so it needs this writable string,
        // which then holds the real path.
        std::string pattern = (fs::temp_directory_path(ec) / "quonterra-fuzz-XXXXXX").string();
        check(!ec && ::mkdtemp(pattern.data()) != nullptr, "the scratch folder can be made");
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace

void check(bool holds, std::string_view what) {
    if (!holds) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

bool isOneLine(std::string_view message) {
    for (const char c : message) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would count as
        // control bytes without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            return false;
        }
    }
    return true;
}

bool isUtf8(std::string_view text) {
    try {
        // dump() throws a type_error on invalid UTF-8, so the text itself is not needed, only
        // whether the call returns.
        static_cast<void>(nlohmann::json(text).dump());
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

void checkLogLines() {
    engine::log::setSink([](engine::log::Level, std::string_view message) {
        check(isOneLine(message), "a log message is one line without control bytes");
    });
}

const fs::path& scratchFolder() {
    static const ScratchFolder folder;
    return folder.path;
}

void clearScratchFolder() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratchFolder(), ec)) {
        fs::remove_all(entry.path(), ec);
        check(!ec, "the scratch folder can be emptied");
    }
    check(!ec, "the scratch folder can be listed");
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // check.
    out.close();
    check(static_cast<bool>(out), "a scratch file can be written");
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    check(static_cast<bool>(in), "a scratch file can be opened");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    check(!in.bad(), "a scratch file can be read");
    return bytes;
}

}  // namespace fuzz
