/*
 * Collects file names as capture requests and later serves them together: request() checks a name
 * and queues it, and takePending() reads the backend's pixels once and writes that one picture
 * under each queued name. A bad name is refused at once, while a failed read or write shows up
 * just in the log.
 */
#include <engine/core/Log.hpp>
#include <engine/render/ImageFile.hpp>
#include <engine/render/ScreenCapture.hpp>

namespace engine {

namespace {

constexpr std::size_t kMaxFileName = 255;

bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // count as below 0x20.
    return byte < 0x20 || byte == 0x7f;
}

// The name as it can go into a log line: control bytes become '?'.
std::string printable(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        if (isControlByte(c)) {
            c = '?';
        }
    }
    return text;
}

}  // namespace

ScreenCapture::ScreenCapture(RenderBackend& backend, std::filesystem::path folder)
    : backend_(&backend), folder_(std::move(folder)) {}

bool ScreenCapture::isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxFileName) {
        return false;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || isControlByte(c)) {
            return false;
        }
    }
    return true;
}

bool ScreenCapture::request(std::string_view fileName) {
    if (!isPlainFileName(fileName)) {
        log::warning("no screen capture into \"" + printable(fileName) +
                     "\": a capture takes a plain file name, without a folder");
        return false;
    }
    pending_.emplace_back(fileName);
    return true;
}

void ScreenCapture::takePending() {
    if (pending_.empty()) {
        return;
    }
    const bool drawn = backend_->readPixels(pixels_);
    for (const std::string& fileName : pending_) {
        if (drawn) {
            write(fileName);
        } else {
            log::warning("no screen capture into " + fileName +
                         ": the drawing backend keeps no pixels");
        }
    }
    // The queue is emptied after a failure too, so a capture that failed is not tried again on the
    // next frame.
    pending_.clear();
}

void ScreenCapture::write(const std::string& fileName) {
    const std::filesystem::path target = folder_ / fileName;
    std::string error;
    if (!writePngAtomically(target, pixels_, error)) {
        log::error("cannot write the screen capture " + target.string() + ": " + error);
    }
}

}  // namespace engine
