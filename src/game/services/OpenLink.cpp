/*
 * Screens a configured address in two steps, unset first and then its scheme, and passes on only
 * what gets through both.
 */
#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/platform/OpenUrl.hpp>
#include <game/services/OpenLink.hpp>

namespace game {

bool openLink(std::string_view what, std::string_view url) {
    // Checked first so that an unset link gets its own message, not the scheme refusal.
    if (url.empty()) {
        engine::log::warning("the " + std::string(what) + " link is not set; nothing was opened");
        return false;
    }
    if (!engine::isOpenableUrl(url)) {
        engine::log::warning("the " + std::string(what) + " link '" + std::string(url) +
                             "' was refused: only http, https and mailto links are opened");
        return false;
    }
    return engine::Engine::current().host().openUrl(url);
}

}  // namespace game
