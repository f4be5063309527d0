/*
 * Backs the screens' sharing and feedback buttons. awake fixes the picture's path, so
 * preparePicture has to run after it; from then on the file on disk decides whether anything is
 * drawn. SendEmail gets its link from feedbackLink, where an empty result stands for a refused
 * address.
 */
#include <algorithm>
#include <filesystem>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Resources.hpp>
#include <engine/platform/MailLink.hpp>
#include <engine/platform/UrlEncode.hpp>
#include <engine/render/ImageFile.hpp>
#include <engine/store/AtomicFile.hpp>
#include <game/services/OpenLink.hpp>
#include <game/services/ShareManager.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game {

namespace {

constexpr std::string_view kSubject = "Quonterra feedback_Feedback";
constexpr std::string_view kBody = "from Android";

}  // namespace

void ShareManager::awake() {
    instance.claim(this);
    imagePath = (engine::Engine::current().dataFolder() / "share.png").string();
}

void ShareManager::preparePicture() {
    const std::filesystem::path path = imagePath;
    // A whole file ends the call here, so repeated shares neither draw nor encode the picture.
    if (engine::isWholePng(path)) {
        return;
    }
    engine::Engine& engine = engine::Engine::current();
    engine::removeLeftoverTemporaries(path);
    if (const engine::Image* picture = engine.resources().loadPicture(kPictureName)) {
        std::string failure;
        // The costlier durable write is asked for only where the data folder outlasts the session.
        // A failure is just logged: the check above fails again at the next call, which makes that
        // call the retry.
        if (!engine::writePngAtomically(path, *picture, failure,
                                        engine.dataFolderLasts() ? engine::Durability::Durable
                                                                 : engine::Durability::Throwaway)) {
            engine::log::error("cannot write the promotional picture " + imagePath + ": " +
                               failure + "; it is tried again at the next share");
        }
        // The file is what sharing reads, so the drawn copy need not stay; a retry draws it anew.
        engine.resources().forgetPicture(kPictureName);
    }
}

std::string ShareManager::feedbackLink(std::string_view address) {
    if (!engine::isMailAddress(address)) {
        return {};
    }
    // The address goes in unencoded, so the check above has to come first. The subject and body
    // hold spaces, which a link cannot carry as they are.
    return "mailto:" + std::string(address) + "?subject=" + engine::urlEncode(kSubject) +
           "&body=" + engine::urlEncode(kBody);
}

void ShareManager::SendEmail() {
    const std::string link = feedbackLink(feedbackMail);
    if (link.empty()) {
        std::string shown = feedbackMail;
        // Control characters become '?' so that a line break in the setting cannot split the log
        // line. The cast keeps bytes from 0x80 up, negative where char is signed, from counting as
        // below 0x20.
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
