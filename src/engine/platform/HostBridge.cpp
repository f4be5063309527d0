/*
 * Holds what the bridge forms share, and the form that records calls. Toasts and captures go to
 * the engine's services when those exist and end as log lines otherwise, so a bridge also works
 * with no engine running. RecordingHostBridge notes each listed call before passing it on, which
 * keeps `calls` in the order they were made, and describe() turns an entry into one line.
 */
#include <engine/core/Log.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <engine/platform/ToastService.hpp>
#include <engine/render/ScreenCapture.hpp>

namespace engine {

namespace {

// Each break character becomes its own space, so "a\r\nb" gets two and the length is unchanged.
std::string flattened(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return out;
}

}  // namespace

void HostBridge::showInGame(std::string_view text) {
    if (ToastService::exists()) {
        ToastService::current().show(text);
    } else {
        log::info("toast: " + std::string(text));
    }
}

void HostBridge::captureInEngine(std::string_view fileName) {
    if (ScreenCapture::exists()) {
        ScreenCapture::current().request(fileName);
    } else {
        log::warning("no screen capture into " + std::string(fileName) + ": no engine runs");
    }
}

void HostBridge::setText(std::string key, std::string text) {
    texts_[std::move(key)] = std::move(text);
}

// The map's transparent comparison lets a string_view be looked up without building a string. A
// key set to an empty text yields that empty text, not the English one.
std::string HostBridge::text(std::string_view key, std::string_view english) const {
    const auto found = texts_.find(key);
    return found != texts_.end() ? found->second : std::string(english);
}

void RecordingHostBridge::share(const ShareRequest& request) {
    calls.push_back({Call::Kind::Share, {}, request});
}

void RecordingHostBridge::toast(std::string_view text) {
    calls.push_back({Call::Kind::Toast, std::string(text), {}});
    showInGame(text);
}

bool RecordingHostBridge::openUrl(std::string_view url) {
    calls.push_back({Call::Kind::OpenUrl, std::string(url), {}});
    // Answers from the link's form alone, so a run gives the same result on any machine.
    return isOpenableUrl(url);
}

void RecordingHostBridge::captureScreen(std::string_view fileName) {
    calls.push_back({Call::Kind::Capture, std::string(fileName), {}});
    captureInEngine(fileName);
}

void RecordingHostBridge::vibrate(int milliseconds) {
    ++vibrations[milliseconds];
}

std::string RecordingHostBridge::describe(const Call& call) {
    switch (call.kind) {
        case Call::Kind::OpenUrl:
            return "open-url " + flattened(call.text);
        case Call::Kind::Toast:
            return "toast " + flattened(call.text);
        case Call::Kind::Capture:
            return "capture " + flattened(call.text);
        case Call::Kind::Share:
            // The folder is left out, so the line does not depend on where the data folder lies.
            // The request's url and type are not printed either.
            return "share subject=" + flattened(call.share.subject) +
                   " image=" + flattened(call.share.image.filename().string()) +
                   " text=" + flattened(call.share.text);
    }
    return {};
}

}  // namespace engine
