/*
 * Shares a screen capture by way of a file: the old file is deleted, the host is asked for a new
 * one, and a routine polls until it exists and then passes it to Share(). The file's appearance is
 * the only signal that the capture is done, which is why the deletion must come first.
 */
#include <cmath>
#include <system_error>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/services/IOSNativeShare.hpp>
#include <game/services/ShareManager.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/shared/Util.hpp>

namespace game {

namespace {

// The overload with an error code does not throw; a failed query counts as "not there yet" and the
// polling goes on.
bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

void IOSNativeShare::ShareScreenshotWithText(const std::string& text) {
    if (ShareManager::instance) {
        ShareManager::instance->preparePicture();
    }
    engine::Engine& engine = engine::Engine::current();
    const std::filesystem::path path = engine.dataFolder() / ScreenshotName;
    std::error_code error;
    // Without this the routine's first look would find the previous capture and share it. A file
    // that does not exist is no error here.
    std::filesystem::remove(path, error);
    if (error) {
        engine::log::error("cannot delete the old screenshot " + path.string() + ": " +
                           error.message());
    }
    // Two routines waiting for the same file would both share it.
    stopRoutine(waiting_);
    engine.host().captureScreen(ScreenshotName);
    waiting_ = startRoutine(delayedShare(path, text));
}

// The parameters are taken by value because the routine outlives the call that starts it.
engine::Routine IOSNativeShare::delayedShare(std::filesystem::path path, std::string text) {
    // 5 / 0.05 gives 100 waits, with a last look after the final one.
    const auto looks = static_cast<int>(std::lround(kGiveUpAfter / kCheckEvery));
    for (int look = 0; !fileExists(path); ++look) {
        if (look >= looks) {
            engine::log::warning("no screen capture appeared at " + path.string() +
                                 "; nothing was shared");
            Util::showToast(
                LanguageHelper::GetString("share_failed", "Could not make a picture to share"));
            co_return;
        }
        co_await engine::seconds(kCheckEvery);
    }
    Share(text, path.string(), "", "");
}

void IOSNativeShare::Share(const std::string& shareText, const std::string& imagePath,
                           const std::string& url, const std::string& subject) {
    engine::ShareRequest request;
    request.text = shareText;
    request.image = imagePath;
    request.url = url;
    request.subject = subject;
    request.type = "image/png";
    engine::HostBridge& host = engine::Engine::current().host();
    // What the host may say of its own about the share, in the game's language.
    host.setText("share_saved", LanguageHelper::GetString("share_saved", "Picture saved in {0}"));
    host.setText("share_not_saved",
                 LanguageHelper::GetString("share_not_saved", "Could not save the picture"));
    host.setText("share_text_copied",
                 LanguageHelper::GetString("share_text_copied", "Text copied to the clipboard"));
    host.share(request);
}

}  // namespace game
