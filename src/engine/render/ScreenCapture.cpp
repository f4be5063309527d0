/*
 * Queues file names during a frame, then saves the drawn picture under each of them. A request is
 * checked and stored; taking the pending ones reads the pixels once into a shared image and hands
 * each name to the writer. The writer encodes a PNG, stages it and tries numbered names until one
 * is free.
 */
#include <algorithm>

#include <engine/core/Log.hpp>
#include <engine/render/ImageFile.hpp>
#include <engine/render/ScreenCapture.hpp>
#include <engine/store/AtomicFile.hpp>

namespace engine {

namespace {

constexpr std::size_t kMaxFileName = 255;
// Names a capture tries before it gives up: far more captures of one name than anyone keeps.
constexpr int kMaxNames = 10000;

bool isControlByte(char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // byte without this cast.
    const auto byte = static_cast<unsigned char>(c);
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
    // A repeated name is dropped but still succeeds; queued twice, it would leave a second,
    // identical file with "-2" in its name.
    if (std::find(pending_.begin(), pending_.end(), fileName) == pending_.end()) {
        pending_.emplace_back(fileName);
    }
    return true;
}

std::string ScreenCapture::nthName(std::string_view fileName, int n) {
    if (n == 1) {
        return std::string(fileName);
    }
    // Only the last extension is split off: "a.b.png" with n = 3 becomes "a.b-3.png", and "shot"
    // becomes "shot-3".
    const std::filesystem::path name(fileName);
    return name.stem().string() + "-" + std::to_string(n) + name.extension().string();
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
    // Names are dropped after a failure too, so a capture that could not be taken is not tried
    // again on the next frame.
    pending_.clear();
}

void ScreenCapture::write(const std::string& fileName) {
    const std::filesystem::path wanted = folder_ / fileName;
    const std::optional<std::string> png = encodePng(pixels_);
    if (!png) {
        log::error("cannot write the screen capture " + wanted.string() +
                   ": the backend's pixels do not match the picture's size");
        return;
    }
    removeLeftoverTemporaries(wanted);
    StagedFile staged(wanted, *png, Durability::Durable);
    // The contents are staged once, and only the target name changes from turn to turn. Whether a
    // name is free is learnt from the placing itself, not from a check beforehand. A taken name
    // moves on to the next number, while any other failure ends the capture, since it is not about
    // the name.
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::filesystem::path target = folder_ / nthName(fileName, n);
        switch (staged.placeNew(target)) {
            case StagedFile::Placing::Placed:
                if (n > 1) {
                    log::info(fileName + " is taken: the screen capture is " + target.string());
                }
                return;
            case StagedFile::Placing::NameTaken:
                continue;
            case StagedFile::Placing::Failed:
                log::error("cannot write the screen capture " + target.string() + ": " +
                           staged.error());
                return;
        }
    }
    log::error("cannot write the screen capture " + wanted.string() + ": it and " +
               nthName(fileName, kMaxNames) + " and every name between are taken");
}

}  // namespace engine
