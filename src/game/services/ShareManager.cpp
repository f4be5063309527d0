#include <algorithm>
#include <system_error>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/platform/MailLink.hpp>
#include <engine/platform/UrlEncode.hpp>
#include <engine/render/ImageFile.hpp>
#include <game/screens/LanguageHelper.hpp>
#include <game/services/OpenLink.hpp>
#include <game/services/ShareManager.hpp>

namespace game {

namespace {

constexpr std::string_view kSubject = "Quonterra feedback_Feedback";
constexpr std::string_view kBody = "from Android";

}  // namespace

void ShareManager::awake() {
    instance.claim(this);
    engine::Engine& engine = engine::Engine::current();
    const std::filesystem::path path = engine.dataFolder() / "share.png";
    imagePath = path.string();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        return;
    }
    if (const engine::Image* picture = engine.resources().loadPicture(kPictureName)) {
        std::string failure;
        if (!engine::writePngAtomically(path, *picture, failure)) {
            engine::log::error("cannot write the promotional picture " + imagePath + ": " +
                               failure);
        }
        // Written once: the file is what sharing reads, so the drawn copy need not stay.
        engine.resources().forgetPicture(kPictureName);
    }
}

std::string ShareManager::feedbackLink(std::string_view address) {
    if (!engine::isMailAddress(address)) {
        return {};
    }
    return "mailto:" + std::string(address) + "?subject=" + engine::urlEncode(kSubject) +
           "&body=" + engine::urlEncode(kBody);
}

void ShareManager::SendEmail() {
    const std::string link = feedbackLink(feedbackMail);
    if (link.empty()) {
        std::string shown = feedbackMail;
        std::replace_if(
            shown.begin(), shown.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
        engine::log::warning("the feedback address '" + shown +
                             "' is not name@host; no mail was prepared");
        return;
    }
    openLink("feedback", link);
}

void ShareManager::ShareNative() {
    engine::log::error("本地分享");
    LanguageHelper::GetString("share_title", "Share");
}

}  // namespace game
