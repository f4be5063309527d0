#include <engine/core/Log.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/platform/OpenUrl.hpp>

namespace engine {

void RecordingHostBridge::share(const std::filesystem::path& picture, std::string_view text,
                                std::string_view title) {
    shares.push_back({picture, std::string(text), std::string(title)});
}

void RecordingHostBridge::toast(std::string_view text) {
    toasts.emplace_back(text);
}

bool RecordingHostBridge::openUrl(std::string_view url) {
    requestedUrls.emplace_back(url);
    return isOpenableUrl(url);
}

void DesktopHostBridge::share(const std::filesystem::path& picture, std::string_view text,
                              std::string_view title) {
    log::info("share \"" + std::string(title) + "\": " + std::string(text) + " (" +
              picture.string() + ")");
}

void DesktopHostBridge::toast(std::string_view text) {
    log::info("toast: " + std::string(text));
}

bool DesktopHostBridge::openUrl(std::string_view url) {
    return engine::openUrl(url);
}

}  // namespace engine
